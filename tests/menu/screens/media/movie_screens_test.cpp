/*
 * Runs the movie screens inside a started application and checks how they end and what is left on
 * the screen stack. The fixture starts the app at its hub and remembers that stack in below;
 * show() puts a movie over it, and hold() sends buttons to the top screen. Screens open and close
 * in frame(), so both helpers run one before the stack is looked at.
 */
#include <gmock/gmock.h>

#include "core/process/environment.h"
#include "menu/screens/media/movie_screen.h"
#include "menu/screens/media/movies_screen.h"
#include "tests/app/app_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/menu_presses.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

using testing::HasSubstr;

class MovieScreens : public AppTest {
protected:
    MovieScreens() {
        set_env("SDL_AUDIO_DRIVER", "dummy");
        // Stands where the title menus would open, so a test can see that they were asked for. It
        // has to be known before the application starts.
        register_probe("zv3menu");
        start({sample_disc_path(), "--hub"});
        below = stack();
    }
    // The environment belongs to the whole process, so a switch set by one test would otherwise
    // reach the next.
    ~MovieScreens() override { unset_env("TROV_SKIP_MOVIES"); }

    /// A movie screen over the hub that counts how often it finished.
    void show(const std::string& path, MovieScreenOptions options = {}) {
        // The movie screen reports through this pointer into the fixture, replacing whatever the
        // caller had set.
        options.skipped = &skipped;
        play_movie(
            *app, path, [this](App&) { ++finished; }, options);
        frame();
    }

    /// The top screen sees these buttons in its next update.
    void hold(std::initializer_list<PadButton> buttons) {
        // Starts from empty input, so buttons of an earlier call are not pressed again.
        app->menu_input = {};
        for (const PadButton button : buttons) {
            app->menu_input.pressed |= pad_bit(button);
        }
        app->top_screen()->update(*app, 0);
        frame();
    }

    /// The screens that the application opened itself.
    std::vector<std::string> below;
    bool skipped = false;
    int finished = 0;
};

TEST_F(MovieScreens, ASkippableMovieEndsOnStartCircleOrCrossAndFinishesOnce) {
    for (const PadButton button : {PadButton::Start, PadButton::Circle, PadButton::Cross}) {
        skipped = false;
        finished = 0;
        show("stream/opening.pss");
        ASSERT_EQ(stack().size(), below.size() + 1);
        // A button that does not skip, to show that the movie is still running before the real
        // press.
        hold({PadButton::Square});
        EXPECT_EQ(finished, 0);
        // The screen closes between frames, so a second update still reaches it.
        Screen* screen = app->top_screen();
        app->menu_input = test::pressing(pad_bit(button));
        screen->update(*app, 0);
        screen->update(*app, 0);
        EXPECT_TRUE(skipped);
        EXPECT_EQ(finished, 1);
        frame();
        EXPECT_EQ(stack(), below);
    }
}

TEST_F(MovieScreens, AMovieThatCannotPlayOrIsSwitchedOffEndsUnskipped) {
    const LogCapture log;
    show("stream/missing.pss");
    EXPECT_THAT(log.text(),
                HasSubstr("Cannot play stream/missing.pss: movie not found: stream/missing.pss"));
    // The movie has already finished when show() returns, without any button.
    EXPECT_EQ(finished, 1);
    // Set after the application started, so the switch is looked at when a movie is played.
    set_env("TROV_SKIP_MOVIES", "1");
    show("stream/opening.pss");
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(skipped);
    EXPECT_EQ(stack(), below);
}

TEST_F(MovieScreens, TheOpeningGivesWayToTheTitleMenus) {
    app->push(make_boot_screen());
    frame();
    frame();
    hold({PadButton::Cross});
    frame();
    below.push_back("zv3menu");
    EXPECT_EQ(stack(), below);
}

TEST_F(MovieScreens, TheTheaterStepsRoundItsMoviesAndKeepsItsVolumeInRange) {
    app->push(std::make_unique<MoviesScreen>());
    frame();
    hold({PadButton::Up});
    hold({PadButton::Cross});
    // The cast to a reference throws if another screen is on top, which fails the test here.
    auto& theater = dynamic_cast<MoviesScreen&>(*app->top_screen());
    ASSERT_EQ(theater.playing_index(), 0);
    hold({PadButton::L1});
    const int count = theater.movie_count();
    // One step back from the first movie goes round to the last, and R1 below goes round again to
    // the first.
    EXPECT_EQ(theater.playing_index(), count - 1);
    hold({PadButton::R1});
    EXPECT_EQ(theater.playing_index(), 0);
    // More presses than the volume has room for, so it has to stop at exactly 1.
    for (int i = 0; i < 25; ++i) {
        hold({PadButton::Right});
    }
    EXPECT_FLOAT_EQ(theater.movie_volume(), 1.0f);
    hold({PadButton::Circle});
    // Circle ends the movie but not the theater, which then reports -1 for nothing playing.
    EXPECT_EQ(theater.playing_index(), -1);
    // Cross and Triangle together play the choice and then leave.
    hold({PadButton::Cross, PadButton::Triangle});
    EXPECT_EQ(stack(), below);
}

}  // namespace
}  // namespace trov::test
