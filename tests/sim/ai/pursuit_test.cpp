#include "sim/ai/steering/pursuit.h"

#include <cmath>
#include <random>

#include "sim/car/arithmetic.h"
#include "sim/car/units.h"
#include "tests/sim/ai/exact_limits.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::sim::exact {
namespace {

/// Whether the console's rate asks more turn than the car has, as the steering tests it.
bool lagging(const Car& car, F wanted) {
    return (negative(wanted) && wanted < car.yaw_rate) ||
           (positive(wanted) && wanted > car.yaw_rate);
}

/// The exact rate of the pursuit, with no arc tangent or sine.
double exact_rate(const Car& car, F x, F y) {
    const double vx = ee::to_double(car.vel.x);
    const double vy = ee::to_double(car.vel.y);
    const double ax = ee::to_double(x);
    const double ay = ee::to_double(y);
    const double rate = -2 * (ax * vy - ay * vx) / (ax * ax + ay * ay);
    return negative(car.speed) ? -rate : rate;
}

/// A car moving at `speed` m/s toward `course` (radians, to the left of +y), forward or backing.
Car moving(Program program, double speed, double course, bool backing) {
    Car car = bench_car();
    car.behaviour = Behaviour::of(program);
    car.vel = {f(-speed * std::sin(course)), f(speed * std::cos(course)), kZero};
    car.speed = f(backing ? -speed : speed);
    return car;
}

/// Over cars of every direction from walking pace to 460 km/h, forward and backing, aims of 1 m
/// to 1 km within a radian of the course, and yaw rates from far off the pursuit's rate to a
/// part in 2^24 of it, every program: wherever the host finds the car turning fast enough, the
/// console's rate asks no more turn; the console's rate lies within 2^-18 of the error scale the
/// bounds take of the exact one; and only rates near zero or the yaw rate are left to the console.
TEST(Pursuit, WhereTheHostFindsTheCarTurningFastEnoughTheConsolesRateAsksNoMore) {
    std::mt19937_64 random(53);
    std::uniform_real_distribution<double> turn(-3.2, 3.2);
    std::uniform_real_distribution<double> off_course(-1, 1);
    std::uniform_real_distribution<double> speed_of(0.5, 7);
    std::uniform_real_distribution<double> length_of(0, 10);
    std::uniform_int_distribution<int> nearness(1, 24);
    for (const Program program :
         {Program::ntsc_u, Program::ntsc_j, Program::vexlin1, Program::vexlin5}) {
        int settled = 0;
        int left = 0;
        for (int i = 0; i < 100000; ++i) {
            const double course = turn(random);
            Car car = moving(program, std::exp2(speed_of(random)), course, i % 4 == 0);
            const double towards = course + off_course(random);
            const double length = std::exp2(length_of(random));
            const F x = f(-length * std::sin(towards));
            const F y = f(length * std::cos(towards));
            const double rate = exact_rate(car, x, y);
            const double side = i % 3 == 0 ? -1 : 1;
            const double apart = i % 5 == 0 ? 2 * off_course(random) : std::exp2(-nearness(random));
            car.yaw_rate = f(rate * (1 + side * std::fabs(apart)));
            const F wanted = pursuit_yaw_rate(car, x, y);

            const double vx = ee::to_double(car.vel.x);
            const double vy = ee::to_double(car.vel.y);
            const double scale = 2 * (std::fabs(vx) + std::fabs(vy)) *
                                 (std::fabs(ee::to_double(x)) + std::fabs(ee::to_double(y))) /
                                 (length * length);
            ASSERT_LE(std::fabs(ee::to_double(wanted) - rate), scale * 0x1p-18) << i;
            if (!turns_fast_enough(car, x, y)) {
                const double yaw = ee::to_double(car.yaw_rate);
                const bool inside = rate * yaw > 0 && std::fabs(rate) < std::fabs(yaw);
                left += inside && std::fabs(rate) > scale * 0x1p-14 &&
                        std::fabs(yaw - rate) > scale * 0x1p-14;
                continue;
            }
            ++settled;
            ASSERT_FALSE(lagging(car, wanted))
                << "program " << static_cast<int>(program) << ", case " << i;
        }
        EXPECT_GT(settled, 30000) << static_cast<int>(program);
        EXPECT_EQ(left, 0) << "only a rate at an edge goes back to the console";
    }
}

TEST(Pursuit, TheConsoleTellsWhereTheHostsRateIsNotItsOwn) {
    const Car base = moving(Program::ntsc_u, 20, 0.3, false);
    const F x = f(-30 * std::sin(0.5));
    const F y = f(30 * std::cos(0.5));
    const auto turning = [&](Car car) {
        car.yaw_rate = f(2 * exact_rate(car, x, y));
        return car;
    };
    ASSERT_TRUE(turns_fast_enough(turning(base), x, y));
    Car backing = base;
    backing.speed = -base.speed;
    EXPECT_TRUE(turns_fast_enough(turning(backing), x, y)) << "backing up, the rate negated";
    backing.yaw_rate = turning(base).yaw_rate;
    EXPECT_FALSE(turns_fast_enough(backing, x, y)) << "backing up, turning the other way";

    Car cancelling = base;
    cancelling.vel.x = cancelling.vel.y = F(20);
    const struct {
        const char* what;
        Car car;
        F x, y;
    } cases[] = {
        {"below 5 km/h the course is the car's heading", moving(Program::ntsc_u, 1.3, 0.3, false),
         x, y},
        {"a velocity whose arc tangent's sum cancels", cancelling, x, y},
        {"a speed near the console's largest values", moving(Program::ntsc_u, 0x1p62, 0.3, false),
         x, y},
        {"an aim near the console's largest values", base, ee::bits(0x72000000), y},
        {"an aim within a metre", base, f(-0.5 * std::sin(0.5)), f(0.5 * std::cos(0.5))},
    };
    for (const auto& c : cases) {
        Car car = c.car;
        car.heading = f(2);
        car.yaw_rate = f(2 * exact_rate(car, c.x, c.y));
        EXPECT_FALSE(turns_fast_enough(car, c.x, c.y)) << c.what;
    }
}

/// From 5 km/h on, the pursuit starts from the car's course over the ground, whichever way it
/// points; below, from its heading. The speed is the console's length of the velocity.
TEST(Pursuit, FromFiveKmhTheCourseIsTheVelocitysOwn) {
    const F x = f(-30 * std::sin(0.5));
    const F y = f(30 * std::cos(0.5));
    const F five_kmh = kFiveKmh(Behaviour::of(Program::ntsc_u));
    for (const auto& [speed, own_course] :
         {std::pair{five_kmh, true}, {ee::bits(five_kmh.bits - 1), false}}) {
        const Velocity velocity = measured_as(speed);
        Car car = bench_car();
        car.vel = {velocity.sideways, velocity.forward, kZero};
        car.speed = speed;
        ASSERT_EQ(planar_length(car.vel.x, car.vel.y), speed);
        car.heading = kZero;
        const F along = pursuit_yaw_rate(car, x, y);
        car.heading = f(0.4);
        EXPECT_EQ(pursuit_yaw_rate(car, x, y) == along, own_course) << ee::to_host(speed);
    }
}

}  // namespace
}  // namespace trov::sim::exact
