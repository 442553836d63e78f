// A race left from its pause: what its result page then offers.

#include <gmock/gmock.h>

#include "tests/e2e/race/preset_race.h"

namespace trov::test {
namespace {

using testing::HasSubstr;

TEST(LeaveFromPause, ARunLeftBeforeItsFirstStepOffersNoReplayOfIt) {
    const Game game;
    // The pause opens with the race, its cursor on "Exit": "Exit" asks, and "Yes, leave" above
    // "Stay" leaves. The result page is then asked for the replay and its save.
    Game::Arguments args = {sample_disc_path(), "--screen", "race"};
    args.insert(args.end(), kLight.begin(), kLight.end());
    game.shot(args, {{"TROV_RACE",
                      "course=crestpark,event=ANST0001,pause_sel=1,"
                      "qm=replay+save_replay"},
                     {"TROV_KEY_SCRIPT", "wait:60;tap:Return;wait:20;tap:Up;wait:20;tap:Return"},
                     {"TROV_SHOT_FRAME", "240"}});
    const std::string log = game.log();
    ASSERT_THAT(log, HasSubstr("Race: result to the menus:  started 1 finished 0")) << log;
    EXPECT_THAT(log, HasSubstr("Quick menu: replay is disabled"));
    EXPECT_THAT(log, HasSubstr("Quick menu: save_replay is disabled"));
    EXPECT_THAT(log, testing::Not(HasSubstr("Replay saved: ")));
}

}  // namespace
}  // namespace trov::test
