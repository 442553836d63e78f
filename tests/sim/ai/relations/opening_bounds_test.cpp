#include <gmock/gmock.h>

#include "sim/ai/relations/view_bounds.h"
#include "sim/car/arithmetic.h"
#include "sim/car/axes.h"

namespace trov::sim::exact {
namespace {

/// A car at rest at the origin unless its forward axis, its velocity and its time scale say
/// otherwise.
Car moving_car(const Vec3& fwd, const Vec3& vel, F time_scale) {
    Car car;
    car.pos = {kZero, kZero, kZero};
    car.p.body_height = kOne;
    car.fwd = fwd;
    car.lat = {kOne, kZero, kZero};
    car.vel = vel;
    car.time_scale = time_scale;
    return car;
}

/// The console's opening speed, as the proximity makes it: the dot product of the first car's
/// forward axis with the second's scaled velocity less its own.
F console_opening(const Car& a, const Car& b) {
    const Vec3 relative{b.time_scale * b.vel.x - a.time_scale * a.vel.x,
                        b.time_scale * b.vel.y - a.time_scale * a.vel.y,
                        b.time_scale * b.vel.z - a.time_scale * a.vel.z};
    return summed_dot(a.fwd, relative);
}

// The console makes zero of every product and difference below 2^-126, where the host keeps the
// exact value: the bounds must hold the console's zero however far the host's value lies from it,
// which the part of the margin that grows with the axis's values covers for an axis of any value
// the host takes (below 2^60).
TEST(OpeningBounds, TheConsolesOpeningSpeedLiesWithinTheBoundsWhereItFlushesAValueToZero) {
    const F at_rest = kZero;
    const struct {
        const char* what;
        Car a, b;
    } cases[] = {
        // A unit axis, as every car of a race has, and a velocity times its time scale of 2^-130.
        {"a unit axis, a product flushed",
         moving_car({kZero, kOne, kZero}, {kZero, ee::bits(0x0D800000), kZero},  // 2^-100
                    ee::bits(0x30800000)),                                       // 2^-30
         moving_car({kZero, kOne, kZero}, {at_rest, at_rest, at_rest}, kOne)},
        // The same product along an axis of 2^40: the host's value is -2^-90, the console's 0.
        {"an axis of 2^40, a product flushed",
         moving_car({ee::bits(0x53800000), kZero, kZero}, {ee::bits(0x0D800000), kZero, kZero},
                    ee::bits(0x30800000)),
         moving_car({kZero, kOne, kZero}, {at_rest, at_rest, at_rest}, kOne)},
        // Two velocities of 1.25 x 2^-125 and 2^-125, whose difference the console flushes, along
        // an axis of 2^50: the host's value is -2^-77.
        {"an axis of 2^50, a difference flushed",
         moving_car({ee::bits(0x58800000), kZero, kZero}, {ee::bits(0x01200000), kZero, kZero},
                    kOne),
         moving_car({kZero, kOne, kZero}, {ee::bits(0x01000000), kZero, kZero}, kOne)},
    };
    for (const auto& c : cases) {
        const F console = console_opening(c.a, c.b);
        ASSERT_TRUE(ee::is_zero(console)) << c.what;
        bool unsure = false;
        const Bounded bounds = bounded_opening(place_of(c.a), place_of(c.b), &unsure);
        EXPECT_FALSE(unsure) << c.what;
        EXPECT_LE(bounds.low, 0.0) << c.what;
        EXPECT_GE(bounds.high, 0.0) << c.what;
        // The host's own value is not the console's: only the margin can hold it.
        EXPECT_NE(bounds.low + bounds.high, 0.0) << c.what;
    }
}

}  // namespace
}  // namespace trov::sim::exact
