#include "sim/ai/pedals/braking_distance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "sim/ai/pedals/braking.h"
#include "sim/car/arithmetic.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::sim::exact {
namespace {

constexpr Program kPrograms[] = {Program::ntsc_u, Program::ntsc_j, Program::vexlin1,
                                 Program::vexlin5};

/// The need the console's own distance and length give, as the approach compares them; nothing
/// where the car eases off before the point.
std::optional<BrakingNeed> consoles_need(const Car& car, const AiPoint& ahead, F to_speed, F x,
                                         F y) {
    const F needed = ai_braking_distance(car, ahead, to_speed);
    const F left = planar_length(x - car.pos.x, y - car.pos.y);
    if (needed >= left) {
        return BrakingNeed::brake;
    }
    const F lift = car.ai.brake_factor > kOne ? needed * (car.ai.brake_factor - kOne) : kZero;
    const F spare = left - needed;
    if (spare < lift) {
        return std::nullopt;
    }
    return spare < lift + F(50) ? BrakingNeed::near : BrakingNeed::clear;
}

/// A car of random build, grip, wear and driver heading for a point of a random stretch.
struct Approach {
    Car car = bench_car();
    AiPoint ahead;
    F to_speed;
};

Approach random_approach(std::mt19937_64& random, Program program) {
    std::uniform_real_distribution<double> unit(0, 1);
    const auto between = [&](double low, double high) { return low + (high - low) * unit(random); };
    Approach a;
    Car& car = a.car;
    car.behaviour = Behaviour::of(program);
    car.p.weight = f(between(600, 2500));
    car.p.width[0] = f(between(0.15, 0.4));
    car.p.brake_coef = f(between(0.005, 0.1));
    car.p.cam_offset[0] = f(between(0.8, 1.2));
    TireRecord& tyre = car.p.tire[0];
    tyre.mu.fill(f(between(0.5, 1.3)));
    tyre.brake_peak = f(between(0.5, 2));
    double load = between(1000, 3000);
    for (std::size_t i = 0; i < tyre.load_curve.x.size(); ++i) {
        tyre.load_curve.x[i] = f(load);
        tyre.load_curve.y[i] = f(between(0.6, 1.6));
        load += between(100, 3000);
    }
    tyre.load_curve.n = static_cast<std::int16_t>(1 + random() % 4);
    for (Wheel& w : car.w) {
        w.wear_grip = f(between(0.3, 1.1));
    }
    car.x535 = random() % 8 == 0 ? kCarInPitLane : 0;
    car.ai.brake_factor = f(between(0.6, 1.6));
    car.ai.cooldown = random() % 2;
    car.ai.contact = random() % 3 == 0 ? f(between(0, 2)) : kZero;
    car.speed = f(between(0.5, 90));
    car.pos = {f(between(-3000, 3000)), f(between(-3000, 3000)), kZero};
    a.to_speed = random() % 6 == 0 ? kZero : f(between(0, ee::to_double(car.speed)));
    a.ahead.slope = f(between(-0.6, 0.6));
    a.ahead.flags[0] = static_cast<std::uint8_t>(random());
    return a;
}

/// Over cars of random build, tyres, wear, traffic and driver, every program, heading for points
/// from on the car to well beyond their braking distance, and for points a few units of the last
/// place from each edge the console compares: wherever the host settles the need, the console's
/// distance and length give the same; the host settles nearly every point away from the edges; and
/// a car that eases off before the point is always left to the console.
TEST(BrakingNeed, WhereTheHostSettlesItTheConsolesDistanceGivesTheSame) {
    std::mt19937_64 random(53);
    std::uniform_real_distribution<double> unit(0, 1);
    for (const Program program : kPrograms) {
        int settled = 0;
        int settles = 0;
        int edges_settled = 0;
        int eased = 0;
        for (int i = 0; i < 40000; ++i) {
            const Approach a = random_approach(random, program);
            const Car& car = a.car;
            const double needed = ee::to_double(ai_braking_distance(car, a.ahead, a.to_speed));
            const double lift = std::max(0.0, needed * (ee::to_double(car.ai.brake_factor) - 1));
            const bool at_edge = i % 2 == 1;
            double left = unit(random) * 2 * (needed + lift + 50);
            if (at_edge) {
                const double edges[] = {needed, needed + lift, needed + lift + 50};
                const double edge = edges[random() % 3];
                left = edge * (1 + std::ldexp(unit(random) - 0.5, -18));
            }
            const double heading = unit(random) * 6.3;
            const F x = f(ee::to_double(car.pos.x) - left * std::sin(heading));
            const F y = f(ee::to_double(car.pos.y) + left * std::cos(heading));
            const std::optional<BrakingNeed> console =
                consoles_need(car, a.ahead, a.to_speed, x, y);
            const std::optional<BrakingNeed> host =
                plain_braking_need(car, a.ahead, a.to_speed, x, y);
            eased += !console;
            settles += !at_edge && console;
            if (host) {
                ASSERT_TRUE(console) << "an easing car settled, case " << i;
                ASSERT_EQ(*host, *console) << "case " << i;
                (at_edge ? edges_settled : settled) += 1;
            }
        }
        EXPECT_GT(settled, settles * 0.99) << int(program);
        EXPECT_LT(edges_settled, 4000) << int(program);
        EXPECT_GT(eased, 1000) << int(program);
    }
}

/// Over values drawn across the whole range the bounds take and a little beyond, each a power of
/// two from 2^-22 to 2^23 times a random mantissa, with curves as steep as their tests let through:
/// wherever the host settles the need, the console's distance and length give the same.
TEST(BrakingNeed, AcrossTheWholeRangeTheBoundsTakeTheHostsNeedIsTheConsoles) {
    std::mt19937_64 random(97);
    std::uniform_real_distribution<double> unit(0, 1);
    const auto wide = [&] { return f(std::ldexp(1 + unit(random), -22 + int(random() % 45))); };
    int settled = 0;
    for (const Program program : kPrograms) {
        for (int i = 0; i < 20000; ++i) {
            Approach a = random_approach(random, program);
            Car& car = a.car;
            for (F* value : {&car.p.weight, &car.p.width[0], &car.p.brake_coef,
                             &car.p.cam_offset[0], &car.p.tire[0].brake_peak, &car.w[0].wear_grip,
                             &car.w[1].wear_grip, &car.ai.brake_factor, &car.speed}) {
                if (random() % 3 == 0) {
                    *value = wide();
                }
            }
            TireRecord& tyre = car.p.tire[0];
            if (random() % 2 == 0) {
                tyre.mu.fill(wide());
                F x = wide();
                for (std::size_t k = 0; k < tyre.load_curve.x.size(); ++k) {
                    tyre.load_curve.x[k] = x;
                    tyre.load_curve.y[k] = wide();
                    x = x + wide();
                }
            }
            a.to_speed = f(ee::to_double(car.speed) * unit(random));
            const double needed = ee::to_double(ai_braking_distance(car, a.ahead, a.to_speed));
            const double left = std::fabs(needed) * 4 * unit(random) + 100 * unit(random);
            const F x = f(ee::to_double(car.pos.x) + left * 0.6);
            const F y = f(ee::to_double(car.pos.y) - left * 0.8);
            const std::optional<BrakingNeed> host =
                plain_braking_need(car, a.ahead, a.to_speed, x, y);
            if (host) {
                const std::optional<BrakingNeed> console =
                    consoles_need(car, a.ahead, a.to_speed, x, y);
                ASSERT_TRUE(console) << "an easing car settled, case " << i;
                ASSERT_EQ(*host, *console) << "case " << i;
                ++settled;
            }
        }
    }
    EXPECT_GT(settled, 20000);
}

/// The premises of the host's bounds: the console's sine of a slope below 2 lies within 2^-21 of
/// the exact sine, and a stretch's factor within 2^-22 of its exact value, for every percent and
/// program.
TEST(BrakingNeed, TheConsolesSineAndStretchFactorLieWithinTheBoundsTaken) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> angle(-2, 2);
    for (int i = 0; i < 200000; ++i) {
        const F slope = f(angle(random));
        ASSERT_LE(std::fabs(ee::to_double(ee::sin(slope)) - std::sin(ee::to_double(slope))),
                  0x1p-21)
            << ee::to_double(slope);
    }
    for (const Program program : kPrograms) {
        for (int percent = -128; percent < 128; ++percent) {
            const double exact = std::max(1 + percent * 0.01, 0.1);
            const double console =
                ee::to_double(ai_braking_factor(Behaviour::of(program), percent));
            ASSERT_LE(std::fabs(console - exact), exact * 0x1p-22) << percent;
        }
    }
}

