#include <gmock/gmock.h>

#include <cmath>
#include <random>

#include "sim/ai/relations/reach.h"
#include "sim/car/arithmetic.h"

namespace trov::sim::exact {
namespace {

Car car_at(F x, F y, F z, F height = kOne) {
    Car car;
    car.pos = {x, y, z};
    car.p.body_height = height;
    return car;
}

F f(double value) {
    return ee::from_host(static_cast<float>(value));
}

Reach plain(const Car& a, const Car& b) {
    return plain_reach(place_of(a), place_of(b));
}

// Pairs a few units of the last place from each range's end, and a little farther, in every
// direction and at every scale of the course: wherever the host names a range, it is the
// console's.
TEST(Reach, TheHostsRangeIsTheConsolesWhereverItNamesOne) {
    std::mt19937 random(53);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::uniform_int_distribution<int> units(-64, 64);
    int named = 0, unknown = 0;
    for (const double end : {100.0, 50.0, 20.0, 6.0}) {
        for (int n = 0; n < 40000; ++n) {
            const double scale = std::ldexp(1.0, n % 13);
            const Car a = car_at(f(scale * unit(random)), f(scale * unit(random)), f(unit(random)),
                                 f(1 + unit(random)));
            double dx = unit(random), dy = unit(random), dz = 0.1 * unit(random);
            const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
            const double step = n % 3 ? 0x1p-19 : 0x1p-23;
            const double dist = end * (1 + units(random) * step);
            dx *= dist / length, dy *= dist / length, dz *= dist / length;
            Car b = car_at(f(to_host(a.pos.x) + dx), f(to_host(a.pos.y) + dy),
                           f(to_host(a.pos.z) + dz), f(1 + unit(random)));
            if (end == 6.0) {
                // A height near the limit of either car.
                const F roof = n % 2 ? a.p.body_height + F(5) : -(b.p.body_height + F(5));
                b.pos.z = f(to_host(a.pos.z) + to_host(roof) * (1 + units(random) * step));
            }
            const Reach host = plain(a, b);
            if (host == Reach::unknown) {
                ++unknown;
                continue;
            }
            ++named;
            ASSERT_EQ(host, exact_reach(a, b)) << n << " at " << end << " m";
        }
    }
    // Beyond the margin, which is a little wider than the console's rounding, the host names them.
    EXPECT_GT(named, unknown);
}

// Heights a few units of the last place from a roof or a floor, and well within both, for cars of
// every height, those whose roof lies at zero, a unit either side of it, below the ground or far
// above: wherever the host names a range, it is the console's.
TEST(Reach, AHeightByARoofOfAnyHeightIsTheConsoles) {
    constexpr std::uint32_t kHeights[] = {
        0x3F800000,  // 1
        0x40000000,  // 2
        0x00000000,  // +0
        0xC0A00000,  // -5: a roof of zero
        0xC0A00001,  // a unit below it
        0xC09FFFFF,  // a unit above it
        0xC1200000,  // -10
        0xC09FF000,  // -4.998
        0x49742400,  // 10^6
    };
    std::mt19937 random(59);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kHeights) - 1);
    std::uniform_int_distribution<int> units(-64, 64);
    int named = 0;
    for (int n = 0; n < 100000; ++n) {
        const Car a = car_at(f(40 * unit(random)), f(40 * unit(random)), f(unit(random)),
                             ee::bits(kHeights[pick(random)]));
        const Car b =
            car_at(f(to_host(a.pos.x) + 3 * unit(random)), f(to_host(a.pos.y) + 3 * unit(random)),
                   kZero, ee::bits(kHeights[pick(random)]));
        const F limit = n % 2 ? a.p.body_height + F(5) : -(b.p.body_height + F(5));
        const double near = to_host(limit) * (1 + units(random) * 0x1p-22);
        const double height = n % 3 ? near : to_host(limit) * (1 + unit(random)) / 2;
        Car above = b;
        above.pos.z = f(to_host(a.pos.z) + height);
        const Reach host = plain(a, above);
        if (host == Reach::unknown) {
            continue;
        }
        ++named;
        ASSERT_EQ(host, exact_reach(a, above)) << n;
    }
    EXPECT_GT(named, 30000);
}

