#include <gtest/gtest.h>

#include <cstdint>

#include "sim/ai/driver_state.h"
#include "sim/ai/pedals/pedals.h"
#include "sim/ai/pedals/speed.h"
#include "sim/ai/plan/course_plan.h"
#include "sim/car/units.h"
#include "tests/sim/ai/exact_limits.h"
#include "tests/sim/car/steps/bench_car.h"

// The distances and speeds at which a computer's pace in the pit lane and at a stop turns over,
// each met exactly and a last place either side of it.

namespace trov::sim::exact {
namespace {

F below(F value) {
    return ee::bits(value.bits - 1);
}

F above(F value) {
    return ee::bits(value.bits + 1);
}

enum class Side { below, at, above };

F beside(F value, Side side) {
    return side == Side::below ? below(value) : side == Side::at ? value : above(value);
}

/// A lap of 1000 m whose pit lane's landmarks lie from 550 m to 1800 m of its distance.
class PaceLimits : public testing::Test {
protected:
    PaceLimits() {
        course.length = F(1000);
        course.ready = 1;
        for (const int distance : {550, 600, 700, 800, 1600, 1700, 1800}) {
            course.lines[line::stops].push_back({.distance = F(distance)});
        }
        car.control = kControlAi;
        car.ai.brake_factor = car.ai.speed_scale = car.ai.throttle_scale = kOne;
        car.ai.state = kAiDriving;
        car.ai.mode = kModeBraking;
        car.ai.v_cur = car.ai.v_next = F(30);
    }

