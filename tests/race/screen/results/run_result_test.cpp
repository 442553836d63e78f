// The result that a run posts to the menus, and what leaving the race screen does.

#include <gtest/gtest.h>

#include "race/screen/results/leave_plan.h"
#include "race/screen/results/run_result.h"
#include "tests/support/log_capture.h"

namespace trov::race_screen {
namespace {

// Fills in the three fields that a result carries back to the menus. The field race below checks
// that the code and garage index 4 come out of build_result as they went in.
menu::flow::GameRequest request(const std::string& action) {
    menu::flow::GameRequest r;
    r.action = action;
    r.code = "EV01";
    r.garage_index = 4;
    return r;
}

TEST(BuildResult, AFieldRaceTakesItsPlaceStandingsAndCondition) {
    const menu::flow::GameRequest go = request("go_race");
    ResultFacts facts;
    facts.request = &go;
    // With a field, the cars counted are the opponents and the player: 2 + 1 = 3.
    facts.has_field = true;
    facts.opponents = 2;
    facts.finished = true;
    facts.finish_position = 2;
    // A finished race's time is the sum of its laps, 61.5 + 60.25 = 121.75, and not the best lap.
    facts.lap_times = {61.5, 60.25};
    facts.best_lap = 60.25;
    // The standings keep this order, but -2 is player two's mark and is dropped in a race without
    // a second player, leaving 0, -1, 1.
    facts.standing_cars = {0, -1, -2, 1};
    // One entry for each of the three cars. The first is left out of car_values, so 7 goes and 8
    // and 9 stay.
    facts.entries = {7, 8, 9};
    facts.condition = sim::EngineCondition{.odometer = 1500, .engine = 12, .oil = 3};
    // The distance is what the odometer gained since the start: 1500 - 1000 = 500.
    facts.start_odometer = 1000;
    menu::flow::GameResult result = build_result(facts);
    EXPECT_EQ(result.action, "go_race");
    EXPECT_EQ(result.code, "EV01");
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.position, 2);
    EXPECT_EQ(result.cars, 3);
    EXPECT_DOUBLE_EQ(result.time, 121.75);
    EXPECT_EQ(result.standings, (std::vector<int>{0, -1, 1}));
    EXPECT_EQ(result.car_values, (std::vector<int>{8, 9}));
    EXPECT_TRUE(result.has_condition);
    EXPECT_EQ(result.distance, 500);
    EXPECT_EQ(result.garage_index, 4);
    EXPECT_EQ(result.medal, menu::flow::GameResult::kNoLicenceTest);

    // A forced place takes precedence over the finish position of 2, but only in a finished race:
    // below, with the forced place still set, an unfinished one gives place 0 and time -1.
    facts.forced_place = 1;
    EXPECT_EQ(build_result(facts).position, 1);
    facts.finished = false;
    result = build_result(facts);
    EXPECT_EQ(result.position, 0);
    EXPECT_DOUBLE_EQ(result.time, -1);
    // An entry list that does not match the field is left out.
    facts.entries = {1};
    EXPECT_TRUE(build_result(facts).car_values.empty());
}

TEST(BuildResult, ASplitScreenRaceCountsBothPlayersAsEntrants) {
    // Player one came second of the two; the field holds no opponents.
    ResultFacts facts;
    facts.has_field = true;
    facts.second_player = true;
    facts.finished = true;
    facts.finish_position = 2;
    facts.lap_times = {73.5};
    // Player two, -2, stands ahead of player one, -1, which agrees with the finish position of 2.
    facts.standing_cars = {-2, -1};
    const menu::flow::GameResult result = build_result(facts);
    EXPECT_EQ(result.position, 2);
    EXPECT_EQ(result.cars, 2);
}

TEST(BuildResult, SoloRunsFinishByTheirLapsAndNotWhenFailed) {
    ResultFacts free;
    // A best lap alone does not finish a free run; it takes a lap in lap_times.
    free.best_lap = 58;
    EXPECT_FALSE(build_result(free).finished);
    free.lap_times = {58};
    menu::flow::GameResult result = build_result(free);
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.position, 1);
    EXPECT_EQ(result.cars, 1);
    EXPECT_DOUBLE_EQ(result.time, 58);

    ResultFacts trial = free;
    // Once a number of laps is set, the one lap driven no longer finishes the run, and the
    // finished flag decides instead.
    trial.laps = 3;
    EXPECT_FALSE(build_result(trial).finished);
    trial.finished = true;
    EXPECT_TRUE(build_result(trial).finished);
    // A failure outweighs the finished flag, which is still set, and takes the place back to 0.
    trial.solo_failed = true;
    EXPECT_FALSE(build_result(trial).finished);
    EXPECT_EQ(build_result(trial).position, 0);
}

