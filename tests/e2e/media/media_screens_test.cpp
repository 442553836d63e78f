/*
 * Runs the real program without a display and checks its movies and media screens through the log
 * and single frames. The fixture's one helper adds the sample disc and a default frame to each
 * run. Runs within a test share a data folder, while each test gets a fresh one, so files written
 * for one test do not reach another.
 */
#include <gmock/gmock.h>

#include "app/ui/colors.h"
#include "tests/e2e/support/game.h"
#include "tests/support/busy_core.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr Color kCursorBar{52, 58, 82};

class MediaScreens : public testing::Test {
protected:
    Shot shot(Game::Arguments args, Game::Variables variables = {}) const {
        args.insert(args.begin(), sample_disc_path());
        args.push_back("--no-gpu");
        // emplace leaves an existing key alone: a test that asks for frame 20 keeps it, and the
        // others get frame 60.
        variables.emplace("TROV_SHOT_FRAME", "60");
        return game.shot(args, variables);
    }

    const Game game = Game::without_display();
};

TEST_F(MediaScreens, PlayShowsTheOpeningMovieAndThenTheTitleMenus) {
    shot({}, {{"TROV_SHOT_FRAME", "20"}});
    EXPECT_THAT(game.log(), HasSubstr("INFO  Movie stream/opening.pss: 640x448"));
    EXPECT_THAT(game.log(), Not(HasSubstr("Cannot play")));

    const Shot skipped = shot({}, {{"TROV_SKIP_MOVIES", "1"}});
    // The first run logged this very name, so the check relies on the log holding the latest run
    // alone.
    EXPECT_THAT(game.log(), Not(HasSubstr("Movie stream/opening.pss")));
    EXPECT_THAT(game.log(), Not(HasSubstr("boot: no zv3menu screen registered")));
    // The edge of the title page's exit button.
    EXPECT_EQ(skipped.at(6.5f, 320), colors::kOutline);
}

TEST_F(MediaScreens, AMovieShowsTheSamePictureOnTheSameFrameOnABusyMachine) {
    // The opening movie, and later the title page's own movie some way into its loop.
    for (const char* frame : {"200", "600"}) {
        const Game::Variables at_frame{{"TROV_SHOT_FRAME", frame}};
        const Shot quiet = shot({}, at_frame);
        // The lambda keeps the core busy for exactly this one run; the load ends before the next
        // run starts.
        const Shot busy = [&] {
            const BusyCore core;
            return shot({}, at_frame);
        }();
        EXPECT_EQ(busy.pixels, quiet.pixels) << "frame " << frame;
        // Without this, two equal pictures that show no movie at all would pass the comparison
        // above.
        const Shot without = shot({}, {{"TROV_SHOT_FRAME", frame}, {"TROV_SKIP_MOVIES", "1"}});
        EXPECT_NE(without.pixels, quiet.pixels) << "frame " << frame << " shows a movie";
    }
}

TEST_F(MediaScreens, AMovieThatCannotPlayEndsAtOnce) {
    game.data.write("mods/broken/files/stream/opening.pss", "no movie");
    // The title page's own movie is broken too, so that what follows is the skipped run's picture.
    game.data.write("mods/broken/files/stream/title_full.pss", "no movie");
    const Shot broken = shot({});
    EXPECT_THAT(game.log(), HasSubstr("ERROR Cannot play stream/opening.pss: "));
    EXPECT_THAT(game.log(), HasSubstr("WARN  zv3menu: movie stream/title_full.pss: "));
    // Both runs stop at the default frame 60, so equal pixels mean that the failed movies left no
    // trace on the screen by then.
    EXPECT_EQ(broken.pixels, shot({}, {{"TROV_SKIP_MOVIES", "1"}}).pixels);
}

TEST_F(MediaScreens, TheJukeboxAndTheTheaterListWhatTheDiscHas) {
    EXPECT_EQ(shot({"--screen", "jukebox"}).at(320, 30), kCursorBar);
    EXPECT_EQ(shot({"--screen", "movies"}).at(320, 30), kCursorBar);
    const Shot still = shot({"--screen", "movies"}, {{"TROV_MOVIE_STILLS", "1"}});
    EXPECT_EQ(still.at(80, 30), kCursorBar);
    EXPECT_NE(still.at(430, 60), still.at(430, 340));  // The first course's picture, over nothing.
}

}  // namespace
}  // namespace trov::test
