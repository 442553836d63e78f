// The bounds of what the query of a point finds on a triangle: a height and a light level within
// those of the triangle's corners, whichever way round they run, over a level triangle too, and
// the height of a triangle that covers no ground.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <utility>

#include "sim/course/course_query.h"
#include "sim/course/shades.h"
#include "tests/course/small_road.h"

namespace trov::sim::exact {
namespace {

using ee::F;

// On each corner of a triangle, whichever way round its corners run, the query of a point finds
// that corner's height and light level: the bounds that keep both within the corners' own take
// in all three corners.
TEST(CourseQuery, OnACornerTheHeightAndTheLightAreThatCornersOwn) {
    std::array<std::uint16_t, 3> order{0, 1, 3};
    do {
        course::RoadSegment segment = test::sloping_square(1);
        segment.triangles = {{order[0], order[1], order[2], 0x0301, 0x20}};
        segment.shades = {0x2000, 0x6000, 0, 0xE000};
        segment.measure();
        const CourseQuery query(test::reread(test::one_cell_road({segment})));
        for (const std::uint16_t corner : order) {
            const trov::Vec3& at = segment.vertices[corner];
            const Ground g = query.ground_at(ee::from_host(at.x), F(0), ee::from_host(at.z), -1);
            const F level = light_level(static_cast<std::uint16_t>(segment.shades[corner]));
            EXPECT_NEAR(to_host(g.height), at.y, 1e-5) << order[0] << order[1] << order[2];
            EXPECT_NEAR(to_host(g.attr_a), to_host(level), 1e-6)
                << order[0] << order[1] << order[2];
        }
    } while (std::ranges::next_permutation(order).found);
}

// Over a level triangle the query finds the level's own height and a level light its own level,
// to the bit, where the interpolation rounds a place off either way: above a negative height and
// below a positive one.
TEST(CourseQuery, OverALevelTriangleTheHeightAndTheLightAreTheLevelsOwn) {
    constexpr std::uint16_t kShade = 0x1235;
    for (const float height : {1.3f, -1.3f}) {
        course::RoadSegment segment = test::sloping_square(1);
        segment.vertices = {{0.3f, height, 0.7f}, {10.1f, height, 0.2f}, {0.6f, height, 9.9f}};
        segment.triangles = {{0, 1, 2, 0x0301, 0x20}};
        segment.shades = {kShade, kShade, kShade};
        segment.measure();
        const CourseQuery query(test::reread(test::one_cell_road({segment})));
        for (const auto& [x, z] : {std::pair{0.7f, 0.9f},
                                   {3.3f, 2.9f},
                                   {6.1f, 1.7f},
                                   {8.3f, 0.9f},
                                   {0.9f, 8.7f},
                                   {4.1f, 4.3f},
                                   {2.2f, 6.6f},
                                   {5.5f, 0.5f}}) {
            const Ground g = query.ground_at(ee::from_host(x), F(0), ee::from_host(z), -1);
            EXPECT_EQ(g.height.bits, ee::from_host(height).bits)
                << height << ": " << x << ", " << z;
            EXPECT_EQ(g.attr_a.bits, light_level(kShade).bits) << height << ": " << x << ", " << z;
        }
    }
}

// A triangle standing on edge covers no ground, and along its line the query finds the height of
// its lowest corner.
TEST(CourseQuery, OnATriangleStandingOnEdgeTheHeightIsItsLowestCorners) {
    course::RoadSegment segment = test::sloping_square(1);
    segment.vertices = {{0, 3, 5}, {10, 1, 5}, {4, 7, 5}};
    segment.triangles = {{0, 1, 2, 0x0301, 0x20}};
    segment.shades = {0, 0, 0};
    segment.measure();
    const CourseQuery query(test::reread(test::one_cell_road({segment})));
    const Ground g = query.ground_at(F(6), F(0), F(5), -1);
    EXPECT_EQ(g.miss, 0);
    EXPECT_EQ(g.height.bits, F(1).bits);
}

}  // namespace
}  // namespace trov::sim::exact
