#include "sim/ai/relations/position_classes.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

namespace trov::sim::exact {
namespace {

using namespace pair_classes;

/// Sizes of a build: the sample's, zeros of both signs, a console zero with a fraction, negative
/// ones that put the edges out of order, and a huge one.
constexpr std::array<std::uint32_t, 9> kSizes{
    0x3F800000,  // 1
    0x40000000,  // 2
    0x3FC00000,  // 1.5
    0x00000000,  // +0
    0x80000000,  // -0
    0x00400000,  // a zero exponent with a fraction
    0xBF000000,  // -0.5
    0xC0400000,  // -3
    0x72000000,  // 2^101
};

Car build(std::mt19937& random) {
    std::uniform_int_distribution<std::size_t> pick(0, kSizes.size() - 1);
    Car car;
    car.p.body_front = ee::bits(kSizes[pick(random)]);
    car.p.body_rear = ee::bits(kSizes[pick(random)]);
    car.p.body_width = ee::bits(kSizes[pick(random)]);
    return car;
}

// Bounds a hair from every edge of the two classes, some of no width, some straddling an edge, of
// shapes whose edges are in order and of shapes whose edges are not, each also taken as not in
// order: the estimate is marked where the classes of the two bounds differ, and elsewhere the
// class is theirs. (A marked estimate's class means nothing: its maker asks the console.)
TEST(PositionClasses, TheClassOfBoundsIsTheClassOfBothBoundsWhereTheyAgree) {
    std::mt19937 random(37);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::uniform_real_distribution<double> scale(2, 40);
    std::uniform_int_distribution<int> kind(0, 3);
    int ordered = 0;
    int unordered = 0;
    int marked = 0;
    for (int i = 0; i < 4000; ++i) {
        const Car car = build(random);
        const Car other = build(random);
        const HostShape shape = host_shape(pair_shape(car, other));
        (shape.ordered ? ordered : unordered) += 1;
        HostShape cascade = shape;
        cascade.ordered = false;
        const std::array<double, 11> edges{shape.front_gap,
                                           shape.far_ahead,
                                           shape.behind,
                                           shape.far_behind,
                                           shape.half_width,
                                           shape.far_left,
                                           shape.left,
                                           shape.near_left,
                                           shape.near_right,
                                           shape.far_right,
                                           0};
        for (const double edge : edges) {
            for (int k = 0; k < 8; ++k) {
                const double spread = (std::abs(edge) + 1) * std::ldexp(1, -scale(random));
                const double middle = kind(random) == 0 ? edge : edge + spread * unit(random);
                const double width = kind(random) == 0 ? 0 : spread * std::abs(unit(random));
                const double low = middle - width;
                const double high = middle + width;
                const Lengthwise along = lengthwise_class(low, shape);
                const int across = sideways_class(low, shape);
                const bool along_open = along != lengthwise_class(high, shape);
                const bool across_open = across != sideways_class(high, shape);
                for (const HostShape& taken : {shape, cascade}) {
                    bool unsure = false;
                    const Bounded value{low, high, &unsure};
                    const Lengthwise along_taken = lengthwise_class(value, taken);
                    ASSERT_EQ(unsure, along_open) << i;
                    ASSERT_TRUE(unsure || along_taken == along) << i;
                    unsure = false;
                    const int across_taken = sideways_class(value, taken);
                    ASSERT_EQ(unsure, across_open) << i;
                    ASSERT_TRUE(unsure || across_taken == across) << i;
                    marked += unsure;
                }
            }
        }
    }
    EXPECT_GT(ordered, 1000);
    EXPECT_GT(unordered, 1000);
    EXPECT_GT(marked, 10000);
}

}  // namespace
}  // namespace trov::sim::exact
