// A point on a road triangle's edge or corner is outside it; one a unit inside is in.

#include <gtest/gtest.h>

#include <cmath>

#include "sim/course/tri_test.h"

namespace trov::sim::exact {
namespace {

// A right triangle whose legs of 4 m run along x and z from the origin, so that the weights of
// its corners are exact quarters of the coordinates.
TEST(TriTest, APointOnAnEdgeOrACornerIsOutsideAndOneAUnitInsideIsIn) {
    const TriTest triangle(from_host(trov::Vec3{0, 0, 0}), from_host(trov::Vec3{4, 1, 0}),
                           from_host(trov::Vec3{0, 2, 4}));
    const float tiny = std::ldexp(1.0f, -20);
    struct Case {
        float x, z;
        bool inside;
    };
    const Case cases[] = {
        {1, 0, false}, {1, tiny, true},          // on the edge along x, and above it
        {0, 1, false}, {tiny, 1, true},          // on the edge along z, and beside it
        {2, 2, false}, {2 - 2 * tiny, 2, true},  // on the far edge, and short of it
        {0, 0, false}, {4, 0, false},            // corners
        {1, 1, true},  {-tiny, 1, false},       {1, -tiny, false}, {2 + 2 * tiny, 2, false},
    };
    for (const Case& c : cases) {
        const auto hit = triangle.hit(ee::from_host(c.x), ee::from_host(c.z));
        EXPECT_EQ(hit.has_value(), c.inside) << c.x << ", " << c.z;
    }
}

}  // namespace
}  // namespace trov::sim::exact
