#include "sim/ai/driver.h"

#include <gtest/gtest.h>

#include "sim/ai/driver_state.h"
#include "sim/ai/plan/course_plan.h"
#include "sim/ai/steering/line_tracking.h"
#include "sim/ai/traffic.h"
#include "sim/course/ai_course.h"
#include "tests/sim/car/steps/bench_car.h"

// A computer's step at the limits it compares with: the clutch at the revs themselves, the gear
// hint at the speed itself, the field's lanes kept to the millisecond and a lane change's cooldown
// run out.

namespace trov::sim::exact {
namespace {

/// A straight lap with a lane to each side, and a computer's car on it at 100 m.
class DecisionLimits : public testing::Test {
protected:
    DecisionLimits() {
        course.length = F(1000);
        course.ready = 1;
        for (const auto& [line, x] : {std::pair{6, 0}, {1, 3}, {2, -3}}) {
            course.candidates[line] = {static_cast<std::uint8_t>(line), 255};
            course.lines[line] = {{.x = F(x), .z = F(0), .distance = F(0)},
                                  {.x = F(x), .z = F(900), .distance = F(900)}};
        }
        car.control = kControlAi;
        car.rank = 3;
        car.ai.brake_factor = car.ai.speed_scale = car.ai.throttle_scale = car.ai.yaw_gain = kOne;
        car.ai.look_min = car.ai.look_max = F(10);
        car.pos.y = car.f3e4 = F(100);
        car.speed = F(20);
        car.vel = {kZero, F(20), kZero};
        ai_set_line(car, course, wear, line::racing);
    }

    AiCourse course;
    WearParams wear;
    CoursePlan plan{course, wear};
    Car car = bench_car();
};

/// A clutch engaging closes from the idle speed itself; an open one from three quarters of the
/// upshift speed, not at it.
TEST_F(DecisionLimits, TheClutchClosesFromItsRevsThemselves) {
    const int idle = car.p.e.idle;
    const int three_quarters = (car.p.d.up_rpm * 3) >> 2;
    const struct {
        std::uint8_t clutch;
        int rpm;
        bool closes;
    } cases[] = {
        {kClutchLaunching, idle, true},
        {kClutchLaunching, idle - 1, false},
        {kClutchOpen, three_quarters, false},
        {kClutchOpen, three_quarters + 1, true},
    };
    for (const auto& c : cases) {
        car.clutch = c.clutch;
        car.rpm = static_cast<std::int16_t>(c.rpm);
        ai_step(car, {}, plan);
        EXPECT_EQ(car.clutch_req, c.closes ? kOne : kZero) << int{c.clutch} << " " << c.rpm;
    }
}

/// The gear hint is given once the car is as fast as the stretch ahead allows.
TEST_F(DecisionLimits, TheGearHintComesAtTheSpeedItself) {
    for (const auto& [speed, hinted] :
         {std::pair{F(30), true}, {ee::bits(F(30).bits - 1), false}}) {
        car.ai.mode = kModeStraight;
        car.ai.v_next = F(30);
        car.speed = speed;
        ai_gear_hint(car);
        EXPECT_EQ(car.ai.gear_hint >= 0, hinted) << ee::to_host(speed);
    }
}

/// The field keeps to its lanes for five seconds and a tenth more for each place: the third car
/// minds the traffic from 5.3 s on, not at it.
TEST_F(DecisionLimits, TheFieldKeepsItsLanesToTheMillisecond) {
    for (const auto& [clock, passes] : {std::pair{3 * 5300 + 2, false}, {3 * 5301, true}}) {
        ai_set_line(car, course, wear, line::racing);
        car.ai.contact = kHalf;
        car.ai.cooldown = 0;
        car.ai.zone = {2};
        AiInputs inputs;
        inputs.race_clock = static_cast<std::uint32_t>(clock);
        ai_decide(car, inputs, plan);
        EXPECT_EQ(car.ai.line != line::racing, passes) << clock;
    }
}

/// A lane change's cooldown counts down to 0 and stays there.
TEST_F(DecisionLimits, ACooldownStopsAtZero) {
    for (const auto& [cooldown, then] : {std::pair{1, 0}, {0, 0}}) {
        car.ai.cooldown = static_cast<std::int16_t>(cooldown);
        car.ai.contact = kZero;
        ai_traffic(car, plan);
        EXPECT_EQ(car.ai.cooldown, then) << cooldown;
    }
}

}  // namespace
}  // namespace trov::sim::exact
