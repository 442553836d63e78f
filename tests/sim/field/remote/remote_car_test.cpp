#include "sim/field/remote/remote_car.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "disc/vfs.h"
#include "race/track/race_track.h"
#include "sample/cars/database.h"
#include "sample/course/course_draft.h"
#include "sample/course/courses.h"
#include "sample/program/program.h"
#include "sim/car/car.h"
#include "sim/field/exact_services.h"
#include "sim/field/field_config.h"
#include "sim/field/race_field.h"
#include "sim/field/remote/car_sync.h"
#include "sim/program/pad_frame.h"
#include "sim/program/program_data.h"
#include "sim/race/exact_race.h"
#include "sim/race/race_course.h"
#include "tests/sim/field/sample_field_config.h"

namespace trov::race {
namespace {

constexpr const char* kCar = kSampleFieldCar;

/// A race on the sample course with one remote opponent, whose shadow races the tests use.
class OnlineRemoteCars : public testing::Test {
protected:
    OnlineRemoteCars() {
        config = sample_field_config(course);
        config.opponents = {};
        config.max_opponents = 0;
        config.remotes = {{.name = "far", .slot = 1, .car = {.label = kCar}}};
        std::string error;
        field = RaceField::create(*track, database, config, &error);
        EXPECT_TRUE(field) << error;
    }

    std::unique_ptr<sim::exact::ExactRace> shadow() {
        auto race = exact_shadow(*field, 0, entry);
        EXPECT_TRUE(race);
        race->set_start_count(0);
        return race;
    }

