// The pattern of a course's own grid: a slot half a lap or more ahead counted from a lap back, and
// rows side by side kept in the course's order, which says which column a made slot follows.

#include "sim/race/start/grid_pattern.h"

#include <gtest/gtest.h>

namespace trov::sim::exact {
namespace {

using ee::F;

Across road_between(F left, F right) {
    Across road;
    road.left = left;
    road.right = right;
    return road;
}

// Half of 1,500 m is exactly 750 m, as the multiplier gives it with the lap as its first operand.
TEST(GridPatterns, ASlotHalfALapAheadStaysAheadAndOneBeyondCountsFromALapBack) {
    struct Case {
        F distance;
        double made;
    };
    const Case cases[] = {
        {F(749), 741},
        {F(750), 742},
        {ee::bits(F(750).bits + 1), -758},
    };
    for (const Case& c : cases) {
        GridPattern pattern(F(1500));
        pattern.add(c.distance, ee::kZero, road_between(F(-6), F(6)));
        const std::optional<F> made = pattern.distance_of(1, F(8));
        ASSERT_TRUE(made) << ee::to_host(c.distance);
        EXPECT_NEAR(ee::to_host(*made), c.made, 1e-3) << ee::to_host(c.distance);
    }
}

// Two rows of two slots side by side, the left one first: the first slot made follows the left
// column and the next the right.
TEST(GridPatterns, SlotsSideBySideKeepTheCoursesOrder) {
    const Across road = road_between(F(-6), F(6));
    GridPattern pattern(F(1000));
    for (const auto& [distance, offset] : {std::pair{-10, -2}, {-10, 2}, {-20, -2}, {-20, 2}}) {
        pattern.add(F(distance), F(offset), road);
    }
    EXPECT_NEAR(ee::to_host(pattern.wanted_offset(4, road)), -2, 1e-4);
    EXPECT_NEAR(ee::to_host(pattern.wanted_offset(5, road)), 2, 1e-4);
}

}  // namespace
}  // namespace trov::sim::exact
