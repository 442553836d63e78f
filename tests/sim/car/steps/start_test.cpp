#include "sim/car/start/start_states.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::sim::exact {
namespace {

TEST(Start, AnEventSpreadsOnlyItsAiCars) {
    std::array<std::uint8_t, 64> config{};
    config[12 + 1] = 90;
    config[20 + 1] = 95;
    config[24 + 1] = static_cast<std::uint8_t>(-10);
    const struct {
        Control control;
        double yaw_gain, brake_factor, speed_scale, offset_kmh;
    } cases[] = {{kControlPad, 1, 1, 0.95, -10}, {kControlAi, 1.03, 100 / 93.0, 0.91, -14}};
    for (const auto& c : cases) {
        Car car;
        car.control = c.control;
        car.index = 1;
        car.ai.yaw_gain = car.ai.brake_factor = car.ai.speed_scale = kOne;
        event_overrides(car, config, 2, 1);
        EXPECT_CLOSE(car.ai.throttle_scale, 0.9, 1e-5);
        EXPECT_CLOSE(car.ai.yaw_gain, c.yaw_gain, 1e-5);
        EXPECT_CLOSE(car.ai.brake_factor, c.brake_factor, 1e-5);
        EXPECT_CLOSE(car.ai.speed_scale, c.speed_scale, 1e-5);
        EXPECT_CLOSE(car.ai.speed_offset, c.offset_kmh / 3.6, 1e-5);
    }
}

// A figure of a hundred, or none, leaves each of the computer's scales as the race set it, to the
// bit: a hundredth times a hundred is not one on the console.
TEST(Start, AnEventsFullFiguresLeaveTheDriverAlone) {
    for (const std::uint8_t figure : {0, 100}) {
        std::array<std::uint8_t, 64> config{};
        for (const int row : {12, 16, 20}) {
            config[row + 1] = figure;
        }
        Car car;
        car.control = kControlPad;
        car.ai.throttle_scale = car.ai.brake_factor = car.ai.speed_scale = kOne;
        event_overrides(car, config, 2, 1);
        EXPECT_EQ(car.ai.throttle_scale.bits, kOne.bits) << int{figure};
        EXPECT_EQ(car.ai.brake_factor.bits, kOne.bits) << int{figure};
        EXPECT_EQ(car.ai.speed_scale.bits, kOne.bits) << int{figure};
        EXPECT_TRUE(is_zero(car.ai.speed_offset)) << int{figure};
    }
}

TEST(Start, OnlyTheCoupledLayoutsStartWithTheCentreLocked) {
    for (std::uint8_t layout = kLayoutRear; layout <= kLayoutSplit; ++layout) {
        Car car = bench_car();
        car.p.d.layout = layout;
        car.centre_locked = 0;
        standing_start(car);
        const bool coupled = layout == kLayoutFixedShare || layout == kLayoutGripSensed ||
                             layout == kLayoutSteerSensed;
        EXPECT_EQ(car.centre_locked != 0, coupled) << int{layout};
    }
}

/// A road speed at which first gear turns the engine at `omega` to the bit.
F speed_for_omega(const Car& car, F omega) {
    const F guess = omega / car.p.d.gear_speed[1];
    for (int step = -8; step <= 8; ++step) {
        const F speed = ee::bits(guess.bits + step);
        if ((speed * car.p.d.gear_speed[1]).bits == omega.bits) {
            return speed;
        }
    }
    ADD_FAILURE() << "no speed turns the engine at " << ee::to_host(omega);
    return guess;
}

// A car set moving with its engine a unit below its idle speed idles; at the idle speed itself,
// or a unit above, it keeps its speed within its limit. An engine whose limit lies below its idle
// idles below the idle speed, and is held to the limit from the idle speed itself up.
TEST(Start, AMovingCarsEngineMeetsItsIdleToTheBit) {
    enum Held { idles, keeps, limited };
    const struct {
        int limit, apart;
        Held held;
    } cases[] = {{7000, -1, idles}, {7000, 0, keeps},  {7000, 1, keeps},
                 {700, -1, idles},  {700, 0, limited}, {700, 1, limited}};
    for (const auto& c : cases) {
        Car car = bench_car();
        car.p.e.rev_limit = static_cast<std::int16_t>(c.limit);
        const F idle = F(car.p.e.idle) * kRpmToRad(car.behaviour);
        const F omega = ee::bits(idle.bits + c.apart);
        standing_start(car);
        moving_start(car, speed_for_omega(car, omega));
        ASSERT_EQ(car.gear, 1);
        const F expected = c.held == idles   ? idle
                           : c.held == keeps ? omega
                                             : F(c.limit) * kRpmToRad(car.behaviour);
        EXPECT_EQ(car.omega.bits, expected.bits) << c.limit << " " << c.apart;
    }
}

// A stepless box whose engine already turns at its target speed, to the bit, takes the ratio one
// and the engine's speed times it, which on the console can lose the speed's last bit.
TEST(Start, ASteplessBoxAtItsTargetTakesTheRatioOne) {
    Driveline d;
    d.kind = kGearboxStepless;
    d.gears = 5;
    d.ratio[5] = f(0.5);
    int changed = 0;
    for (const bool later : {false, true}) {
        for (int rpm = 1000; rpm < 9000; rpm += 7) {
            d.down_rpm[0] = static_cast<std::int16_t>(rpm);
            const F target = F(rpm) * kRpmToRad(later);
            F engine_side = target;
            F ratio = kZero;
            ASSERT_TRUE(stepless_ratio(d, engine_side, ratio, later));
            EXPECT_EQ(ratio.bits, kOne.bits) << rpm;
            EXPECT_EQ(engine_side.bits, (kOne * target).bits) << rpm;
            changed += engine_side.bits != target.bits;
        }
    }
    EXPECT_GT(changed, 0) << "no target whose last bit the product by one loses";
}

TEST(Start, AMovingCarsEngineTurnsWithinItsRange) {
    const struct {
        GearboxKind kind;
        int speed, gear, rpm;
    } cases[] = {{kGearboxStepped, 1, 1, 800},
                 {kGearboxStepped, 30, 3, 5729},
                 {kGearboxStepped, 100, 5, 7000},
                 {kGearboxStepless, 30, 1, 3000}};
    for (const auto& c : cases) {
        Car car = bench_car(Program::vexlin1);
        car.p.d.kind = c.kind;
        car.p.d.ratio[5] = f(0.2);
        standing_start(car);
        moving_start(car, F(c.speed));
        EXPECT_EQ(car.gear, c.gear);
        EXPECT_NEAR(car.rpm, c.rpm, 1);
    }
}

}  // namespace
}  // namespace trov::sim::exact
