#include <gmock/gmock.h>

#include "tests/e2e/race/preset_race.h"

namespace trov::test {
namespace {

using testing::HasSubstr;
using testing::Not;

/// A run that ended well, with no report of ThreadSanitizer's (in a build with it, a report ends
/// the program with status 66 and its text on standard error).
void expect_clean(const ProcessResult& result, const Game& game) {
    EXPECT_THAT(result.err, Not(HasSubstr("ThreadSanitizer"))) << result.err;
    EXPECT_EQ(result.status, 0) << game.log();
}

/// A picture on the fixed clock after `frame` frames, with these variables.
ProcessResult shot_at(const Game& game, const char* frame, Game::Arguments args,
                      Game::Variables variables) {
    args.insert(args.end(), {"--msaa", "1", "--pace", "off", "--shot", game.data.path("shot.png")});
    variables.emplace("TROV_SHOT_FRAME", frame);
    return game.run(args, variables);
}

// The opponents' cars are built on several threads at once, the sound plays on SDL's audio
// thread, and the 3D pipelines are built ahead on a thread of their own.
TEST(Threads, AWholeRaceAndItsReplay) {
    const Game game;
    expect_clean(
        race(game, "course=crestpark,event=ANST0001,laps=1,auto=1,warp=200,save=1,quit=1", kLight),
        game);
    EXPECT_THAT(game.log(), HasSubstr("Race: finished "));
    EXPECT_THAT(game.log(), HasSubstr("Replay saved: "));

    expect_clean(race(game, "replay=last,quit=3", {"--pace", "off", "--msaa", "1"}), game);
    EXPECT_THAT(game.log(), HasSubstr("Replay: crestpark / arden_coupe_99, 12000 ticks"));
}

// The menus read the next page's scenes and scan the music on threads, and build the next race's
// course while their transition plays; the race's result comes back to them.
TEST(Threads, TheMenusIntoARaceAndBack) {
    std::string script = "wait:30";
    for (int press = 0; press < 9; ++press) {
        script += ",cross,wait:30";
    }
    const Game game;
    expect_clean(shot_at(game, "120", {sample_disc_path()},
                         {{"TROV_ZV3MENU_SCRIPT", script},
                          {"TROV_SKIP_MOVIES", "1"},
                          {"TROV_RACE", "laps=1,auto=1,warp=200,leave=1"}}),
                 game);
    EXPECT_THAT(game.log(), HasSubstr("Race: result to the menus: single_race started 1"));
}

// The opening movie decodes on a thread of its own while its sound plays.
TEST(Threads, TheOpeningMovie) {
    const Game game;
    expect_clean(shot_at(game, "300", {sample_disc_path()}, {}), game);
    EXPECT_THAT(game.log(), HasSubstr("Movie stream/opening.pss: "));
}

}  // namespace
}  // namespace trov::test