    net::CarEntry entry{0, 0, true, true, 0, 0};
    data::CarDatabase database = sample::sample_database().load();
    std::shared_ptr<const Bytes> course = std::make_shared<const Bytes>(
        sample::CourseDraft(sample::sample_course("crestpark")).write());
    Vfs vfs{nullptr};
    std::unique_ptr<RaceTrack> track = make_track(vfs, *course, "crestpark");
    FieldConfig config;
    std::unique_ptr<RaceField> field;
};

net::PadInput full_throttle() {
    sim::exact::PadFrame frame;
    frame.flags = sim::exact::PadFrame::kAnalogThrottle;
    frame.throttle = sim::exact::PadFrame::kFullScale;
    frame.steer = 300;
    net::PadInput input;
    std::memcpy(input.bytes.data(), &frame, sizeof frame);
    return input;
}

float distance(Vec3 a, Vec3 b) {
    return length(a - b);
}

TEST_F(OnlineRemoteCars, SyncingToTheSamePlaceLeavesTheGroundProbes) {
    auto race = shadow();
    sim::exact::Car& car = race->cars.front();
    const auto before = car.g;
    sync_motion(car, car_motion(car));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(car.g[i].x.bits, before[i].x.bits);
        EXPECT_EQ(car.g[i].h.bits, before[i].h.bits);
    }
}

TEST_F(OnlineRemoteCars, AMotionNoCarCouldHaveIsNotTaken) {
    auto race = shadow();
    sim::exact::Car& car = race->cars.front();
    car.gear = 2;
    car.clutch = 1;
    net::CarMotion motion = car_motion(car);
    motion.gear = static_cast<std::uint8_t>(car.p.d.top_gear() + 1);
    motion.clutch = 4;
    sync_motion(car, motion);
    EXPECT_EQ(car.gear, 2);
    EXPECT_EQ(car.clutch, 1);

    const ee::F x = car.pos.x;
    for (const float far : {1e30f, -2e6f}) {
        motion = car_motion(car);
        motion.pos[0] = ee::from_host(far).bits;
        EXPECT_FALSE(motion_in_range(motion));
        sync_motion(car, motion);
        EXPECT_EQ(car.pos.x.bits, x.bits);
    }
}

TEST_F(OnlineRemoteCars, ARemoteCarTracksARecordedOpponent) {
    // The opponent's own race, driven with one pad; its states arrive 200 ms late, none lost.
    constexpr std::size_t kLate = 12;
    auto source = shadow();
    RemoteCar remote;
    remote.attach(shadow(), entry, true);
    const net::PadInput pad = full_throttle();
    const sim::exact::PadFrame frame = [&] {
        sim::exact::PadFrame f;
        std::memcpy(&f, pad.bytes.data(), sizeof f);
        return f;
    }();
    std::deque<net::CarSnapshot> in_flight;
    const Vec3 start{ee::to_host(source->cars.front().pos.x), 0,
                     ee::to_host(source->cars.front().pos.y)};
    float worst = 0;
    for (std::uint32_t step = 1; step <= 240; ++step) {
        source->step(std::span(&frame, 1));
        const double time = step / 60.0;
        in_flight.push_back(
            make_snapshot(source->cars.front(), entry, step, time, 0, &pad, 1, false));
        if (in_flight.size() > kLate) {
            net::CarSnapshot arrived = in_flight.front();
            in_flight.pop_front();
            complete_snapshot(arrived);
            remote.receive(arrived, time);
        }
        if (step > kLate) {
            const RemotePose pose = remote.predict(time);
            ASSERT_NE(pose.car, nullptr);
            const sim::exact::Car& truth = source->cars.front();
            const Vec3 at{ee::to_host(truth.pos.x), ee::to_host(truth.pos.z),
                          -ee::to_host(truth.pos.y)};
            worst = std::max(worst, distance(pose.state.position, at));
        }
    }
    EXPECT_LT(worst, 0.5f);
    const Vec3 end{ee::to_host(source->cars.front().pos.x), 0,
                   ee::to_host(source->cars.front().pos.y)};
    EXPECT_GT(distance(start, end), 5.0f) << "the car did drive";
}

TEST_F(OnlineRemoteCars, DeadReckoningMovesTheLastStateOnAndCorrectionsFade) {
    RemoteCar remote;  // no shadow
    net::CarSnapshot s;
    s.sequence = 1;
    s.time = 3000;  // 1 s
    s.motion.vel[0] = ee::from_host(10.0f).bits;
    complete_snapshot(s);
    remote.receive(s, RemoteCar::kSnapshotTime);
    RemotePose pose = remote.predict(1.0);
    EXPECT_EQ(pose.car, nullptr);
    EXPECT_FLOAT_EQ(pose.state.position.x, 0);
    pose = remote.predict(1.1);
    EXPECT_NEAR(pose.state.position.x, 1.0f, 1e-4f);

    // A second state 2 m off: the car glides over, 37 % of the way left after 0.1 s.
    net::CarSnapshot moved = s;
    moved.sequence = 2;
    moved.time = 3000 * 1.1;
    moved.motion.pos[0] = ee::from_host(3.0f).bits;
    complete_snapshot(moved);
    remote.receive(moved, 1.1);
    EXPECT_NEAR(remote.predict(1.1).state.position.x, 1.0f, 1e-4f);
    EXPECT_NEAR(remote.predict(1.2).state.position.x, 4.0f - 2.0f * std::exp(-1.0f), 1e-3f);
    EXPECT_NEAR(remote.predict(1.75).state.position.x, 5.5f - 2.0f * std::exp(-6.5f), 1e-4f)
        << "a correction of 0.15 % is still blended in";
    EXPECT_NEAR(remote.predict(1.9).state.position.x, 3.0f + 10.0f * 0.25f, 1e-3f);

    // Nine metres off: it snaps.
    net::CarSnapshot far = moved;
    far.sequence = 3;
    far.time = 3000 * 2;
    far.motion.pos[0] = ee::from_host(100.0f).bits;
    complete_snapshot(far);
    remote.receive(far, 2.0);
    EXPECT_NEAR(remote.predict(2.0).state.position.x, 100.0f, 1e-3f);

    // Older states are dropped.
    remote.receive(moved, 2.0);
    EXPECT_EQ(remote.received.sequence, 3u);
}

/// A state of a car at `x` moving at 10 m/s, `seconds` into the race.
net::CarSnapshot state_at(std::uint32_t sequence, double seconds, float x) {
    net::CarSnapshot s;
    s.sequence = sequence;
    s.time = static_cast<std::int32_t>(std::lround(seconds * net::kSnapshotTimeUnits));
    s.motion.pos[0] = ee::from_host(x).bits;
    s.motion.vel[0] = ee::from_host(10.0f).bits;
    complete_snapshot(s);
    return s;
}

// Without a shadow a state is moved on for at most a quarter second, and never back; a second
// state of the same step is not taken; a new state up to 8 m off is glided to, and one farther off
// is snapped to.
TEST(OnlineRemoteDeadReckoning, AStateIsMovedOnAQuarterSecondAtMostAndCorrectedUpTo8Metres) {
    RemoteCar remote;
    remote.receive(state_at(1, 1, 0), 1);
    EXPECT_EQ(remote.predict(0.5).state.position.x, 0) << "before the state";
    EXPECT_NEAR(remote.predict(2).state.position.x, 2.5f, 1e-5f) << "long after it";
    remote.receive(state_at(1, 1, 50), 1);
    EXPECT_EQ(remote.predict(1).state.position.x, 0) << "the same step again";

    for (const auto& [off, seen] : {std::pair{8.0f, 0.0f}, {8.001f, 8.001f}}) {
        RemoteCar glides;
        glides.receive(state_at(1, 1, 0), 1);
        glides.receive(state_at(2, 1, off), 1);
        EXPECT_NEAR(glides.predict(1).state.position.x, seen, 1e-5f) << off;
    }
}

TEST_F(OnlineRemoteCars, AStateFromTheFutureWaitsItsTurn) {
    RemoteCar remote;
    remote.attach(shadow(), entry, true);
    net::CarSnapshot first =
        make_snapshot(remote.shadow->cars.front(), entry, 1, 1.0, 0, nullptr, 0, false);
    remote.receive(first, 1.0);
    net::CarSnapshot ahead = first;
    ahead.sequence = 2;
    ahead.time = 3000 * 2;
    complete_snapshot(ahead);
    remote.receive(ahead, 1.0);
    EXPECT_EQ(remote.queue.size(), 1u);
    remote.predict(2.0);
    EXPECT_EQ(remote.queue.size(), 1u);
    remote.predict(2.0 + 0.5 / 60);
    EXPECT_TRUE(remote.queue.empty());
    EXPECT_EQ(remote.applied.sequence, 2u);
}

// A state from before the go holds the shadow's car on the grid until the go, however the pad
// presses the throttle.
TEST_F(OnlineRemoteCars, AStateBeforeTheGoHoldsTheCarUntilIt) {
    RemoteCar remote;
    remote.attach(shadow(), entry, true);
    const net::PadInput pad = full_throttle();
    const net::CarSnapshot state =
        make_snapshot(remote.shadow->cars.front(), entry, 1, -1.0, 0, &pad, 1, false);
    remote.receive(state, -1.0);
    const Vec3 start = remote.predict(-1.0).state.position;
    EXPECT_LT(distance(remote.predict(-0.75).state.position, start), 1e-4f);
}

// A state more than half a step ahead of this machine's clock waits; one just half a step ahead
// is taken at once.
TEST_F(OnlineRemoteCars, AStateWaitsOnlyWhenMoreThanHalfAStepAhead) {
    RemoteCar remote;
    remote.attach(shadow(), entry, true);
    net::CarSnapshot state =
        make_snapshot(remote.shadow->cars.front(), entry, 1, 1.0, 0, nullptr, 0, false);
    remote.receive(state, 1.0);
    const double half = 0.5 / remote.rate;
    ASSERT_EQ((2.0 - half) + half, 2.0);
    state.sequence = 2;
    state.time = 3000 * 2;
    complete_snapshot(state);
    remote.receive(state, 2.0 - half);
    EXPECT_TRUE(remote.queue.empty());
    EXPECT_EQ(remote.applied.sequence, 2u);

    state.sequence = 3;
    state.time = 3000 * 3;
    complete_snapshot(state);
    remote.receive(state, 3.0 - 0.55 / remote.rate);
    EXPECT_EQ(remote.queue.size(), 1u);
}

// A state on the road's first segment puts the shadow's car on that segment.
TEST_F(OnlineRemoteCars, AStateOnTheRoadsFirstSegmentPutsTheCarOnIt) {
    RemoteCar remote;
    remote.attach(shadow(), entry, true);
    sim::exact::ExactRace& race = *remote.shadow;
    const sim::exact::AiCourse& ai = race.course->ai_course;
    const auto points = ai.points(ai.resolve(sim::exact::line::racing));
    const auto first = std::ranges::find(points, 0, &sim::exact::AiPoint::segment);
    ASSERT_NE(first, points.end());
    sim::exact::Car car = race.cars.front();
    ASSERT_NE(car.road_seg, 0) << "the grid lies behind the line";
    car.pos.x = first->x;
    car.pos.y = first->z;
    ASSERT_EQ(race.course->collision->road_segment(car.pos.x, -car.pos.y, -1), 0);
    remote.receive(make_snapshot(car, entry, 1, 1.0, 0, nullptr, 0, false), 1.0);
    EXPECT_EQ(race.cars.front().road_seg, 0);
}

// Without a prediction the shadow's car is carried on by its velocity and turn, each product as
// the console takes it, the velocity first: over many velocities and times, to the bit.
TEST_F(OnlineRemoteCars, ACarCarriedOnTakesItsVelocityTimesTheTime) {
    RemoteCar remote;
    remote.attach(shadow(), entry, false);
    net::CarSnapshot state =
        make_snapshot(remote.shadow->cars.front(), entry, 1, 1.0, 0, nullptr, 0, false);
    std::uint32_t seed = 12345;
    const auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return seed;
    };
    // Of either sign, from 0.5 to 64 m/s or rad/s, with every mantissa.
    const auto rate = [&] { return (next() & 0x807FFFFFu) | ((0x7Eu + next() % 7) << 23); };
    for (std::uint32_t k = 0; k < 20000; ++k) {
        state.sequence = 2 + k;
        state.motion.vel = {rate(), rate(), rate()};
        state.motion.yaw_rate = rate();
        complete_snapshot(state);
        remote.receive(state, 1.0);
        const double now = 1.0 + (next() % 14999 + 1) / 60000.0;
        const RemotePose pose = remote.predict(now);
        ASSERT_NE(pose.car, nullptr);
        const ee::F a = ee::from_host(static_cast<float>(now - 1.0));
        const auto carried = [&](std::uint32_t from, std::uint32_t by) {
            return (ee::bits(from) + ee::bits(by) * a).bits;
        };
        const net::CarMotion& m = state.motion;
        ASSERT_EQ(pose.car->pos.x.bits, carried(m.pos[0], m.vel[0])) << k;
        ASSERT_EQ(pose.car->pos.y.bits, carried(m.pos[1], m.vel[1])) << k;
        ASSERT_EQ(pose.car->pos.z.bits, carried(m.pos[2], m.vel[2])) << k;
        ASSERT_EQ(pose.car->heading.bits, carried(m.heading, m.yaw_rate)) << k;
    }
}