    AiCourse course;
    WearParams wear;
    CoursePlan plan{course, wear};
    Car car = bench_car();
};

/// Up to the second landmark the car keeps its line's pace; up to the third it brakes for the
/// lane's limit ahead; then it holds the limit, up to the fourth from last. A distance below half
/// a lap is counted a lap on.
TEST_F(PaceLimits, ThePitLanesLimitTakesOverAtEachLandmarkItself) {
    const struct {
        int at;
        Side side;
        bool braking, limited;
    } cases[] = {
        {500, Side::below, false, true},   // 1500 m: past the third landmark
        {500, Side::at, false, false},     // half a lap: not counted on
        {600, Side::below, false, false},  // short of the second landmark
        {600, Side::at, true, false},
        {700, Side::below, true, false},
        {700, Side::at, false, true},
        {700, Side::above, false, true},
        {1600, Side::below, false, true},
        {1600, Side::at, false, false},  // the fourth landmark from the last
    };
    for (const auto& c : cases) {
        car.ai.line = line::pit_lane;
        car.ai.pit_speed = F(15);
        car.ai.brake = kZero;
        car.speed = F(20);
        car.f3e4 = beside(F(c.at), c.side);
        ai_pace(car, plan, {});
        EXPECT_EQ(car.ai.pit_limit, c.limited) << c.at << " " << static_cast<int>(c.side);
        EXPECT_EQ(car.ai.brake == kOne, c.braking || c.limited)
            << c.at << " " << static_cast<int>(c.side);
        EXPECT_EQ(car.ai.throttle == kOne, !c.braking && !c.limited)
            << c.at << " " << static_cast<int>(c.side);
    }
}

/// The next pattern toward minus infinity, and toward plus infinity, of a value other than zero.
F down(F value) {
    return ee::bits(negative(value) ? value.bits + 1 : value.bits - 1);
}

F up(F value) {
    return ee::bits(negative(value) ? value.bits - 1 : value.bits + 1);
}

/// A car that owes a stop creeps up to the point at 10 km/h, waits there once it has stopped within
/// half a metre, and drives on if it has slowed 20 m short of it or more. A stop more than half a
/// lap ahead is counted a lap back, and one that lies below minus half a lap a lap on.
TEST_F(PaceLimits, AStopTurnsOverAtItsDistancesAndSpeedsThemselves) {
    const F one_kmh = kOneKmh(Behaviour::of(Program::vexlin1));
    const F ten_kmh = kTenKmh(Behaviour::of(Program::vexlin1));
    const struct {
        F stop, speed;
        std::uint8_t then;
        bool braking;
    } cases[] = {
        // Half a lap ahead of the car at 100 m.
        {F(600), kZero, kStopNone, false},
        {down(F(600)), kZero, kStopNone, false},
        {up(F(600)), kZero, kStopWaiting, false},
        // At minus half a lap.
        {F(-500), kZero, kStopWaiting, false},
        {down(F(-500)), kZero, kStopNone, false},
        {up(F(-500)), kZero, kStopWaiting, false},
        // Half a metre short of the point.
        {f(100.5), kZero, kStopApproaching, false},
        {down(f(100.5)), kZero, kStopWaiting, false},
        // Stopped within half a metre.
        {f(100.25), one_kmh, kStopApproaching, true},
        {f(100.25), down(one_kmh), kStopWaiting, true},
        // Still slowing down, or creeping on at 10 km/h.
        {F(110), ten_kmh, kStopApproaching, true},
        {F(110), down(ten_kmh), kStopApproaching, false},
        // 20 m short, it has missed its stop.
        {F(120), kZero, kStopNone, false},
        {down(F(120)), kZero, kStopApproaching, false},
    };
    for (const auto& c : cases) {
        car.behaviour = Behaviour::of(Program::vexlin1);
        car.ai.line = line::racing;
        car.ai.stop = kStopApproaching;
        car.ai.brake = kZero;
        car.f3e4 = F(100);
        const Velocity velocity = measured_as(c.speed);
        car.speed = velocity.forward;
        car.lat_speed = velocity.sideways;
        ai_pace(car, plan, {c.stop, F(20), kZero});
        const double stop = ee::to_host(c.stop);
        EXPECT_EQ(car.ai.stop, c.then) << stop << " " << ee::to_host(c.speed);
        EXPECT_EQ(car.ai.brake == kOne, c.braking) << stop << " " << ee::to_host(c.speed);
    }
}

/// Half a lap is the lap times a half: a distance short of it is counted a lap on in the pit lane;
/// a stop further ahead than it lies a lap back, and one below minus it a lap on.
TEST_F(PaceLimits, HalfALapIsTheLapTimesAHalf) {
    course.length = lap_of_uneven_half();
    const F half = course.length * kHalf;
    for (const auto& [at, limited] : {std::pair{half, false}, {down(half), true}}) {
        car.ai.line = line::pit_lane;
        car.ai.pit_speed = F(15);
        car.speed = F(20);
        car.f3e4 = at;
        ai_pace(car, plan, {});
        EXPECT_EQ(car.ai.pit_limit, limited) << ee::to_host(at);
    }
    const struct {
        F stop;
        std::uint8_t then;
    } stops[] = {
        {half, kStopNone},
        {up(half), kStopWaiting},
        {-half, kStopWaiting},
        {down(-half), kStopNone},
    };
    for (const auto& c : stops) {
        car.behaviour = Behaviour::of(Program::vexlin1);
        car.ai.line = line::racing;
        car.ai.stop = kStopApproaching;
        car.f3e4 = kZero;
        car.speed = car.lat_speed = kZero;
        ai_pace(car, plan, {c.stop, F(20), kZero});
        EXPECT_EQ(car.ai.stop, c.then) << ee::to_host(c.stop);
    }
}

/// With the throttle shut, the car brakes only for a target below its speed.
TEST_F(PaceLimits, ACarBrakesOnlyForATargetBelowItsSpeed) {
    for (const auto& [target, braking] : {std::pair{F(20), false}, {down(F(20)), true}}) {
        car.speed = F(20);
        car.ai.brake = kZero;
        ai_speed_control(car, target, -ee::kTwo);
        EXPECT_EQ(car.ai.throttle, kZero);
        EXPECT_EQ(car.ai.brake == kOne, braking) << ee::to_host(target);
    }
}

/// A part throttle holds the gear for a fifth of a second: 12 steps at 60 a second, 10 at 50.
TEST_F(PaceLimits, APartThrottleHoldsTheGearForAFifthOfASecond) {
    for (const auto& [steps, held] : {std::pair{60, 12}, {50, 10}}) {
        car.behaviour.steps = static_cast<std::uint32_t>(steps);
        car.speed = F(20);
        car.ai.shift_lock = 0;
        ai_speed_control(car, F(20), kMinusOne);
        ASSERT_GT(car.ai.throttle, kZero);
        ASSERT_LT(car.ai.throttle, kOne);
        EXPECT_EQ(car.ai.shift_lock, held) << steps;
    }
}

/// A driver's confidence in a corner grows with the ticks held in it up to 100 seconds' worth, and
/// then stays: the count never runs on until it wraps.
TEST_F(PaceLimits, TheTicksHeldInACornerStopAtAHundredSeconds) {
    for (const auto& [steps, most] : {std::pair{60, 6000}, {50, 5000}}) {
        car.behaviour.steps = static_cast<std::uint32_t>(steps);
        for (const auto& [held, then] : {std::pair{most - 1, most}, {most, most}}) {
            car.ai.line = line::racing;
            car.ai.mode = kModeLeftTurn;
            car.ai.arc_ticks = static_cast<std::uint16_t>(held);
            ai_pace(car, plan, {});
            EXPECT_EQ(car.ai.arc_ticks, then) << held;
        }
    }
}

}  // namespace
}  // namespace trov::sim::exact
