// What the race takes from outside between its steps: the logger's inputs, a jump to a logger
// mark, and a car's body restored from a snapshot, at the first and last car of the field and
// just beyond.

#include <gtest/gtest.h>

#include "tests/sim/race/running_race.h"

namespace trov::sim::exact {
namespace {

TEST(ExactRace, LoggerInputsAreTakenForEveryCarOfAFullFieldAndNoOther) {
    ExactRace race(crestpark("ANST0001", 1));
    for (const int car : {0, 1, kMaxCars - 1}) {
        race.set_logger_input(car, 0x0101'0100u + car, true);
        EXPECT_EQ(race.flow_inputs.logger_words[car], 0x0101'0100 + car) << "car " << car;
        EXPECT_TRUE(race.flow_inputs.logger_flags[car]) << "car " << car;
    }
    const auto words = race.flow_inputs.logger_words;
    const auto flags = race.flow_inputs.logger_flags;
    for (const int car : {-1, kMaxCars}) {
        race.set_logger_input(car, 0x0101'0101u, true);
        EXPECT_EQ(race.flow_inputs.logger_words, words) << "car " << car;
        EXPECT_EQ(race.flow_inputs.logger_flags, flags) << "car " << car;
    }
}

/// A time trial of the player and a ghost, not yet started.
RaceSetup with_ghost(int cars = 2, int ghost = 1) {
    RaceSetup setup = crestpark("AT010001", cars);
    sample::put_player_first(setup);
    setup.mode = Conductor::time_trial;
    setup.shadow_index = ghost;
    auto recorders = std::make_shared<SoloRecorders>(false, false);
    recorders->no_ghost = false;
    setup.solo_recorders = recorders;
    return setup;
}

Snapshot moved_on(const Car& car, float metres) {
    Snapshot snapshot;
    snapshot.car = car;
    snapshot.car.f3e4 = car.f3e4 + ee::from_host(metres);
    return snapshot;
}

TEST(ExactRace, ALoggerJumpTakesTheGhostToItsMarkAndLeavesAGhostWithoutOne) {
    constexpr int kMark = 3;
    ExactRace race(with_ghost());
    ASSERT_EQ(race.ghost_car, 1);
    const ee::F player_at = race.cars[0].f3e4;
    const ee::F ghost_at = race.cars[1].f3e4;

    race.flow.logger_snapshots.resize(1);
    race.flow.logger_snapshots[0][kMark] = moved_on(race.cars[0], 40);
    ASSERT_TRUE(race.logger_jump(kMark));
    EXPECT_EQ(race.cars[0].f3e4.bits, (player_at + ee::from_host(40)).bits);
    EXPECT_EQ(race.cars[1].f3e4.bits, ghost_at.bits) << "the ghost has no marks";

    race.flow.logger_snapshots.resize(2);
    race.flow.logger_snapshots[1][kMark] = moved_on(race.cars[1], 25);
    ASSERT_TRUE(race.logger_jump(kMark));
    EXPECT_EQ(race.cars[1].f3e4.bits, (ghost_at + ee::from_host(25)).bits);
    EXPECT_FALSE(race.logger_jump(kMark + 1));
}

// A jump to a logger mark goes on from the mark: a countdown asked for before it never starts.
TEST(ExactRace, AJumpToALoggerMarkStartsNoCountdownAskedForBeforeIt) {
    constexpr int kMark = 3;
    const auto countdown_events = [&](bool jump) {
        ExactRace race(with_ghost());
        race.flow.logger_snapshots.resize(1);
        race.flow.logger_snapshots[0][kMark] = moved_on(race.cars[0], 40);
        race.start_countdown();
        if (jump) {
            EXPECT_TRUE(race.logger_jump(kMark));
        }
        const PadFrame pads[2] = {};
        race.step(pads);
        return std::ranges::count_if(race.events, [](const RaceEvent& event) {
            return event.kind == RaceEvent::Kind::countdown_started ||
                   event.kind == RaceEvent::Kind::start_signal;
        });
    };
    EXPECT_GT(countdown_events(false), 0);
    EXPECT_EQ(countdown_events(true), 0);
}

// A car posed from outside, as an online race's remote car is, is in the pit lane exactly when
// the car it is posed as is, and keeps its other marks.
TEST(ExactRace, APosedCarIsInThePitLaneWhenTheCarItIsPosedAsIs) {
    for (const bool in_pits : {true, false}) {
        RunningRace race(crestpark("ANST0001", 2));
        Car from = race.cars[0];
        from.x535 = in_pits ? kCarInPitLane : 0;
        race.cars[1].x535 = kCarWrongWay | (in_pits ? 0 : kCarInPitLane);
        race.pose(1, from);
        EXPECT_EQ(race.cars[1].x535, kCarWrongWay | (in_pits ? kCarInPitLane : 0)) << in_pits;
    }
}

TEST(ExactRace, EachCarsBodyIsRestoredFromItsSnapshot) {
    RunningRace race(crestpark("ANST0001", 2));
    for (const int car : {0, 1}) {
        Snapshot snapshot;
        race.contacts.save_body(car, snapshot);
        ASSERT_TRUE(snapshot.has_body);
        for (collide::exact::SavedCorner& corner : snapshot.body) {
            corner.point.flags = collide::exact::Point::kOnWall;
            corner.hold.wall = 0;
        }
        race.restore_body(car, snapshot);
        for (const collide::exact::Point& corner : race.contacts.bodies[car].points) {
            EXPECT_EQ(corner.flags, collide::exact::Point::kOnWall) << "car " << car;
        }
    }
}

// An online race pushes a car by an impulse at a point of its body: the push moves it by its
// mass and turns it by its yaw inertia, as the momentum of a rigid body asks.
TEST(ExactRace, AnImpulseMovesACarByItsMassAndTurnsItByItsInertia) {
    RunningRace race(crestpark("ANST0001", 2));
    const Car before = race.cars[1];
    const collide::exact::Body& body = race.contacts.bodies[1];
    ASSERT_NE(body.inv_mass.bits, body.inv_yaw_inertia.bits);
    const float jx = 300, jy = -200, ax = 1.5f, ay = 0.75f;
    race.apply_impulse(1, before.pos.x + ee::from_host(ax), before.pos.y + ee::from_host(ay),
                       ee::from_host(jx), ee::from_host(jy));
    const Car& after = race.cars[1];
    const float mass = 1 / ee::to_host(body.inv_mass);
    const float inertia = 1 / ee::to_host(body.inv_yaw_inertia);
    EXPECT_NEAR(ee::to_host(after.vel.x - before.vel.x) * mass, jx, 0.05f);
    EXPECT_NEAR(ee::to_host(after.vel.y - before.vel.y) * mass, jy, 0.05f);
    EXPECT_NEAR(ee::to_host(after.yaw_rate - before.yaw_rate) * inertia, ax * jy - ay * jx, 0.5f);
}

TEST(ExactRace, TheLoggerFollowsAGhostAmongTheFirstEightCars) {
    for (const int ghost : {1, 7, 8}) {
        RunningRace race(with_ghost(9, ghost));
        race.recorders->ghost_stream.recorder.count = 77;
        race.run_until(10, [&, end = race.ticks + 300] { return race.ticks == end; });
        const std::uint32_t frames = race.recorders->ghost_stream.recorder.count;
        ASSERT_GE(frames, 77u);
        EXPECT_EQ(race.flow_inputs.logger_words[ghost],
                  ghost < 8 ? static_cast<std::int32_t>(frames) : 0)
            << "ghost " << ghost;
    }
}

TEST(ExactRace, ARaceRunsTheLapsItIsGivenOrTheEventsOwn) {
    for (const int laps : {0, 1, 7}) {
        RaceSetup setup = crestpark("ANST0001", 1);
        setup.laps = laps;
        EXPECT_EQ(ExactRace(setup).config_bytes[config_at::kLaps], laps);
    }
    const RaceSetup setup = crestpark("ANST0001", 1);
    EXPECT_EQ(ExactRace(setup).config_bytes[config_at::kLaps],
              race_config(setup.event)[config_at::kLaps]);
}

}  // namespace
}  // namespace trov::sim::exact