// A state's miss is measured against the shadow's position of its own time, within half a step:
// here the third step's, not the second's 0.56 of a step away.
TEST_F(OnlineRemoteCars, AMissIsMeasuredAtTheStepWithinHalfAStep) {
    RemoteCar remote;
    remote.attach(shadow(), entry, true);
    const net::PadInput pad = full_throttle();
    const net::CarSnapshot first =
        make_snapshot(remote.shadow->cars.front(), entry, 1, 1.0, 0, &pad, 1, false);
    remote.receive(first, 1.0);
    remote.predict(1.1);
    ASSERT_GE(remote.history_count, 4u);
    net::CarSnapshot later = first;
    later.sequence = 2;
    later.time = 3000 + 100 + 28;  // 2.56 steps on
    complete_snapshot(later);
    const auto miss_at = [&](const RemoteCar::Trace& trace) {
        return length(Vec3{trace.x, trace.y, trace.z} - later.state.position);
    };
    ASSERT_NEAR(remote.history[3].time, 1.05, 1e-9);
    const float miss = miss_at(remote.history[3]);
    ASSERT_NE(miss, miss_at(remote.history[2])) << "the car has moved";
    remote.receive(later, 1.1);
    EXPECT_EQ(remote.last_error, miss);
    EXPECT_FLOAT_EQ(remote.error_interval, later.seconds - first.seconds);
}

