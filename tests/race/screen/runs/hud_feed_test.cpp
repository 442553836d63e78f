/*
 * Checks the HUD values that hud_data() derives from a run, its track or field, the lap events and
 * the player's car. The fixture owns these sources and the tests change them directly, then move
 * the run on with step() where a finish or a lap start has to be noticed, and read the result
 * through hud() or fill(). Many values come from the difference between the field clock and a
 * stored start, so tests set the clock by hand. The last test fills one HudData over and over to
 * compare it with a fresh one and count allocations.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "race/camera/camera_rig.h"
#include "race/cars/car_setup.h"
#include "race/screen/launch/launch.h"
#include "race/screen/launch/run.h"
#include "race/screen/launch/run_mode.h"
#include "race/screen/runs/hud_feed.h"
#include "race/screen/runs/lap_events.h"
#include "sim/event/license.h"
#include "sim/race/flow/race_flow.h"
#include "sim/spec/engine_condition.h"
#include "tests/race/screen/fake_field.h"
#include "tests/race/screen/fake_track.h"
#include "tests/race/screen/fake_vehicle.h"
#include "tests/race/screen/run_stage.h"
#include "tests/support/allocations/allocation_count.h"

namespace trov::race_screen {
namespace {

/// A second car whose laps, place and finish the test sets.
class HudSecond : public test::FakeSecond {
public:
    race::CarLaps laps() const override { return laps_; }
    std::int32_t position() const override { return position_; }
    double finish() const override { return finish_; }

    race::CarLaps laps_;
    std::int32_t position_ = 1;
    // Negative while the car is still driving; otherwise the finish time in seconds.
    double finish_ = -1;
};

/// A field whose player is the test's car, and whose clock, places and finishes the test sets.
class HudField : public test::FakeField {
public:
    explicit HudField(race::RaceVehicle& player) : player_(player) {}

    race::RaceVehicle& player() override { return player_; }
    const race::RaceVehicle& player() const override { return player_; }
    double race_time() const override { return race_time_; }
    std::int32_t player_position() const override { return position_; }
    double player_finish() const override { return finish_; }
    race::SecondCar& second() override { return second_; }
    const race::SecondCar& second() const override { return second_; }

    /// Opponents at x = 10, 20, ... on the map.
    void add_opponents(int count) {
        // Labels and states are added in pairs, so that both lists keep the same length and index.
        for (int i = 0; i < count; ++i) {
            cars.labels_.push_back("_opponent");
            sim::VehicleState state;
            state.position = {10.0f * static_cast<float>(i + 1), 0, 0};
            cars.states_.push_back(state);
        }
    }

    double race_time_ = 10;
    std::int32_t position_ = 1;
    double finish_ = -1;
    HudSecond second_;

private:
    race::RaceVehicle& player_;
};

// Holds all that a HUD fill reads, set up as a time trial on a fake track with no field. A test
// changes a member and calls hud() again to see the effect.
class HudFeed : public ::testing::Test {
protected:
    HudFeed() {
        auto owned = std::make_unique<test::FakeTrack>();
        // The plain pointer is taken before the run becomes the owner; it stays usable for as long
        // as the run keeps this track.
        track = owned.get();
        run.take_track(std::move(owned));
        test::RunStage::player(run, &car);
    }

    // Puts a race field into the run and sets the launch and the HUD's kind to match, a battle for
    // two players or a race for one. The run owns the field, so the returned reference lasts until
    // the run drops it.
    HudField& race_on_field(bool second_player) {
        auto owned = std::make_unique<HudField>(car);
        HudField& field = *owned;
        field.second_.present_ = second_player;
        test::RunStage::field(run, std::move(owned));
        run.choose_event_race(true);
        launch.split_screen = second_player;
        kind = second_player ? race::HudRun::battle : race::HudRun::race;
        return field;
    }

    race::HudData hud(int player = 0) {
        race::HudData data;
        fill(data, player);
        return data;
    }

    /// Fills `data` over what it held, as the HUD layer does each frame.
    void fill(race::HudData& data, int player = 0) {
        // The sources are gathered anew for each fill, so members changed between two calls show
        // in the next one.
        const HudSources in{.run = run,
                            .mode = mode,
                            .launch = launch,
                            .lap_events = lap_events,
                            .player_setup = setup,
                            .medal_times = medal_times,
                            .license_run = license_run,
                            .hud_run = kind,
                            .ghost_running = ghost_running,
                            .machine_test_time = machine_test_time,
                            .flying_start_time = flying_start_time,
                            .pod_sit_timer = pod_sit_timer,
                            .solo_icon_car = solo_icon_car};
        hud_data(in, camera, player, data);
    }

    void step() { run.after_step(1.0 / 60, mode); }

    /// A lap of player `player` that the lap events count, as its crossing of the line: on the
    /// solo track for player one, on the race's field for player two.
    void lap(int player, double seconds) {
        // Crossings are in whole milliseconds, so 49.5 s becomes 49500; rounding keeps a product
        // that falls just under a whole number from losing a millisecond.
        const race::LapCrossing line{.lap_line = true, .time_ms = std::llround(seconds * 1000)};
        LapEventTick tick{.run = kind, .countdown_over = true};
        if (player == 0) {
            track->crossings_ = {line};
            tick.track = track;
        } else {
            // Player two's lap needs race_on_field() first, since the run's field is dereferenced
            // here. The cast holds because the fixture puts a HudField, which is a FakeField, into
            // that place.
            auto& field = static_cast<test::FakeField&>(*run.field());
            field.crossings_ = {{.car = race::RaceField::kSecond, .crossing = line}};
            tick.field = &field;
        }
        lap_events.tick(tick);
        // Cleared so that a later tick on this track does not count the same crossing as another
        // lap.
        track->crossings_.clear();
    }

    // Declared before `run`, which owns fields that refer to this car: members are destroyed in
    // reverse order, so the car outlives them.
    test::FakeVehicle car;
    race_screen::Run run;
    RunMode mode;
    Launch launch{DebugPreset{}};
    LapEvents lap_events;
    race::CarSetup setup;
    race::LicenseTimes medal_times;
    race::LicenseRun license_run;
    race::CameraRig camera;
    test::FakeTrack* track = nullptr;
    race::HudRun kind = race::HudRun::time_trial;
    bool ghost_running = false;
    double machine_test_time = -1;
    double flying_start_time = -1;
    double pod_sit_timer = -1;
    std::int32_t solo_icon_car = kNoIconCar;
};

TEST(HudRun, ByTheKindOfRun) {
    struct Case {
        const char* what;
        HudRunFacts facts;
        race::HudRun run;
    };
    // Several rows set more than one fact to fix which one wins: a split screen over timing, a
    // timed machine test over a licence, a licence over a free session, and a free session over a
    // field. The mode's name makes a free run only together with from_menu.
    const Case cases[] = {
        {"a split screen", {.split_screen = true, .go_timing = true}, race::HudRun::battle},
        {"a timed machine test",
         {.go_timing = true, .machine_test_kind = 2, .licence = true},
         race::HudRun::machine_timed},
        {"the speed test",
         {.go_timing = true, .machine_test_kind = 3},
         race::HudRun::machine_speed},
        {"a licence test", {.licence = true, .free_session = true}, race::HudRun::license},
        {"a free session", {.free_session = true, .has_field = true}, race::HudRun::free_practice},
        {"a race", {.has_field = true}, race::HudRun::race},
        {"a run without a menu", {.mode = "free_run"}, race::HudRun::time_trial},
        {"a menu's free run", {.from_menu = true, .mode = "free_run"}, race::HudRun::free_run},
        {"a career free run", {.from_menu = true, .mode = "go_free_run"}, race::HudRun::free_run},
        {"a menu's time trial",
         {.from_menu = true, .mode = "time_trial"},
         race::HudRun::time_trial},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hud_run_of(c.facts), c.run) << c.what;
    }
}

TEST_F(HudFeed, PlayerOnesTotalIsFinalOnceTheRunIsOverAndNoPodStopIsSatOut) {
    struct Case {
        const char* what;
        bool finished;
        bool failed;
        bool split_screen;
        double pod_timer;
        bool final_time;
    };
    // The last two rows share a pod timer of 0.5 and differ in the split screen, where the timer
    // does not hold back the final total.
    const Case cases[] = {
        {"running", false, false, false, -1, false},
        {"over", true, false, false, -1, true},
        {"over, having left the course", true, true, false, -1, false},
        {"over while a disqualification is sat out", true, false, false, 0.5, false},
        {"over in a split screen", true, false, true, 0.5, true},
    };
    // One lap of 100 s is counted and the clock will stand at 112, which is 12 s into the next
    // lap. The total therefore reads 100 when it is the sum of the laps and 112 when it is the
    // running clock.
    lap(0, 100);
    track->lap_started_ = true;
    track->lap_start_ = 100;
    for (const Case& c : cases) {
        // Undoes the finish of the case before; the lap events are left alone, so the lap of 100 s
        // still counts.
        run.reset_run_state(launch);
        run.follow_field_clock(112);
        if (c.finished) {
            run.finish({.off_course = c.failed});
        }
        launch.split_screen = c.split_screen;
        pod_sit_timer = c.pod_timer;
        const race::HudData data = hud();
        EXPECT_EQ(data.finished, c.final_time) << c.what;
        EXPECT_DOUBLE_EQ(data.total_time, c.final_time ? 100 : 112) << c.what;
    }
}

TEST_F(HudFeed, EachOfTwoPlayersKeepsThePlaceItFinishedIn) {
    HudField& field = race_on_field(true);
    field.second_.finish_ = 50;
    field.second_.position_ = 1;
    // This step notices the finish and keeps the place held at that moment, 1. The place of 3 set
    // afterwards must not reach the HUD.
    step();
    EXPECT_GT(run.tally().after_finish_time(), 0)
        << "the finish clock runs from player two's finish";
    field.second_.position_ = 3;
    lap(1, 49.5);
    const race::HudData second = hud(1);
    EXPECT_DOUBLE_EQ(second.last_lap, 49.5);
    EXPECT_TRUE(second.finished);
    EXPECT_EQ(second.rank, 1);
    EXPECT_EQ(second.winner, 2);
    EXPECT_TRUE(second.auto_drive);
    EXPECT_GE(second.since_finish, 0);
    race::HudData first = hud(0);
    EXPECT_FALSE(first.finished);
    EXPECT_EQ(first.winner, 0);
    EXPECT_FALSE(first.auto_drive);

    // Player one finishes at 60 in place 2, and the step has to come before the place changes to
    // 4, or the wrong one would be kept.
    field.finish_ = 60;
    field.position_ = 2;
    step();
    field.position_ = 4;
    first = hud(0);
    EXPECT_EQ(first.rank, 2);
    EXPECT_EQ(first.winner, 0) << "player two finished first";
    EXPECT_TRUE(first.auto_drive);
    EXPECT_EQ(hud(1).winner, 2);
}

TEST_F(HudFeed, TheMetersShowTheInputsTheCarWasDrivenWithAndItsOwnInstruments) {
    // The car has no facts or condition of its own yet, so the meters show these inputs, and the
    // odometer shows the 1500 m that the tally counts as 1.5 km.
    run.note_tick_inputs(
        {.steer = 0.5f, .throttle = 0.8f, .brake = 0.1f, .handbrake = true, .automatic = false});
    sim::VehicleState limited;
    limited.rev_limiter = true;
    run.show_player_at(limited);
    test::RunStage::tally(run).count_distance(1500);
    race::HudData data = hud();
    EXPECT_FLOAT_EQ(data.accel, 0.8f);
    EXPECT_FLOAT_EQ(data.brake, 0.1f);
    EXPECT_FLOAT_EQ(data.steering, 0.5f);
    EXPECT_EQ(data.gearbox_mode, 0);
    EXPECT_EQ(data.lamp_red, 1);
    EXPECT_EQ(data.state_flag, 1);
    EXPECT_EQ(data.lamp_amber, 0);
    EXPECT_FALSE(data.tyres_valid);
    EXPECT_DOUBLE_EQ(data.odometer_km, 1.5);

    sim::VehicleTelemetry& telemetry = car.telemetry_;
    telemetry.steer_pct = 25;
    telemetry.throttle_pedal = 0.3f;
    telemetry.brake_pedal = 0.6f;
    telemetry.tcs_status = 2;
    telemetry.ascc_status = 3;
    telemetry.wear_on = true;
    telemetry.wear_level = {1, 2, 3, 40};
    // From here the car's own instruments take over: the throttle reads 0.3 from the pedal and no
    // longer the 0.8 noted above. The odometer's 1000 units give 2.0 km, while the trip still
    // shows the tally's 1500 m.
    car.facts_ = race::CarFacts{};
    car.condition_ = {.odometer = 1000, .oil = sim::kWornOil};
    data = hud();
    EXPECT_FLOAT_EQ(data.accel, 0.3f);
    EXPECT_FLOAT_EQ(data.brake, 0.6f);
    // The telemetry's steering is a percentage with the opposite sign, so 25 becomes -0.25; the
    // noted input of 0.5 above kept its sign.
    EXPECT_FLOAT_EQ(data.steering, -0.25f);
    EXPECT_EQ(data.lamp_amber, 2);
    EXPECT_EQ(data.lamp_green, 1);
    EXPECT_TRUE(data.tyres_valid);
    EXPECT_EQ(data.tyres[3], 40);
    EXPECT_DOUBLE_EQ(data.odometer_km, 2.0) << "the car's odometer counts two metres a unit";
    EXPECT_DOUBLE_EQ(data.trip_m, 1500);
    EXPECT_TRUE(data.oil_worn);
}

TEST_F(HudFeed, AFreeSessionPlacesThePlayerInItsPracticeField) {
    test::RunStage::free_session(run, true);
    kind = race::HudRun::free_practice;
    auto solo = std::make_unique<HudField>(car);
    solo->add_opponents(3);
    // Three opponents and the player make the four cars checked below, with the player second
    // among them.
    solo->position_ = 2;
    test::RunStage::solo_field(run, std::move(solo));
    run.follow_field_clock(30);
    // The fifth entry alone holds a time, in milliseconds, and it is the one shown as the record:
    // 83456 becomes 83.456 s.
    run.take_session_bests({sim::exact::kNoTime, sim::exact::kNoTime, sim::exact::kNoTime,
                            sim::exact::kNoTime, 83'456});
    race::HudData data = hud();
    EXPECT_DOUBLE_EQ(data.lap_time, 0) << "before its lap starts";
    EXPECT_EQ(data.cars, 4);
    EXPECT_EQ(data.rank, 2);
    EXPECT_EQ(data.others.size(), 3u);
    EXPECT_DOUBLE_EQ(data.record_time, 83.456);
    EXPECT_EQ(data.mode, race::hud_modes::kFreePractice);
    EXPECT_FALSE(data.pole_icon);

    // With the clock at 30 and the lap begun at 10, the lap time is 20.
    track->lap_started_ = true;
    track->lap_start_ = 10;
    solo_icon_car = 0;
    data = hud();
    EXPECT_DOUBLE_EQ(data.lap_time, 20);
    EXPECT_TRUE(data.pole_icon);
}

TEST_F(HudFeed, AFlyingStartsRunUpIsDrivenForThePlayer) {
    // A rolling start counts as driven for the player until the lap starts, except during
    // playback. Once the lap has started, the last check gets its true from the car's driver kind
    // alone.
    launch.event_start = {.type = sim::exact::kStartRolling, .start_value = 80};
    EXPECT_TRUE(hud().auto_drive);
    mode.begin_playback(race::Replay{});
    EXPECT_FALSE(hud().auto_drive);
    mode.stop_playback();
    track->lap_started_ = true;
    EXPECT_FALSE(hud().auto_drive);
    car.driver_kind_ = 3;
    EXPECT_TRUE(hud().auto_drive);
}

TEST_F(HudFeed, ALicenceClockRunsFromTheStartOfItsLap) {
    // Medal times are given in milliseconds and shown in seconds; the bronze time of 60000 appears
    // as target 2.
    medal_times = {.gold = 50'000, .silver = 55'000, .bronze = 60'000};
    license_run.timed_from_signal = false;
    run.follow_field_clock(10);
    race::HudData data = hud();
    EXPECT_DOUBLE_EQ(data.lap_time, 0);
    EXPECT_DOUBLE_EQ(data.targets[2], 60);

    track->lap_started_ = true;
    run.follow_field_clock(4);
    // The start is taken from the field clock as it stands, so the clock is put at 4 first; at 10
    // the licence time is then 6.
    run.mark_licence_start();
    run.follow_field_clock(10);
    EXPECT_DOUBLE_EQ(hud().lap_time, 6);
    license_run.state = race::LicenseRun::State::failed;
    EXPECT_DOUBLE_EQ(hud().lap_time, -1);
}

TEST_F(HudFeed, TheRunReportsTheFirstTickOfItsLapOnce) {
    // A step before the lap begins lets the run see the change from not started to started, which
    // it reports in one step and not in the next.
    step();
    track->lap_started_ = true;
    const Run::StepNews first = run.after_step(1.0 / 60, mode);
    const Run::StepNews next = run.after_step(1.0 / 60, mode);
    EXPECT_TRUE(first.lap_started);
    EXPECT_FALSE(next.lap_started);
}

TEST_F(HudFeed, BesideAGhostTheBestLapIsTheOneItsSplitsHold) {
    track->best_lap_ = 70;
    EXPECT_DOUBLE_EQ(hud().best_lap, 70);
    ghost_running = true;
    EXPECT_DOUBLE_EQ(hud().best_lap, -1) << "no lap of the ghost's splits yet";
    // The track's 70 is passed over while a ghost runs; the value comes from the lap events, with
    // 68250 ms shown as 68.25 s.
    lap_events.count_lap(68'250);
    EXPECT_DOUBLE_EQ(hud().best_lap, 68.25);
}

TEST_F(HudFeed, AMachineTestShowsItsClockThenItsResult) {
    launch.go_timing = true;
    kind = race::HudRun::machine_speed;
    run.follow_field_clock(12.5);
    race::HudData data = hud();
    EXPECT_DOUBLE_EQ(data.lap_time, 12.5);
    EXPECT_FLOAT_EQ(data.test_value, -1);

    // Once the run is finished the field clock of 12.5 is no longer shown. The lap time becomes
    // the measured test time, or -1 while there is none, and the top speed appears as the test
    // value.
    run.finish({});
    test::RunStage::tally(run).take_top_speed(183.5f);
    data = hud();
    EXPECT_DOUBLE_EQ(data.lap_time, -1) << "the speed test measures no time";
    EXPECT_FLOAT_EQ(data.test_value, 183.5f);
    machine_test_time = 21.25;
    EXPECT_DOUBLE_EQ(hud().lap_time, 21.25);
}

}  // namespace
}  // namespace trov::race_screen

namespace trov::race_screen {
namespace {

// Filled over the frame before, the HUD's values are those of a fresh fill, and once its texts
// and lists have their room a frame allocates nothing.
TEST_F(HudFeed, AFillOverTheFrameBeforeIsAFreshFillWithoutAllocating) {
    // Eight laps, of 81 to 88 s, put entries into the list of lap times before anything is
    // measured.
    for (int laps = 1; laps <= 8; ++laps) {
        lap(0, 80 + laps);
    }
    race_on_field(false).add_opponents(5);
    // At 31 characters the name is longer than common string implementations store in place, so
    // copying it into a string without room would allocate.
    setup.name = "A sample car whose name is long";
    race::HudData reused;
    // This first fill lies outside the count, because it is the one that may allocate room for
    // texts and lists.
    fill(reused);
    // What the frame before left that this frame's fill does not set.
    reused.title = "A TITLE THAT WAS SHOWN BEFORE";
    reused.prompt = "A prompt of the frame before";
    reused.auto_drive = true;
    // A sixth entry beside the five opponents; the fill has to drop it, not add to it.
    reused.others.push_back({1, 2});

    std::size_t allocations = 0;
    for (int frame = 0; frame < 120; ++frame) {
        step();
        // The count is read after step(), so that what the run itself allocates is not charged to
        // the fill.
        const std::size_t before = trov::test::allocation_count();
        fill(reused);
        allocations += trov::test::allocation_count() - before;
    }
    EXPECT_EQ(allocations, 0u);

    // No step comes between the last reused fill and this one, so both describe the same moment
    // and can be compared for equality.
    const race::HudData fresh = hud();
    EXPECT_EQ(reused.title, fresh.title);
    EXPECT_EQ(reused.prompt, fresh.prompt);
    EXPECT_EQ(reused.auto_drive, fresh.auto_drive);
    EXPECT_EQ(reused.car_name, setup.name);
    EXPECT_EQ(reused.view_name, fresh.view_name);
    EXPECT_EQ(reused.lap_times, fresh.lap_times);
    ASSERT_EQ(reused.others.size(), 5u);
    EXPECT_EQ(reused.others[4].x, fresh.others[4].x);
    EXPECT_EQ(reused.rank, fresh.rank);
    EXPECT_EQ(reused.lap_time, fresh.lap_time);
}

}  // namespace
}  // namespace trov::race_screen
