/*
 * Checks how a race launch becomes a run: the lap count, what starts a lap and its clock, which
 * field of cars is built, and what counts once the run is over. Most tests make a Launch from a
 * preset text, hand it to SampleRace::build and then read the run's terms and fields. An event
 * race sits in field(), a time trial, free run or practice in solo_field(), and active_field()
 * gives the one that was built. The practice test and the two failure tests call build_field
 * themselves, after choosing the kind of race.
 */
#include <gtest/gtest.h>

#include "core/documents/ini.h"
#include "core/maths/random.h"

#include "race/screen/launch/race_setup.h"
#include "race/track/race_track.h"
#include "sim/race/flow/race_flow.h"
#include "tests/race/screen/sample_race.h"

namespace trov::race_screen {
namespace {

using test::SampleRace;

// The arguments are the launch's laps, the event's laps and the time limit, and the first that is
// not zero decides. A time limit gives 0 laps, so 600 yields 0, while three zeros fall back to 3
// laps.
TEST(RunLaps, TheLaunchThenTheEventThenTheTimeLimit) {
    EXPECT_EQ(run_laps(2, 5, 0), 2);
    EXPECT_EQ(run_laps(0, 5, 0), 5);
    EXPECT_EQ(run_laps(0, 0, 600), 0);
    EXPECT_EQ(run_laps(0, 0, 0), 3);
    // A time trial's own event decides, and one without laps is a free run.
    EXPECT_EQ(solo_run_laps(0, 1, 5, 0), 1);
    // Zero and nullopt differ here: a time trial event with 0 laps keeps its 0, but with no such
    // event at all the ordinary event's 5 laps count. Laps of the launch's own still come first.
    EXPECT_EQ(solo_run_laps(0, 0, 5, 0), 0);
    EXPECT_EQ(solo_run_laps(2, 1, 5, 0), 2);
    EXPECT_EQ(solo_run_laps(0, std::nullopt, 5, 0), 5);
}

// The two flags are independent. A licence test starts its lap at the go but not its clock,
// whereas a race on a field and a machine test start both.
TEST(LapFromGo, ByTheKindOfRun) {
    struct Case {
        const char* what;
        std::string licence;
        bool machine_test;
        bool field;
        race::EventStart start;
        LapFromGo go;
    };
    // Both starts have the rolling type and differ only in the speed. With 80 the car is already
    // moving and nothing begins at the go; without a speed a licence test is treated like one from
    // a standing start.
    const race::EventStart flying{.type = sim::exact::kStartRolling, .start_value = 80};
    const race::EventStart rolling{.type = sim::exact::kStartRolling};
    const Case cases[] = {
        {"a time trial", "", false, false, {}, {false, false}},
        {"a race on a field", "", false, true, {}, {true, true}},
        {"a machine test", "", true, false, {}, {true, true}},
        {"a licence test", "L_A01", false, false, {}, {true, false}},
        {"a licence test without a start speed", "L_A01", false, false, rolling, {true, false}},
        {"a licence test from a flying start", "L_A01", false, false, flying, {false, false}},
        {"a time trial from a flying start", "", false, false, flying, {false, false}},
    };
    for (const Case& c : cases) {
        // A default preset leaves the launch bare, so just the three fields set below and the
        // field flag can change the answer.
        Launch launch{DebugPreset{}};
        launch.license_event = c.licence;
        launch.go_timing = c.machine_test;
        launch.event_start = c.start;
        const LapFromGo go = lap_from_go(launch, c.field);
        EXPECT_EQ(go.lap, c.go.lap) << c.what;
        EXPECT_EQ(go.clock, c.go.clock) << c.what;
    }
}

TEST(Run, AnAutomaticEventRaceFinishes) {
    SampleRace race;
    const Launch launch = SampleRace::launch("course=crestpark,event=ANST0001,laps=1,auto=1");
    ASSERT_NO_FATAL_FAILURE(race.build(launch));
    // Stops the test here, since the lines below dereference the field.
    ASSERT_NE(race.run.field(), nullptr);
    // The run's car count includes the player, hence 5 opponents and 6 cars, and a finishing
    // position between 1 and 6.
    EXPECT_EQ(race.run.field()->opponents().count(), 5);
    EXPECT_EQ(race.run.car_count(), 6);
    EXPECT_GT(race.run.time_to_start(), 0);
    // The results below mean something only once the race has ended, so a race that does not
    // finish ends the test.
    ASSERT_TRUE(race.run_to_finish(300));
    EXPECT_GE(race.run.finish_position(), 1);
    EXPECT_LE(race.run.finish_position(), 6);
    EXPECT_EQ(race.run.tally().lap_times().size(), 1u);
    EXPECT_GT(race.run.tally().top_speed(), 50);
    // The tenth of slack allows for a single lap that measures somewhat less than the track's
    // length.
    EXPECT_GT(race.run.tally().odometer(), race.run.track()->length() * 0.9);
}

// The action alone does not settle it: go_race with a listed grid is not gridded by power, and
// single_race with a drawn grid is.
TEST(Run, ACareerRaceGridsByPowerUnlessItsModEventListsTheGrid) {
    using ModGrid = Launch::ModGrid;
    struct Case {
        const char* what;
        const char* action;
        ModGrid grid;
        bool by_power;
    };
    const Case cases[] = {
        {"a career race", "go_race", ModGrid::none, true},
        {"a career race of a mod event that lists its grid", "go_race", ModGrid::listed, false},
        {"a mod event's drawn race outside the career", "single_race", ModGrid::drawn, true},
        {"a race outside the career", "single_race", ModGrid::none, false},
    };
    for (const Case& c : cases) {
        SampleRace race;
        Launch launch = SampleRace::launch("course=crestpark,event=G_e_sun_0001,laps=1");
        // The menu's fields are set after the preset has been turned into a launch, so they have
        // to be in place before build reads them.
        launch.from_menu = true;
        launch.request.action = c.action;
        launch.mod_grid = c.grid;
        ASSERT_NO_FATAL_FAILURE(race.build(launch)) << c.what;
        EXPECT_EQ(race.run.terms().career_run, c.by_power) << c.what;
    }
}

TEST(Run, TheEndOfRunClockAndTheShownTopSpeedByTheKindOfRun) {
    struct Case {
        const char* what;
        // The lambdas in the table capture nothing, which is what lets them convert to a plain
        // function pointer.
        void (*set)(RunMode& mode);
        bool clock_runs;
        bool speed_counts;
    };
    const Case cases[] = {
        {"a live race", [](RunMode&) {}, true, true},
        {"a replay shows the finish it recorded",
         [](RunMode& mode) { mode.begin_playback(race::Replay{}); }, false, true},
        {"a demonstration's speed is not the player's", [](RunMode& mode) { mode.start_demo(); },
         true, false},
    };
    for (const Case& c : cases) {
        SampleRace race;
        ASSERT_NO_FATAL_FAILURE(
            race.build(SampleRace::launch("course=crestpark,event=ANST0001,laps=1,auto=1")));
        c.set(race.mode);
        // From the grid on as though the run were over, to ten seconds after the start.
        race.run.finish({});
        const double t = race.run.fixed_step().step;
        // The cast drops a part of a tick, so the expected clock below is ticks * t and not the
        // time to the start plus ten.
        const int ticks = static_cast<int>((race.run.time_to_start() + 10) / t);
        const sim::ControlInputs neutral;
        for (int tick = 0; tick < ticks; ++tick) {
            // The car moves first and the run then takes note of it. Neutral inputs are enough to
            // get it going because the preset has auto=1.
            race.run.player_vehicle()->step(neutral, t);
            race.run.after_step(t, race.mode);
        }
        EXPECT_NEAR(race.run.tally().after_finish_time(), c.clock_runs ? ticks * t : 0.0, 1e-6)
            << c.what;
        if (c.speed_counts) {
            EXPECT_GT(race.run.tally().top_speed_any(), 30) << c.what;
        } else {
            EXPECT_EQ(race.run.tally().top_speed_any(), 0) << c.what;
        }
    }
}

// Without an event there are no opponents to race, so field() stays null and active_field() must
// hand out the solo field instead.
TEST(Run, ATimeTrialIsASoloRun) {
    SampleRace race;
    const Launch launch = SampleRace::launch("course=crestpark,laps=2");
    ASSERT_NO_FATAL_FAILURE(race.build(launch));
    EXPECT_EQ(race.run.field(), nullptr);
    ASSERT_NE(race.run.solo_field(), nullptr);
    EXPECT_EQ(race.run.solo_conductor(launch), sim::exact::Conductor::time_trial);
    EXPECT_EQ(race.run.terms().laps, 2);
    EXPECT_EQ(race.run.active_field(), race.run.solo_field());
}

TEST(Run, ATimeTrialEventRunsItsOwnLapsOrIsAFreeRun) {
    struct Case {
        const char* preset;
        std::int32_t laps;
        sim::exact::Conductor conductor;
    };
    // AT010001 has one lap of its own, which laps=2 in the preset overrides. ATAF0001 has none,
    // and 0 laps select the free run conductor.
    const Case cases[] = {
        {"tt_event=AT010001", 1, sim::exact::Conductor::time_trial},
        {"tt_event=ATAF0001", 0, sim::exact::Conductor::free_run},
        {"tt_event=AT010001,laps=2", 2, sim::exact::Conductor::time_trial},
    };
    for (const Case& c : cases) {
        SampleRace race;
        const Launch launch = SampleRace::launch(c.preset);
        ASSERT_NO_FATAL_FAILURE(race.build(launch));
        ASSERT_NE(race.run.solo_field(), nullptr) << c.preset;
        EXPECT_EQ(race.run.terms().laps, c.laps) << c.preset;
        EXPECT_EQ(race.run.solo_conductor(launch), c.conductor) << c.preset;
    }
}

TEST(Run, AMenusFreeRunCountsNoLapsOnAnEventThatHasThem) {
    struct Case {
        const char* mode;
        std::int32_t laps;
        sim::exact::Conductor conductor;
    };
    // The event's record gives one lap, which its time trial runs and its free run does not.
    const Case cases[] = {
        {"time_trial", 1, sim::exact::Conductor::time_trial},
        {"free_run", 0, sim::exact::Conductor::free_run},
        {"go_free_run", 0, sim::exact::Conductor::free_run},
    };
    for (const Case& c : cases) {
        // Nothing comes from a preset here; the mode and the event code reach the launch through
        // the menu's request alone.
        Launch launch(parse_preset(std::nullopt));
        launch.from_menu = true;
        launch.request.action = c.mode;
        launch.request.code = "AT010001";
        launch.list_entries(SampleRace::database(), SampleRace::vfs());
        // The course and car lists are filled before the request is resolved, since resolving
        // picks from them. The preset is resolved last.
        GameRandom random;
        launch.resolve_launch(SampleRace::database(), SampleRace::vfs(), IniDocument{}, random);
        launch.resolve_preset(SampleRace::database(), random, SampleRace::vfs().language());
        SampleRace race;
        ASSERT_NO_FATAL_FAILURE(race.build(launch));
        ASSERT_NE(race.run.solo_field(), nullptr) << c.mode;
        EXPECT_EQ(race.run.terms().laps, c.laps) << c.mode;
        EXPECT_EQ(race.run.solo_conductor(launch), c.conductor) << c.mode;
    }
}

TEST(Run, FreePracticeDrivesTheFieldWithoutLapsAndItsGridStartsTheRace) {
    SampleRace race;
    const Launch launch = SampleRace::launch("course=crestpark,event=ANST0001,laps=2,auto=1");
    ASSERT_NO_FATAL_FAILURE(race.build(launch));
    // Remembered before practice, to show at the end that the practice grid really moved the
    // player.
    const std::int32_t default_place = race.run.field()->player_position();
    FieldRequest request{.database = &SampleRace::database(),
                         .vfs = &SampleRace::vfs(),
                         .course_bytes = race.course};
    // A refused session must leave the run's terms as they were, which the next check confirms.
    EXPECT_FALSE(race.run.begin_free_session(nullptr, *race.course, "crestpark"))
        << "without a disc there is no pit box to find";
    EXPECT_FALSE(race.run.terms().free_session);
    ASSERT_TRUE(race.run.begin_free_session(&SampleRace::vfs(), *race.course, "crestpark"));
    EXPECT_TRUE(race.run.terms().free_session);
    EXPECT_FALSE(race.run.terms().event_race);
    // Building again on the same run replaces the event race: field() turns null and the practice
    // field, with the same 5 opponents, takes its place. The launch still says 2 laps, but
    // practice counts 0.
    const FieldOutcome practice = race.run.build_field(launch, race.mode, request);
    // The message is evaluated only when the assertion fails, and then there is a failure to
    // dereference.
    ASSERT_TRUE(practice.built()) << *practice.failure;
    EXPECT_EQ(race.run.field(), nullptr);
    ASSERT_NE(race.run.solo_field(), nullptr);
    EXPECT_EQ(race.run.solo_conductor(launch), sim::exact::Conductor::free_practice);
    EXPECT_EQ(race.run.solo_field()->opponents().count(), 5);
    EXPECT_EQ(race.run.terms().laps, 0);

    // The player's best lap took the pole.
    race.run.end_free_session(RaceSetup{});
    EXPECT_FALSE(race.run.terms().free_session);
    EXPECT_TRUE(race.run.terms().event_race);
    // Car 0 is the player, and its place in this list is its place on the grid: first in the list
    // means position 1.
    request.practice_grid = {0, 1, 2, 3, 4, 5};
    const FieldOutcome race_field = race.run.build_field(launch, race.mode, request);
    ASSERT_TRUE(race_field.built()) << *race_field.failure;
    ASSERT_NE(race.run.field(), nullptr);
    EXPECT_EQ(race.run.terms().laps, 2);
    EXPECT_EQ(race.run.field()->player_position(), 1);
    // If the default place were already 1, the check above would pass even with the practice grid
    // ignored.
    EXPECT_NE(default_place, 1);
}

// The steps are carried out one by one, so that the outcome of build_field can be looked at.
TEST(Run, ABrokenCarIsReportedAndLeavesNoField) {
    SampleRace race;
    Launch launch = SampleRace::launch("course=crestpark,event=ANST0001,laps=1");
    launch.player_source = race::ExactCarSource{.label = "no_such_car"};
    const CourseEntry* entry = launch.course();
    const std::optional<Bytes> bytes =
        SampleRace::vfs().read(course_path(SampleRace::vfs(), entry->name));
    race.course = std::make_shared<const Bytes>(*bytes);
    race.run.build_track(SampleRace::vfs(), *race.course, entry->name);
    race.run.choose_event_race(true);
    FieldRequest request{.database = &SampleRace::database(),
                         .vfs = &SampleRace::vfs(),
                         .course_bytes = race.course};
    const FieldOutcome outcome = race.run.build_field(launch, race.mode, request);
    ASSERT_FALSE(outcome.built());
    // Only the opening of the message is fixed here; what follows it is printed if the check
    // fails.
    EXPECT_TRUE(outcome.failure->starts_with("This race cannot be set up: ")) << *outcome.failure;
    // A failed build must leave neither a car nor a field, so later code can tell by null that
    // there is nothing to drive.
    EXPECT_EQ(race.run.player_vehicle(), nullptr);
    EXPECT_EQ(race.run.active_field(), nullptr);
}

TEST(Run, WithoutADiscNoFieldIsBuilt) {
    SampleRace race;
    const Launch launch = SampleRace::launch("course=crestpark,event=ANST0001,laps=1");
    race.run.choose_event_race(true);
    // The request names the database but no disc, and no track has been built either; the missing
    // disc is what gets reported.
    const FieldRequest request{.database = &SampleRace::database()};
    const FieldOutcome outcome = race.run.build_field(launch, race.mode, request);
    EXPECT_EQ(outcome.failure, "No disc loaded");
    EXPECT_EQ(race.run.program_data(), nullptr);
    EXPECT_EQ(race.run.active_field(), nullptr);
}

}  // namespace
}  // namespace trov::race_screen
