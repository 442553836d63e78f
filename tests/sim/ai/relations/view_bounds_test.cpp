#include <gmock/gmock.h>

#include <cmath>
#include <random>

#include "sim/ai/relations/proximity.h"
#include "sim/ai/relations/view_bounds.h"
#include "sim/car/arithmetic.h"

namespace trov::sim::exact {
namespace {

F f(double value) {
    return ee::from_host(static_cast<float>(value));
}

/// A car at `x`, `y` heading `heading` (radians) and pitched by `pitch`, its axes as unit
/// vectors in console floats.
Car car_at(double x, double y, double heading, double pitch) {
    Car car;
    car.pos = {f(x), f(y), f(0.3 * pitch)};
    car.p.body_height = kOne;
    car.fwd = {f(-std::sin(heading) * std::cos(pitch)), f(std::cos(heading) * std::cos(pitch)),
               f(std::sin(pitch))};
    car.lat = {f(std::cos(heading)), f(std::sin(heading)), kZero};
    return car;
}

bool holds(const Bounded& bounds, F value) {
    const double exact = ee::to_double(value);
    return bounds.low <= exact && exact <= bounds.high;
}

/// Whether the host makes bounds of the pair's view from the cars' places, and each of the
/// console's four dot products lies within its own.
::testing::AssertionResult view_within_bounds(const Car& a, const Car& b, const PairView& view) {
    bool unsure = false;
    const std::optional<BoundedView> bounds = bounded_view(place_of(a), place_of(b), &unsure);
    if (!bounds) {
        return ::testing::AssertionFailure() << "no bounds";
    }
    const struct {
        const char* name;
        const Bounded& bounded;
        F value;
    } products[] = {{"ahead", bounds->ahead, view.ahead},
                    {"side", bounds->side, view.side},
                    {"back ahead", bounds->back_ahead, view.back_ahead},
                    {"back side", bounds->back_side, view.back_side}};
    for (const auto& product : products) {
        if (!holds(product.bounded, product.value)) {
            return ::testing::AssertionFailure() << product.name << " outside its bounds";
        }
    }
    return ::testing::AssertionSuccess();
}

/// Over pairs of every heading and pitch from a metre to a hundred apart, at places from the
/// origin to 4 km out: each of the console's four dot products of the view lies within the host's
/// bounds of it, whose margins are the rounding's times the axis's and the offset's sums of
/// magnitudes.
TEST(ViewBounds, TheConsolesViewLiesWithinTheHostsBoundsOfIt) {
    std::mt19937_64 random(53);
    std::uniform_real_distribution<double> turn(-3.2, 3.2);
    std::uniform_real_distribution<double> tilt(-0.2, 0.2);
    std::uniform_real_distribution<double> apart(0, 6.6);
    std::uniform_real_distribution<double> out(-4000, 4000);
    int seen = 0;
    for (int i = 0; i < 200000; ++i) {
        const double x = out(random);
        const double y = out(random);
        const double towards = turn(random);
        const double length = std::exp2(apart(random));
        const Car a = car_at(x, y, turn(random), tilt(random));
        const Car b = car_at(x - length * std::sin(towards), y + length * std::cos(towards),
                             turn(random), tilt(random));
        PairView view;
        if (!pair_view(a, b, view)) {
            continue;
        }
        ++seen;
        ASSERT_TRUE(view_within_bounds(a, b, view)) << i;
    }
    EXPECT_GT(seen, 150000);
}

/// The axis with each value scaled by 2^`power`, as the console holds it.
Vec3 scaled(const Vec3& axis, double power) {
    const double by = std::exp2(power);
    return {f(ee::to_double(axis.x) * by), f(ee::to_double(axis.y) * by),
            f(ee::to_double(axis.z) * by)};
}

/// The same over axes of any length, each from 2^-12 to 2^12 and the two of a car apart: each
/// dot product's margin is its own axis's sum of magnitudes times the offset's, whatever the
/// other axis's.
TEST(ViewBounds, TheConsolesViewLiesWithinTheBoundsForAxesOfAnyLength) {
    std::mt19937_64 random(59);
    std::uniform_real_distribution<double> turn(-3.2, 3.2);
    std::uniform_real_distribution<double> tilt(-0.2, 0.2);
    std::uniform_real_distribution<double> apart(0, 6.6);
    std::uniform_real_distribution<double> length(-12, 12);
    int seen = 0;
    for (int i = 0; i < 50000; ++i) {
        const double towards = turn(random);
        const double distance = std::exp2(apart(random));
        Car a = car_at(0, 0, turn(random), tilt(random));
        Car b = car_at(-distance * std::sin(towards), distance * std::cos(towards), turn(random),
                       tilt(random));
        for (Car* car : {&a, &b}) {
            car->fwd = scaled(car->fwd, length(random));
            car->lat = scaled(car->lat, length(random));
        }
        PairView view;
        if (!pair_view(a, b, view)) {
            continue;
        }
        ++seen;
        ASSERT_TRUE(view_within_bounds(a, b, view)) << i;
    }
    EXPECT_GT(seen, 40000);
}

// The console makes zero of a product below 2^-126, where the host keeps it: a forward axis of
// 2^-63 and an offset of 2^-64 along it give the host 2^-127 ahead and the console 0, which only
// the part of the margin that is there whatever the axis and the offset holds.
TEST(ViewBounds, TheConsolesViewLiesWithinTheBoundsWhereItFlushesAProductToZero) {
    Car a = car_at(0, 0, 0, 0);
    a.pos.z = kZero;
    a.fwd = {kZero, ee::bits(0x20000000), kZero};  // 2^-63
    Car b = a;
    b.pos.y = ee::bits(0x1F800000);  // 2^-64
    b.fwd = {kZero, kOne, kZero};
    PairView view;
    ASSERT_TRUE(pair_view(a, b, view));
    ASSERT_TRUE(ee::is_zero(view.ahead));
    EXPECT_TRUE(view_within_bounds(a, b, view));
    // The host's own value is not the console's: only the margin can hold it.
    bool unsure = false;
    const std::optional<BoundedView> bounds = bounded_view(place_of(a), place_of(b), &unsure);
    ASSERT_TRUE(bounds);
    EXPECT_GT(bounds->ahead.high + bounds->ahead.low, 0.0);
}

}  // namespace
}  // namespace trov::sim::exact
