#include "sim/ai/steering/steering.h"

#include <gtest/gtest.h>

#include "sim/ai/driver_state.h"
#include "sim/ai/plan/course_plan.h"
#include "sim/ai/steering/pursuit.h"
#include "sim/course/ai_course.h"
#include "tests/sim/car/steps/bench_car.h"

// A computer's steer at the limits it compares with, each met exactly and a last place beside it.

namespace trov::sim::exact {
namespace {

F down(F value) {
    return ee::bits(value.bits - 1);
}

/// A car at 20 m/s straight up +y that lags behind the pursuit of a point ahead and to its left.
Car lagging_car() {
    Car car = bench_car();
    car.control = kControlAi;
    car.ai.state = kAiDriving;
    car.ai.yaw_gain = kOne;
    car.speed = F(20);
    car.vel = {kZero, F(20), kZero};
    car.yaw_rate = f(0.05);
    return car;
}

/// A course 2 km round whose racing line runs straight up +z for its first kilometre.
AiCourse straight_course() {
    AiCourse course;
    course.length = F(2000);
    course.ready = 1;
    course.lines[line::racing] = {{.z = F(0), .distance = F(0)},
                                  {.z = F(1000), .distance = F(1000)}};
    return course;
}

/// Up to the tyres' peak slip the car asks the slip itself and does not saturate; beyond, the
/// peak, and how many times it was asked. The peak itself is still within.
TEST(AiSteering, ThePeakSlipItselfIsWithinTheTyresReach) {
    const AiAim aim{f(-8), F(30), kZero};
    for (const bool left : {true, false}) {
        Car car = lagging_car();
        AiAim towards = aim;
        if (!left) {
            towards.x = -aim.x;
            car.yaw_rate = -car.yaw_rate;
        }
        ASSERT_FALSE(turns_fast_enough(car, towards.x, towards.y));
        const F slip =
            car.ai.yaw_gain * (pursuit_yaw_rate(car, towards.x, towards.y) - car.yaw_rate);
        ASSERT_EQ(negative(slip), !left);
        const F peak = magnitude(slip);
        for (const auto& [peak_slip, saturated] : {std::pair{peak, false}, {down(peak), true}}) {
            car.p.tire[0].peak_slip = peak_slip;
            const AiSteering steer = ai_steering(car, {}, towards, AiMotion::forward);
            EXPECT_EQ(steer.angle, negated_if(!left, peak_slip)) << left;
            EXPECT_EQ(steer.saturation, saturated ? peak / peak_slip : kZero) << left;
        }
    }
}

/// Off a rolling start slower than 60 km/h the later programs look 200 m further ahead at the
/// green light, fading over five seconds; from 60 km/h on, 40 m over two.
TEST(AiAim, ARollingStartFrom60KmhIsNoSlowOne) {
    const AiCourse course = straight_course();
    const CoursePlan plan(course, WearParams{});
    Car car = lagging_car();
    car.behaviour = Behaviour::of(Program::vexlin5);
    ASSERT_TRUE(car.behaviour.late(Rule::ai_decision));
    car.ai.line = line::racing;
    car.ai.next = 1;
    car.ai.look_min = car.ai.look_max = F(10);
    car.pos.y = car.f3e4 = F(100);
    for (const auto& [mode, ahead] : {std::pair{59, 210}, {60, 50}, {61, 50}}) {
        AiInputs inputs;
        inputs.config_mode = static_cast<std::uint8_t>(mode);
        EXPECT_CLOSE(ai_aim(car, inputs, plan).y, ahead, 1e-3) << mode;
    }
}

/// A car looks 5 m ahead at its pit box, 20 m on its way out under the lane's limit, 10 m backing
/// up and 40 m turning back to its line. A metre beside the line, 5 m along it is far enough.
TEST(AiAim, TheLookaheadOfACarInThePitsOrOffItsLine) {
    const AiCourse course = straight_course();
    const CoursePlan plan(course, WearParams{});
    const struct {
        std::uint8_t kind, state, pit_limit;
        double ahead;
    } cases[] = {
        {kDriverPitStop, kAiDriving, 0, 5},
        {kDriverPitExit, kAiDriving, 1, 20},
        {kDriverOwn, kAiBackingUp, 0, 10},
        {kDriverOwn, kAiRecovering, 0, 40},
    };
    for (const auto& c : cases) {
        Car car = lagging_car();
        car.ai.line = line::racing;
        car.ai.next = 1;
        car.pos.x = kOne;
        car.pos.y = car.f3e4 = F(100);
        car.driver_kind = c.kind;
        car.ai.state = c.state;
        car.ai.pit_limit = c.pit_limit;
        EXPECT_CLOSE(ai_aim(car, {}, plan).y, c.ahead, 1e-4) << int{c.kind} << " " << int{c.state};
    }
}

}  // namespace
}  // namespace trov::sim::exact
