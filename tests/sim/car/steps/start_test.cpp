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
