// The solo modes, driven by the pad.

#include <gmock/gmock.h>

#include "sim/race/flow/step/race_modes.h"
#include "tests/sim/race/running_race.h"

namespace trov::sim::exact {
namespace {

using Kind = RaceEvent::Kind;

// In metres a second, since the tests hand it to RunningRace::cruise; the ghost tests take up to 2
// off it so that laps differ in time.
constexpr float kCruise = 17;

// Builds a setup for one solo mode, with the player as entry 0. The first recorder argument is
// true for a free run alone. The recorders are held by a shared pointer, so races made from copies
// of one setup share them unless a test replaces them.
RaceSetup solo(std::string_view event, Conductor mode, int cars = 1,
               std::string_view course = "crestpark") {
    RaceSetup setup = sample::race_setup(event, sample::sample_course(course), cars);
    sample::put_player_first(setup);
    setup.mode = mode;
    setup.solo_recorders = std::make_shared<SoloRecorders>(mode == Conductor::free_run, false);
    return setup;
}

// Drives until the lap count reaches `crossings`, a total since the start and not a number of
// further laps. The pad is set inside the condition because run_until asks it before every step,
// so each step steers from the car's latest position. The time allowed counts from the current
// tick: for 2 crossings it is 300 s, or 18,000 ticks.
void cruise_until_laps(RunningRace& race, int crossings) {
    race.run_until(150 * crossings, [&] {
        race.cruise(kCruise);
        return race.cars[0].laps >= crossings;
    });
}

TEST(FreeRun, GhostRepeatsTheLapItRecorded) {
    RaceSetup setup = solo("ATAF0001", Conductor::free_run, 2);
    setup.start_type = kStartRolling;
    // The ghost's entry is a copy of the player's, so both cars start from the same entry data;
    // shadow_index then names car 1 as the ghost.
    setup.entries[1] = setup.entries[0];
    setup.shadow_index = 1;
    RunningRace race(setup);
    cruise_until_laps(race, 1);
    // As if the ghost had lapped before and the player had driven more laps than are listed.
    race.flow.entries[1].laps = 7;
    // Both planted values differ from what is expected below, so a ghost that kept its own 7 laps,
    // or missed the player's 2 dropped ones, would fail.
    race.flow.entries[0].dropped = 2;
    cruise_until_laps(race, 2);
    const std::uint32_t lap = race.flow.entries[0].lap_times.at(0);
    EXPECT_EQ(race.recorders->snapshots[SoloRecorders::kGhost].time, lap);
    // The ghost takes the player's laps as its own, and adds none.
    const EntryRecords& ghost = race.flow.entries[1];
    EXPECT_TRUE(ghost.closed);
    EXPECT_EQ(ghost.lap_times.at(0), lap);
    EXPECT_EQ(ghost.laps, 0u);
    EXPECT_EQ(ghost.total, race.flow.entries[0].total);
    EXPECT_EQ(ghost.dropped, race.flow.entries[0].dropped);
    EXPECT_EQ(race.flow.ghost_beaten, 0u) << "the lap that beat the ghost is the ghost now";

    // The player dawdles, so the ghost gets to the line before it is restarted.
    race.history.clear();
    // At 15 m/s the player is slower than the 17 m/s lap the ghost repeats. The history was
    // cleared first because an earlier lap event in it could end this run at once.
    race.run_until(150, [&] {
        race.cruise(kCruise - 2);
        return race.count(Kind::lap) > 0;
    });
    // `events` holds the last step's events alone, so the ghost's time has to arrive in the same
    // step as the lap event that ended the run.
    const auto time = std::ranges::find(race.events, Kind::time, &RaceEvent::kind);
    ASSERT_NE(time, race.events.end());
    EXPECT_EQ(time->car, 1);
    // A tick is 1000 / 60 = 16.7 ms, hence the tolerance of 17.
    EXPECT_NEAR(time->value, lap, 17) << "its clock starts within a tick of the player's";
}

// A ghost restarted ahead of the player is stepped once more on its own: the extra step moves
// every other car, and never the player's.
TEST(FreeRun, AnExtraStepForTheGhostLeavesThePlayerWhereItIs) {
    RaceSetup setup = solo("ATAF0001", Conductor::free_run, 2);
    setup.start_type = kStartRolling;
    setup.entries[1] = setup.entries[0];
    setup.shadow_index = 1;
    RunningRace race(setup);
    const auto extra_step = [&] {
        return std::ranges::any_of(race.flow.recorder_events, [](const RecorderEvent& event) {
            return event.kind == RecorderEvent::Kind::restart_ghost && event.extra;
        });
    };
    const auto moved = [](const Vec3& from, const Vec3& to) {
        return std::hypot(ee::to_host(to.x - from.x), ee::to_host(to.y - from.y));
    };
    int extra_steps = 0;
    Vec3 before = race.cars[0].pos;
    float last_move = 0;
    // The condition runs once before each step, so `move` is what the player covered in the step
    // just taken. At 17 m/s that is about 0.28 m; a doubled step would be 0.57 m, over the limit
    // of 1.5 times the last move, 0.42 m. The comparison must come before last_move is updated.
    race.run_until(150 * 8, [&] {
        const float move = moved(before, race.cars[0].pos);
        if (extra_step()) {
            ++extra_steps;
            EXPECT_LT(move, 1.5f * last_move) << "lap " << race.cars[0].laps;
        }
        last_move = move;
        before = race.cars[0].pos;
        // The speed goes round 17, 16 and 15 m/s with the lap count, so the player and the ghost
        // do not keep reaching the line together.
        race.cruise(kCruise - static_cast<float>(race.cars[0].laps % 3));
        return race.cars[0].laps >= 8;
    });
    // Without this the test would pass even if no extra step had ever happened.
    EXPECT_GT(extra_steps, 0);
}

TEST(TimeTrial, RecordedRunDrivesTheSameRaceAgainAndTheLoggerJumps) {
    RaceSetup setup = solo("AT010001", Conductor::time_trial);
    setup.start_type = kStartRolling;
    RunningRace live(setup);
    cruise_until_laps(live, 2);
    EXPECT_EQ(live.count(Kind::new_record), 1);
    // `end` is fixed when the lambda is made, so the race runs exactly two ticks past the second
    // crossing before the recorders are ended and the recording is read.
    live.run_until(1, [&, end = live.ticks + 2] { return live.ticks == end; });
    live.recorders->end();

    // New recorders, given the live run's recording and an empty ghost, replace the ones in the
    // setup; otherwise the second race would share the live race's.
    const auto recorders = std::make_shared<SoloRecorders>(false, false);
    recorders->analysis(live.recorders->run_recording(), {});
    setup.solo_recorders = recorders;
    setup.logger_run = setup.keep_marks = 1;
    RunningRace again(setup);
    // The test never sets this race's pad, so matching the live record lap depends on the
    // recording driving the car.
    again.run_until(200, [&] { return again.all_finished(); });
    EXPECT_EQ(again.flow.record_lap, live.flow.record_lap);

    EXPECT_FALSE(again.logger_jump(99));
    // An index that is not there is refused, while a jump to the first mark puts the car back
    // within 2 m of the line and clears the finish that ended the run above.
    ASSERT_TRUE(again.logger_jump(0));
    EXPECT_LT(ee::to_host(again.cars[0].f3e4), 2);
    EXPECT_FALSE(again.cars[0].finished);
}

// The data logger notes each of the course's marks and the line on every lap of a run, not
// only the first.
TEST(FreeRun, TheLoggerNotesEveryMarkOnEveryLap) {
    RaceSetup setup = solo("ATAF0001", Conductor::free_run);
    setup.start_type = kStartRolling;
    setup.logger_run = 1;
    RunningRace race(setup);
    // With no marks on the course, the counts below would test the line alone.
    ASSERT_GT(race.course->query->logger_marks(), 0);
    cruise_until_laps(race, 2);
    // Taken before driving on, because the history keeps growing. With 3 marks the count is 4 at
    // the second crossing and must be 8 at the third.
    const int first_lap = race.count(Kind::logger_mark);
    cruise_until_laps(race, 3);
    EXPECT_EQ(first_lap, race.course->query->logger_marks() + 1);
    EXPECT_EQ(race.count(Kind::logger_mark), 2 * first_lap);
}

// The limits are in milliseconds, tightest first: a run slower than 1 s but within 200 s misses
// the first and meets the second, which gives silver.
TEST(Licence, TimeIsGradedAgainstTheLimits) {
    RaceSetup setup = solo("L0B0001", Conductor::licence);
    setup.license_times = {1000, 200'000, 300'000};
    RunningRace race(setup);
    race.run_until(200, [&] {
        race.cruise(kCruise);
        return race.all_finished();
    });
    EXPECT_EQ(race.flow.result_grade, kGradeSilver);
    // Dividing by kClockPerMs brings the race clock to milliseconds; the two may differ by a tick.
    EXPECT_NEAR(race.flow.result_time, race.flow.clock / kClockPerMs, 17);
    EXPECT_EQ(race.count(Kind::finished), 0) << "the grade tells the player's own run";

    // A run that the AI drives for the player only finishes, ungraded.
    setup.player_driver = kPlayerByAi;
    RunningRace driven(setup);
    driven.run_until(200, [&] { return driven.all_finished(); });
    EXPECT_EQ(driven.flow.result_grade, kGradeNone);
    EXPECT_EQ(driven.count(Kind::finished), 1);
}

// Full throttle with no steering takes the car straight on until it leaves the road. The failure
// also marks the car as finished, which is what ends the run.
TEST(Licence, LeavingTheRoadFails) {
    RunningRace race(solo("L0B0001", Conductor::licence));
    race.pad.throttle = 1;
    race.run_until(60, [&] { return race.all_finished(); });
    EXPECT_EQ(race.flow.result_grade, kGradeLeftCourse);
    EXPECT_EQ(race.count(Kind::licence_failed), 1);
}

// The run ends on the first tick at or past 400 m, so the distance can overshoot by one tick's
// travel: at 50 m/s that is 0.83 m, inside the band from 400 to 401.
TEST(MachineTest, EndsWhenTheNoseReachesTheDistance) {
    RunningRace race(solo("M400", Conductor::machine_test, 1, "testcourse"));
    race.pad.throttle = 1;
    race.run_until(40, [&] { return race.all_finished(); });
    EXPECT_NEAR(ee::to_host(race.cars[0].f3e4), 400.5, 0.5);
    EXPECT_THAT(race.flow.record_lap, testing::AllOf(testing::Gt(10'000u), testing::Lt(20'000u)));
}

// Backing over the line leaves `laps` alone and raises lap_base, the laps owed, from 0 to 1.
// Crossing forwards again pays that back, so the car still has 1 lap and no lap event is sent.
TEST(SingleRace, ReversingOverTheLineGainsNoLap) {
    RunningRace race(solo("ANST0001", Conductor::single_player));
    const Car& car = race.cars[0];
    race.pad.throttle = 1;
    race.run_until(20, [&] { return car.laps == 1; });
    // Assigning a whole new frame also releases the throttle, so each stage holds a single
    // control.
    race.pad = {.brake = 1};
    race.run_until(20, [&] { return car.speed < ee::kHalf; });
    race.pad = {.fourth = 1};
    race.run_until(20, [&] { return car.lap_base == 1; });
    EXPECT_TRUE(car.x535 & kCarWrongWay);
    EXPECT_EQ(car.x51c, static_cast<int>(HudMessage::wrong_way));
    race.pad = {.throttle = 1};
    race.run_until(20, [&] { return car.lap_base == 0; });
    EXPECT_EQ(car.laps, 1);
    EXPECT_EQ(race.count(Kind::lap), 0);
}

TEST(SoloRecorders, LayoutIsFixedOnceAFreeRunHoldsALap) {
    SoloRecorders recorders(true, false);
    recorders.set_layout(true);
    EXPECT_TRUE(recorders.stores_empty());
    EXPECT_FALSE(SoloRecorders(true, false).ghost_from_best(recorders));
    recorders.lap_frame({.throttle = 1});
    EXPECT_THROW(recorders.set_layout(false), std::runtime_error);

    using Event = RecorderEvent::Kind;
    // The order matters: the lap is closed, then given its time, and only then kept as the best,
    // which is what ghost_from_best hands on.
    for (const Event kind : {Event::close_lap, Event::set_lap_time, Event::keep_best}) {
        recorders.apply(recorder_event(kind, 61'000));
    }
    // Made with the default layout, so later_layout can only have come from the recorders whose
    // lap it takes.
    SoloRecorders next(true, false);
    EXPECT_TRUE(next.ghost_from_best(recorders));
    EXPECT_TRUE(next.later_layout);
    EXPECT_EQ(next.inputs({}).ghost_time, 61'000u);
}

// Each recording is 100 bytes too long and has its own fill byte, so the checks show both that the
// stores keep their size and which recording filled them.
TEST(SoloRecorders, RecordingsLongerThanTheirStoresAreCut) {
    SoloRecorders recorders(false, false);
    const Bytes run(kRunStoreSize + 100, 0x5A);
    const Bytes ghost(recorders.pool.size() + 100, 0xA5);
    recorders.analysis(run, ghost);
    EXPECT_EQ(recorders.run_store, Bytes(kRunStoreSize, 0x5A));
    EXPECT_EQ(recorders.pool, Bytes(ghost.size() - 100, 0xA5));
    recorders.run_to_ghost(run);
    EXPECT_EQ(recorders.pool, Bytes(ghost.size() - 100, 0x5A));
}

TEST(SoloRecorders, AClosedRunIsHandedBackToItsLengthAndNoFurtherThanItsStore) {
    SoloRecorders recorders(false, false);
    recorders.run_stream.recorder.closed = recorders.run_stream.recorder.written = true;
    struct Case {
        std::uint32_t length;
        std::size_t size;
    };
    for (const Case& c :
         {Case{10, 11}, Case{kRunStoreSize - 1, kRunStoreSize}, Case{kRunStoreSize, kRunStoreSize},
          Case{kRunStoreSize + 7, kRunStoreSize}}) {
        // The length is a little-endian word at byte 4 of the store. The size handed back is one
        // more than it, capped at the store: 10 gives 11, while kRunStoreSize gives kRunStoreSize.
        store_le<std::uint32_t>(recorders.run_store, 4, c.length);
        EXPECT_EQ(recorders.run_recording().size(), c.size) << c.length;
    }
}

// Ten minutes at 60 frames a second is 10 * 60 * 60 = 36,000 frames, so 35,999 is the last count
// that still allows another.
TEST(SoloRecorders, ALapIsRecordedForTenMinutesAtMost) {
    SoloRecorders recorders(true, false);
    recorders.lap_stream.recorder.count = 35'999;
    EXPECT_TRUE(recorders.inputs({}).may_record);
    recorders.lap_stream.recorder.count = 36'000;
    EXPECT_FALSE(recorders.inputs({}).may_record);
}

}  // namespace
}  // namespace trov::sim::exact