// Of the states that have waited, the last one due by the frame is taken and the older dropped;
// a state is due half a step before the frame.
TEST_F(OnlineRemoteCars, TheLastStateDueIsTakenAndTheOlderDropped) {
    RemoteCar remote;
    remote.attach(shadow(), entry, true);
    net::CarSnapshot state =
        make_snapshot(remote.shadow->cars.front(), entry, 1, 1.0, 0, nullptr, 0, false);
    remote.receive(state, 1.0);
    for (std::uint32_t sequence : {2u, 3u}) {
        state.sequence = sequence;
        state.time = static_cast<std::int32_t>(3000 * sequence);
        complete_snapshot(state);
        remote.receive(state, 1.0);
    }
    ASSERT_EQ(remote.queue.size(), 2u);
    const double half = 0.5 / remote.rate;
    ASSERT_EQ((3.0 + half) - half, 3.0);
    remote.predict(3.0 + half);
    EXPECT_TRUE(remote.queue.empty());
    EXPECT_EQ(remote.applied.sequence, 3u);
}

// The shadow is stepped on while it lies more than half a step behind the clock, and never more
// than a quarter second past the state it was given, that quarter exact to the bit.
TEST_F(OnlineRemoteCars, TheShadowKeepsWithinHalfAStepAndAQuarterSecond) {
    RemoteCar remote;
    remote.attach(shadow(), entry, true);
    const net::CarSnapshot first =
        make_snapshot(remote.shadow->cars.front(), entry, 1, 1.0, 0, nullptr, 0, false);
    remote.receive(first, 1.0);
    const double step = 1 / remote.rate;
    remote.predict(1.0 + step / 2);
    EXPECT_EQ(remote.shadow_time, 1.0) << "half a step behind";
    remote.predict(1.0 + 0.55 * step);
    EXPECT_EQ(remote.shadow_time, 1.0 + step);

    // 7.7666667 s, with fifteen steps of 1/60 s added, lies a quarter second on exactly.
    RemoteCar later;
    later.attach(shadow(), entry, true);
    net::CarSnapshot state = first;
    state.time = 23300;
    complete_snapshot(state);
    later.receive(state, state.seconds);
    later.predict(state.seconds + 1);
    EXPECT_EQ(later.shadow_time - state.seconds, 0.25);
}