/// Values the bounds do not cover go to the console: a car at a standstill, a grip of zero, a
/// slope beyond 2, a target speed not below the car's, a point on the car, and a driver's factor
/// below zero whose distance the traffic's metres may cancel.
TEST(BrakingNeed, TheConsoleTellsWhereTheValuesLieOutsideTheBoundsRange) {
    std::mt19937_64 random(11);
    Approach a = random_approach(random, Program::ntsc_u);
    const F x = a.car.pos.x;
    const F y = a.car.pos.y + F(500);
    a.car.ai.brake_factor = kOne;
    a.to_speed = f(10);
    a.car.speed = f(30);
    ASSERT_TRUE(plain_braking_need(a.car, a.ahead, a.to_speed, x, y));

    const auto unsettled = [&](auto&& change) {
        Approach changed = a;
        change(changed);
        return !plain_braking_need(changed.car, changed.ahead, changed.to_speed, x, y);
    };
    EXPECT_TRUE(unsettled([](Approach& c) { c.car.speed = kZero; }));
    EXPECT_TRUE(unsettled([](Approach& c) { c.car.p.tire[0].mu.fill(kZero); }));
    EXPECT_TRUE(unsettled([](Approach& c) { c.ahead.slope = f(2.5); }));
    EXPECT_TRUE(unsettled([](Approach& c) { c.to_speed = c.car.speed; }));
    EXPECT_TRUE(unsettled([&](Approach& c) { c.car.pos.y = y; }));
    EXPECT_TRUE(unsettled([](Approach& c) {
        c.car.ai.brake_factor = f(-0.5);
        c.car.ai.cooldown = 0;
        c.car.ai.contact = kOne;
    }));
}

