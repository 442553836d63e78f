#include "sim/ai/steering/aim_error.h"

#include <cmath>
#include <random>

#include "sim/ai/driver_state.h"
#include "sim/car/angles.h"
#include "sim/car/arithmetic.h"
#include "sim/car/units.h"
#include "sim/program/maths/rule_maths.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::sim::exact {
namespace {

constexpr F k45Degrees = ee::bits(0x3F490FD9);  // the lower of the programs' two

/// The console's own angle from the car's heading to the aim.
F console_error(const Car& car, F x, F y) {
    return angle_diff(atan2(car.behaviour, -x, y), car.heading,
                      car.behaviour.follows(Rule::angle_wrap));
}

/// The host's arc tangent against the C library's in double precision: the axes, the diagonals,
/// zeros of either sign, a denormal beside a value, the edge of the series' reduction and the ends
/// of the float range, then directions all round at lengths over the whole range.
TEST(AimError, TheHostsArcTangentLiesWithinItsBoundOfTheExactAngleAllRound) {
    const float edge = std::sqrt(2.0F) - 1;
    const struct {
        float rise, run;
    } cases[] = {
        {0.0F, 1.0F},
        {-0.0F, 1.0F},
        {0.0F, -1.0F},
        {-0.0F, -1.0F},
        {1.0F, 0.0F},
        {1.0F, -0.0F},
        {-1.0F, 0.0F},
        {1.0F, 1.0F},
        {-1.0F, -1.0F},
        {1.0F, -1.0F},
        {0x1p-140F, 1.0F},
        {-0x1p-140F, -3.0F},
        {edge, 1.0F},
        {std::nextafter(edge, 1.0F), 1.0F},
        {std::nextafter(edge, 0.0F), -1.0F},
        {1.0F, edge},
        {3e38F, 1e-38F},
        {-1e-38F, 3e38F},
    };
    for (const auto& c : cases) {
        const double exact = std::atan2(static_cast<double>(c.rise), static_cast<double>(c.run));
        const float angle = plain_atan2(c.rise, c.run);
        EXPECT_LE(std::fabs(angle - exact), 0x1p-22) << c.rise << ", " << c.run;
        EXPECT_EQ(std::signbit(angle), std::signbit(c.rise)) << c.rise << ", " << c.run;
    }
    std::mt19937_64 random(29);
    std::uniform_real_distribution<double> direction_of(-4, 4);
    std::uniform_real_distribution<double> length_of(-60, 60);
    for (int i = 0; i < 400000; ++i) {
        const double towards = direction_of(random);
        const double length = std::exp2(length_of(random));
        const auto rise = static_cast<float>(length * std::sin(towards));
        const auto run = static_cast<float>(length * std::cos(towards));
        const double exact = std::atan2(static_cast<double>(rise), static_cast<double>(run));
        ASSERT_LE(std::fabs(plain_atan2(rise, run) - exact), 0x1p-22) << rise << ", " << run;
    }
}

/// Over aims and headings in every direction, of every length from millimetres to kilometres and
/// errors up to a radian either way, every program: wherever the host settles the angle, the
/// console's own angle lies below 45 degrees as the estimate does; and the host leaves the
/// console the angles at the estimate's edge.
TEST(AimError, AnAngleTheHostSettlesLiesBelowEveryLimitAsTheConsolesDoes) {
    std::mt19937_64 random(53);
    std::uniform_real_distribution<double> heading_of(-9, 9);
    std::uniform_real_distribution<double> error_of(-1, 1);
    std::uniform_real_distribution<double> length_of(-10, 12);
    for (const Program program :
         {Program::ntsc_u, Program::ntsc_j, Program::vexlin1, Program::vexlin5}) {
        Car car = bench_car();
        car.behaviour = Behaviour::of(program);
        car.speed = F(20);
        int settled = 0;
        int left = 0;
        for (int i = 0; i < 200000; ++i) {
            car.heading = ee::bits(ee::from_double(heading_of(random)));
            const double towards = ee::to_double(car.heading) + error_of(random);
            const double length = std::exp2(length_of(random));
            const F x = ee::bits(ee::from_double(-length * std::sin(towards)));
            const F y = ee::bits(ee::from_double(length * std::cos(towards)));
            const std::optional<F> plain = plain_aim_error(car, x, y);
            const F exact = console_error(car, x, y);
            if (!plain) {
                left += magnitude(exact) < f(0.74);
                continue;
            }
            ++settled;
            ASSERT_LT(magnitude(*plain), f(0.75)) << i;
            ASSERT_LT(magnitude(exact), k45Degrees)
                << "program " << static_cast<int>(program) << ", case " << i;
            ASSERT_LT(std::fabs(ee::to_double(*plain) - ee::to_double(exact)), 0x1p-17) << i;
        }
        EXPECT_GT(settled, 100000) << static_cast<int>(program);
        EXPECT_EQ(left, 0) << "only an angle at the edge goes back to the console";
    }
}

TEST(AimError, TheConsoleTellsWhereTheCarDoesNotDriveOnOrTheAimIsOutOfTheHostsReach) {
    Car car = bench_car();
    car.speed = F(20);
    const F ahead = F(30);
    ASSERT_TRUE(plain_aim_error(car, f(2), ahead));
    const struct {
        const char* what;
        void (*change)(Car&);
        F x, y;
    } cases[] = {
        {"backing up", [](Car& c) { c.ai.state = kAiBackingUp; }, f(2), ahead},
        {"recovering", [](Car& c) { c.ai.state = kAiRecovering; }, f(2), ahead},
        {"rolling back", [](Car& c) { c.speed = -kTwoKmh(c.behaviour); }, f(2), ahead},
        {"a heading beyond three half turns, the aim straight ahead",
         [](Car& c) { c.heading = F(10); }, f(-30 * std::sin(10.0)), f(30 * std::cos(10.0))},
        {"an aim the console takes as zero", [](Car&) {}, ee::bits(0x00200000),
         ee::bits(0x00400000)},
        {"an aim near the console's largest values", [](Car&) {}, ee::bits(0x72000000), ahead},
        {"an aim whose components' sum cancels, straight ahead of a car heading -45 degrees",
         [](Car& c) { c.heading = f(-0.785398); }, ahead, ahead},
        {"an aim beside the car", [](Car&) {}, F(30), kZero},
    };
    for (const auto& c : cases) {
        Car changed = car;
        c.change(changed);
        EXPECT_FALSE(plain_aim_error(changed, c.x, c.y)) << c.what;
    }
    car.speed = -kTwoKmh(car.behaviour) + f(0.01);
    EXPECT_TRUE(plain_aim_error(car, f(2), ahead)) << "rolling back slower than the limit";
    const std::optional<F> beside_a_denormal = plain_aim_error(car, ee::bits(0x00400000), ahead);
    ASSERT_TRUE(beside_a_denormal) << "a denormal the console takes as zero";
    EXPECT_EQ(magnitude(*beside_a_denormal),
              magnitude(console_error(car, ee::bits(0x00400000), ahead)));
    EXPECT_EQ(console_error(car, ahead, ahead), kZero)
        << "the main releases' arc tangent of a cancelled sum";
}

}  // namespace
}  // namespace trov::sim::exact