// A state that arrives a second late is caught up on for a quarter second only; without a
// prediction the last state is carried on by its velocity for a quarter second only.
TEST_F(OnlineRemoteCars, ALateStateIsCaughtUpOnForAQuarterSecondAtMost) {
    RemoteCar remote;
    remote.attach(shadow(), entry, true);
    net::CarSnapshot state =
        make_snapshot(remote.shadow->cars.front(), entry, 1, 1.0, 0, nullptr, 0, false);
    remote.receive(state, 1.0);
    state.sequence = 2;
    state.time = 3000 * 2;
    complete_snapshot(state);
    remote.receive(state, 3.0);
    EXPECT_NEAR(remote.shadow_time, 2.25, 1e-9);

    RemoteCar reckoning;
    reckoning.attach(shadow(), entry, false);
    state.motion.vel[0] = ee::from_host(10.0f).bits;
    complete_snapshot(state);
    reckoning.receive(state, 2.0);
    const float x = ee::to_host(ee::bits(state.motion.pos[0]));
    EXPECT_NEAR(reckoning.predict(3.0).x, x + 2.5f, 1e-4f);
}

// A state that waited is taken as of a step before the frame that reached it, so a correction of
// 1 m has faded over that one step.
TEST_F(OnlineRemoteCars, AStateThatWaitedIsTakenAStepBeforeTheFrame) {
    RemoteCar remote;
    remote.attach(shadow(), entry, true);
    net::CarSnapshot state =
        make_snapshot(remote.shadow->cars.front(), entry, 1, 1.0, 0, nullptr, 0, false);
    remote.receive(state, 1.0);
    const float x = remote.predict(1.0).state.position.x;
    state.sequence = 2;
    state.time = 3000 * 2;
    state.motion.pos[0] = (ee::bits(state.motion.pos[0]) + ee::from_host(1.0f)).bits;
    complete_snapshot(state);
    remote.receive(state, 1.0);
    ASSERT_EQ(remote.queue.size(), 1u);
    const double now = 2.0 + 0.5 / remote.rate;
    const float weight = std::exp(-1 / (remote.rate * 0.1f));
    EXPECT_NEAR(remote.predict(now).state.position.x, x + 1 - weight, 1e-3f);
}

// Without a shadow a turn is carried on however slowly the car turns: here by 1e-9 radians.
TEST(OnlineRemoteDeadReckoning, EvenTheSlowestTurnIsCarriedOn) {
    RemoteCar remote;
    net::CarSnapshot s = state_at(1, 1, 0);
    s.motion.heading = 0x3FC90FDA;  // the host's no turn
    s.motion.yaw_rate = ee::from_host(4e-9f).bits;
    complete_snapshot(s);
    remote.receive(s, 1);
    ASSERT_EQ(length(s.state.angular_velocity * 0.25f), 1e-9f);
    EXPECT_GT(remote.predict(2).state.orientation.y, 0);
}

// At most sixteen states wait their turn: a seventeenth drops the oldest.
TEST_F(OnlineRemoteCars, AtMostSixteenStatesWait) {
    RemoteCar remote;
    remote.attach(shadow(), entry, true);
    net::CarSnapshot state =
        make_snapshot(remote.shadow->cars.front(), entry, 1, 1.0, 0, nullptr, 0, false);
    remote.receive(state, 1.0);
    for (std::uint32_t k = 1; k <= 17; ++k) {
        state.sequence = 1 + k;
        state.time = static_cast<std::int32_t>(3000 * (1 + k));
        complete_snapshot(state);
        remote.receive(state, 1.0);
        EXPECT_EQ(remote.queue.size(), std::min<std::size_t>(k, 16)) << k;
    }
    EXPECT_EQ(remote.queue.front().sequence, 3u);
}

}  // namespace
}  // namespace trov::race
