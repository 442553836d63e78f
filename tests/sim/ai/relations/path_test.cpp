#include <gmock/gmock.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "sim/ai/relations/proximity.h"
#include "tests/sim/ai/relations/console_urgency.h"
#include "tests/sim/car/steps/bench_car.h"

// Which car lies in the path of an AI-driven one, and how urgently it must avoid it.

namespace trov::sim::exact {
namespace {

/// A computer's car of 4 by 2 m at `x`, `y`, heading `heading` (radians from +y
/// toward -x) at `speed`, which may be negative: it then backs along its heading.
Car heading_car(double heading, double x, double y, double speed) {
    Car car;
    car.control = kControlAi;
    car.p.body_front = car.p.body_rear = car.p.body_width = F(2);
    car.pos = {f(x), f(y), kZero};
    car.fwd = {f(-std::sin(heading)), f(std::cos(heading)), kZero};
    car.lat = {f(std::cos(heading)), f(std::sin(heading)), kZero};
    car.time_scale = kOne;
    car.speed = f(std::abs(speed));
    car.vel = {f(speed * -std::sin(heading)), f(speed * std::cos(heading)), kZero};
    return car;
}

// A car within 20 m at or behind the centre of an AI-driven one, a hair either side of it among
// them, with bodies whose front and rear are zeros of either sign, zeros with a fraction, negative
// or huge: where a negative length puts it in the path, or a zero one leaves a gap just ahead, the
// urgency is the console's own, as it is where no gap opens.
TEST(Proximity, ACarAtOrBehindTheCentreTakesTheConsolesUrgencyWhateverTheBodiesLengths) {
    constexpr std::uint32_t kLengths[] = {
        0x40000000,  // 2
        0x3F000000,  // 0.5
        0x00000000,  // +0
        0x80000000,  // -0
        0x00400000,  // a zero exponent with a fraction
        0xBF000000,  // -0.5
        0xC0400000,  // -3
        0x72000000,  // 2^101
    };
    std::mt19937 random(41);
    std::uniform_real_distribution<double> place(-3000, 3000);
    std::uniform_real_distribution<double> turn(-3.1416, 3.1416);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::uniform_real_distribution<double> scale(4, 40);
    std::uniform_int_distribution<std::size_t> length(0, std::size(kLengths) - 1);
    std::uniform_int_distribution<int> kind(0, 3);
    int in_path = 0;
    int just_ahead = 0;
    for (int i = 0; i < 20000; ++i) {
        const double heading = turn(random);
        const int where = kind(random);
        const double hair = std::ldexp(unit(random), -scale(random));
        const double ahead = where == 0 ? 0 : where == 1 ? hair : 8 * (unit(random) - 1) / 2;
        const double side = 1.9 * unit(random);
        const double x = place(random);
        const double y = place(random);
        std::vector cars{
            heading_car(heading, x, y, 40 * (unit(random) + 1) / 2),
            heading_car(heading, x + ahead * -std::sin(heading) + side * std::cos(heading),
                        y + ahead * std::cos(heading) + side * std::sin(heading),
                        40 * unit(random))};
        Car& a = cars[0];
        Car& b = cars[1];
        a.p.body_front = ee::bits(kLengths[length(random)]);
        b.p.body_rear = ee::bits(kLengths[length(random)]);
        const std::optional<ConsoleUrgency> console = console_urgency(a, b);
        if (!console) {
            continue;
        }
        Proximity seen;
        proximity(cars, seen);
        ASSERT_EQ(a.ai.contact.bits, console->contact.bits) << i;
        const F ahead_of_a = console->view.ahead;
        in_path += console->watched && !(ahead_of_a > kZero);
        just_ahead += console->watched && ahead_of_a > kZero && ahead_of_a < f(0.001);
    }
    EXPECT_GT(in_path, 500);
    EXPECT_GT(just_ahead, 50);
}

}  // namespace
}  // namespace trov::sim::exact