TEST(BuildResult, ATopSpeedMachineTestDrivenToItsEndIsFinished) {
    ResultFacts facts;
    facts.machine_test = true;
    facts.machine_kind = 0;  // the top-speed test measures no time
    facts.finished = true;
    facts.top_speed = 241.5;
    menu::flow::GameResult result = build_result(facts);
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.position, 1);
    EXPECT_DOUBLE_EQ(result.time, -1);
    EXPECT_DOUBLE_EQ(result.top_speed, 241.5);

    facts.finished = false;
    EXPECT_FALSE(build_result(facts).finished);
    // A pause exit that counts as the finish is enough for the top-speed test, even with the
    // finished flag off.
    facts.exit_was_finish = true;
    EXPECT_TRUE(build_result(facts).finished);

    // The timed kind needs a measured value as well: both flags and a top speed are set here, and
    // it still counts as unfinished until machine_value is given.
    ResultFacts timed;
    timed.machine_test = true;
    timed.machine_kind = 1;
    timed.finished = true;
    timed.top_speed = 200;
    timed.exit_was_finish = true;
    EXPECT_FALSE(build_result(timed).finished);
    timed.machine_value = 12.345;
    result = build_result(timed);
    EXPECT_TRUE(result.finished);
    EXPECT_DOUBLE_EQ(result.time, 12.345);
}

TEST(BuildResult, ALicenceKeepsTheBestOutcomeOfTheScreen) {
    const menu::flow::GameRequest licence = request("go_license");
    ResultFacts facts;
    facts.request = &licence;
    facts.licence = true;
    // These limits are in milliseconds, while licence_time is in seconds: 31.5 s is 31500, over
    // the gold's 30000 but within the silver's 32000, so the medal is 1.
    facts.licence_times = race::LicenseTimes{.gold = 30000, .silver = 32000, .bronze = 35000};
    facts.finished = true;
    facts.licence_passed = true;
    facts.licence_time = 31.5;
    menu::flow::GameResult result = build_result(facts);
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.medal, 1);
    EXPECT_DOUBLE_EQ(result.time, 31.5);

    // Failed after a silver earlier: the silver stands.
    facts.licence_passed = false;
    facts.licence_failure = "out of the course";
    // The best so far is a medal and its time. When it stands in for a failed try, the failure
    // text is dropped too.
    facts.best_licence = std::pair{1, 31.5};
    result = build_result(facts);
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.position, 1);
    EXPECT_EQ(result.medal, 1);
    EXPECT_DOUBLE_EQ(result.time, 31.5);
    EXPECT_TRUE(result.failure.empty());

    // A gold now beats the best silver so far.
    facts.licence_passed = true;
    facts.licence_failure.clear();
    // 29900 ms is under the gold's 30000, which gives medal 0; the lower number is the better
    // medal.
    facts.licence_time = 29.9;
    result = build_result(facts);
    EXPECT_EQ(result.medal, 0);
    EXPECT_DOUBLE_EQ(result.time, 29.9);
}

TEST(BuildResult, ADemonstrationFinishesUnlessStoppedAndThePreRaceMenuIsNoStart) {
    ResultFacts facts;
    facts.demonstration = true;
    EXPECT_TRUE(build_result(facts).finished);
    facts.ended_by_start = true;
    EXPECT_FALSE(build_result(facts).finished);
    facts.in_prerace = true;
    EXPECT_FALSE(build_result(facts).started);
}

TEST(BuildResult, OnlyTheLatchedResultIsTold) {
    // A run leaving after its replay builds a fresh, unfinished result beside the one it latched;
    // the log must tell the menus' result once, not the fresh one after it.
    const menu::flow::GameRequest go = request("single_race");
    ResultFacts facts;
    facts.request = &go;
    facts.has_field = true;
    facts.opponents = 5;
    // The capture begins before the first build, so the empty log shows that build_result writes
    // nothing and the telling is left to log_result.
    const test::LogCapture log;
    const menu::flow::GameResult fresh = build_result(facts);
    EXPECT_EQ(log.text(), "");
    facts.finished = true;
    facts.finish_position = 5;
    log_result(facts, build_result(facts));
    // Place 5 of 6: the five opponents and the player.
    EXPECT_NE(log.text().find("Race: result to the menus: single_race started 1 finished 1 "
                              "position 5/6"),
              std::string::npos)
        << log.text();
    EXPECT_EQ(log.text().find("finished 0"), std::string::npos) << log.text();
    EXPECT_FALSE(fresh.finished);
}

TEST(LeavePlan, WhoPostsAndWhoPops) {
    EXPECT_TRUE(plan_leave({.free_session = true}).end_free_run);
    // Being online outweighs having come from the menu: the run is retired and posts nothing, yet
    // the screen is still popped.
    const LeavePlan online = plan_leave({.online = true, .from_menu = true});
    EXPECT_TRUE(online.retire);
    EXPECT_FALSE(online.post);
    EXPECT_TRUE(online.pop);

    // With nothing set there is no menu to go back to, so the plan leads to the select screen.
    const LeavePlan hub = plan_leave({});
    EXPECT_TRUE(hub.to_select);
    EXPECT_FALSE(hub.pop);
    EXPECT_FALSE(hub.post);

    EXPECT_FALSE(plan_leave({.from_menu = true, .from_theater = true}).post);
    const LeavePlan replay = plan_leave({.from_menu = true, .replay_playing = true});
    EXPECT_FALSE(replay.post);
    EXPECT_TRUE(replay.no_result_note);
    // A licence is the exception to the rule above: it posts even while a replay is playing.
    EXPECT_TRUE(plan_leave({.from_menu = true, .replay_playing = true, .licence = true}).post);

    const LeavePlan menu = plan_leave({.from_menu = true});
    EXPECT_TRUE(menu.latch);
    EXPECT_TRUE(menu.post);
    EXPECT_TRUE(menu.pop);
}

}  // namespace
}  // namespace trov::race_screen