// Each of these lies within the console's rounding of a range's end, on the side where the host's
// exact difference would put it wrongly.
TEST(Reach, AtARangesEndTheConsoleDecides) {
    const struct {
        Car a, b;
        Reach reach;
    } cases[] = {
        // 100 m ahead where the host's difference is a hair more.
        {car_at(kZero, ee::bits(0x3E99999A), kZero), car_at(kZero, ee::bits(0x42C8999B), kZero),
         Reach::far},
        // The same at 50 m, and 20 m exactly where the host's is a hair less: a zone, but no gap
        // watched.
        {car_at(kZero, ee::bits(0x3E99999A), kZero), car_at(kZero, ee::bits(0x42493334), kZero),
         Reach::coded},
        {car_at(kZero, ee::bits(0x3E99999A), kZero), car_at(kZero, ee::bits(0x41A26666), kZero),
         Reach::zoned},
        // 6 m above a car 1 m high, at the limit of its roof, where the host's is a hair more.
        {car_at(kZero, kZero, ee::bits(0x3E99999A)), car_at(kOne, kZero, ee::bits(0x40C9999A)),
         Reach::traffic},
        // Cars 5 m below the ground have a roof of zero, and a height between them below the
        // smallest value is zero to the console, which puts neither above the other.
        {car_at(kZero, kZero, ee::bits(0x00C00000), F(-5)),
         car_at(kZero, kZero, ee::bits(0x00800000), F(-5)), Reach::traffic},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(exact_reach(c.a, c.b), c.reach) << to_host(c.b.pos.y);
        const Reach host = plain(c.a, c.b);
        EXPECT_TRUE(host == Reach::unknown || host == c.reach) << to_host(c.b.pos.y);
    }
}

TEST(Reach, ValuesBeyondThePlainRangeGoToTheConsole) {
    const Car a = car_at(ee::bits(0x5F800000), kZero, kZero);  // 2^64
    const Car b = car_at(ee::bits(0x5F800000), F(10), kZero);
    EXPECT_EQ(plain(a, b), Reach::unknown);
    EXPECT_EQ(plain(car_at(kZero, kZero, kZero), car_at(kZero, F(10), kZero)), Reach::traffic);
}

// Each value a place's flags read, at the largest pattern below 2^60 and at 2^60, of either sign:
// only the flag that reads it falls, and only from 2^60 on.
TEST(Reach, EachFlagOfAPlaceFallsForAValueFromTwoToTheSixtyOn) {
    struct Flags {
        bool plain, axes_plain, moving_plain;
        bool operator==(const Flags&) const = default;
    };
    const auto flags = [](const Car& car) {
        const CarPlace place = place_of(car);
        return Flags{place.plain, place.axes_plain, place.moving_plain};
    };
    Car level = car_at(F(3), F(-4), F(5), F(2));
    level.fwd = {kOne, kZero, kZero};
    level.lat = {kZero, kMinusOne, kZero};
    level.vel = {F(30), F(-1), kZero};
    level.time_scale = kOne;
    ASSERT_EQ(flags(level), (Flags{true, true, true}));
    const struct {
        F* (*value)(Car&);
        Flags beyond;
    } values[] = {
        {[](Car& c) { return &c.pos.x; }, {false, true, true}},
        {[](Car& c) { return &c.pos.y; }, {false, true, true}},
        {[](Car& c) { return &c.pos.z; }, {false, true, true}},
        {[](Car& c) { return &c.p.body_height; }, {false, true, true}},
        {[](Car& c) { return &c.fwd.x; }, {true, false, true}},
        {[](Car& c) { return &c.fwd.y; }, {true, false, true}},
        {[](Car& c) { return &c.fwd.z; }, {true, false, true}},
        {[](Car& c) { return &c.lat.x; }, {true, false, true}},
        {[](Car& c) { return &c.lat.y; }, {true, false, true}},
        {[](Car& c) { return &c.lat.z; }, {true, false, true}},
        {[](Car& c) { return &c.time_scale; }, {true, true, false}},
        {[](Car& c) { return &c.vel.x; }, {true, true, false}},
        {[](Car& c) { return &c.vel.y; }, {true, true, false}},
        {[](Car& c) { return &c.vel.z; }, {true, true, false}},
    };
    for (std::size_t k = 0; k < std::size(values); ++k) {
        for (const std::uint32_t sign : {0u, ee::kSignBit}) {
            Car car = level;
            *values[k].value(car) = ee::bits(sign | 0x5D7FFFFF);
            EXPECT_EQ(flags(car), (Flags{true, true, true})) << k << " " << sign;
            *values[k].value(car) = ee::bits(sign | 0x5D800000);
            EXPECT_EQ(flags(car), values[k].beyond) << k << " " << sign;
        }
    }
}

}  // namespace
}  // namespace trov::sim::exact