/// The bounds take the sums of the distance's values to be of one sign. Front tyres' grips of 1 and
/// of just below -1 sum to 2^-24, but the console's adder drops the smaller's last bit as it lines
/// the two up and gives twice that: its distance is half the host's, and a point between the two
/// is beyond the console's distance by half of it. Such values, and any negative one, go to the
/// console.
TEST(BrakingNeed, ValuesOfOppositeSignsGoToTheConsole) {
    std::mt19937_64 random(11);
    Approach a = random_approach(random, Program::ntsc_u);
    Car& car = a.car;
    car.x535 = 0;
    car.ai.brake_factor = kOne;
    car.ai.contact = kZero;
    car.speed = f(30);
    a.to_speed = f(10);
    car.w[0].wear_grip = kOne;
    car.w[1].wear_grip = ee::bits(0xBF7FFFFF);
    const double needed = ee::to_double(ai_braking_distance(car, a.ahead, a.to_speed));
    const F x = f(ee::to_double(car.pos.x) + needed * 1.5);
    const F y = car.pos.y;
    EXPECT_EQ(consoles_need(car, a.ahead, a.to_speed, x, y), BrakingNeed::clear);
    EXPECT_FALSE(plain_braking_need(car, a.ahead, a.to_speed, x, y));

    Car braking = car;
    braking.w[1].wear_grip = kOne;
    braking.p.brake_coef = -braking.p.brake_coef;
    EXPECT_FALSE(plain_braking_need(braking, a.ahead, a.to_speed, x, y));
}

}  // namespace
}  // namespace trov::sim::exact
