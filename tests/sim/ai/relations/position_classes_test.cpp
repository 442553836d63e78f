#include "sim/ai/relations/position_classes.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

#include "tests/sim/ai/relations/car_along_y.h"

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

/// The pattern one unit farther from zero than `value`.
F farther(F value) {
    return ee::bits(value.bits + 1);
}

/// A value's bounds of no width, as `proximity` pins a console value.
Bounded pinned(F value, bool& unsure) {
    return {ee::to_host(value), ee::to_host(value), &unsure};
}

// The console's classes exactly on each edge of two 4 by 2 m cars and a unit beyond it, and the
// same from the console's value pinned as bounds of no width, which every comparison settles, with
// the edges taken in order and not.
TEST(PositionClasses, EachEdgeBelongsToItsClassOnTheConsoleAndPinned) {
    const PairShape shape = pair_shape(car_at(0, 0), car_at(0, 10));
    HostShape cascade = host_shape(shape);
    cascade.ordered = false;
    const struct {
        F value;
        int lengthwise, sideways;
    } cases[] = {
        {F(16), kJustAhead, 7},   {farther(F(16)), kFarAhead, 7},
        {F(4), kNoseAhead, 6},    {farther(F(4)), kJustAhead, 6},
        {kZero, kNoseBehind, 4},  {ee::bits(0x00800000), kNoseAhead, 4},
        {F(-4), kNoseBehind, 2},  {farther(F(-4)), kJustBehind, 2},
        {F(-16), kJustBehind, 1}, {farther(F(-16)), kFarBehind, 1},
        {F(8), kJustAhead, 6},    {farther(F(8)), kJustAhead, 7},
        {F(2), kNoseAhead, 5},    {farther(F(2)), kNoseAhead, 6},
        {F(1), kNoseAhead, 4},    {farther(F(1)), kNoseAhead, 5},
        {F(-1), kNoseBehind, 4},  {farther(F(-1)), kNoseBehind, 3},
        {F(-2), kNoseBehind, 3},  {farther(F(-2)), kNoseBehind, 2},
        {F(-8), kJustBehind, 2},  {farther(F(-8)), kJustBehind, 1},
    };
    for (const auto& c : cases) {
        const int code = c.sideways << 4 | c.lengthwise;
        EXPECT_EQ(position_code(c.value, c.value, shape), code) << to_host(c.value);
        for (const HostShape& taken : {host_shape(shape), cascade}) {
            bool unsure = false;
            const Bounded value = pinned(c.value, unsure);
            EXPECT_EQ(code_of(value, value, taken), code) << to_host(c.value);
            EXPECT_FALSE(unsure) << to_host(c.value);
        }
    }
}

// The zone's cells exactly on the edges of the rows ahead and behind and of the middle cells, and
// a unit beyond them; a car exactly level or exactly in line is on neither side.
TEST(PositionClasses, EachEdgeOfTheZoneBelongsToItsCellOnTheConsoleAndPinned) {
    const PairShape shape = pair_shape(car_at(0, 0), car_at(0, 10));
    HostShape cascade = host_shape(shape);
    cascade.ordered = false;
    using Cells = std::array<std::uint8_t, 8>;
    const struct {
        F ahead, side;
        Cells cells;
    } cases[] = {
        {farther(F(4)), farther(F(-2)), {0, 2, 0, 0, 0, 0, 0, 0}},
        {farther(F(4)), F(-2), {2, 1, 0, 0, 0, 0, 0, 0}},
        {farther(F(4)), kZero, {2, 1, 0, 0, 0, 0, 0, 0}},
        {farther(F(4)), F(2), {2, 0, 1, 0, 0, 0, 0, 0}},
        {farther(F(4)), farther(F(2)), {0, 0, 2, 0, 0, 0, 0, 0}},
        {F(4), F(1), {0, 0, 1, 0, 2, 0, 0, 0}},
        {kZero, F(-1), {0, 0, 0, 2, 0, 1, 0, 0}},
        {F(-4), kZero, {0, 0, 0, 0, 2, 0, 1, 0}},
        {farther(F(-4)), F(-1), {0, 0, 0, 0, 0, 1, 0, 2}},
        {farther(F(-4)), farther(F(-2)), {0, 0, 0, 0, 0, 2, 0, 0}},
    };
    for (const auto& c : cases) {
        Car car = car_at(0, 0);
        zone_cells(car, c.ahead, c.side, shape);
        EXPECT_EQ(car.ai.zone, c.cells) << to_host(c.ahead) << ", " << to_host(c.side);
        for (const HostShape& taken : {host_shape(shape), cascade}) {
            bool unsure = false;
            Zone zone{};
            mark_zone(zone, pinned(c.ahead, unsure), pinned(c.side, unsure), taken);
            EXPECT_EQ(zone, c.cells) << to_host(c.ahead) << ", " << to_host(c.side);
            EXPECT_FALSE(unsure) << to_host(c.ahead) << ", " << to_host(c.side);
        }
    }
}

}  // namespace
}  // namespace trov::sim::exact
