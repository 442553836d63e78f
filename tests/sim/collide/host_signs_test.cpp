#include "sim/collide/host_signs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace trov::sim::collide::exact {
namespace {

using ee::from_host;

F console(double value) {
    return from_host(static_cast<float>(value));
}

/// Distances a few parts in a million or less from zero, where chopping decides, and plainly
/// away from it, on points up to a few kilometres out.
struct NearZero {
    std::mt19937 random;
    std::uniform_real_distribution<double> place{-3000, 3000};
    std::uniform_real_distribution<double> unit{-1, 1};
    std::uniform_real_distribution<double> scale{0, 30};

    explicit NearZero(unsigned seed) : random(seed) {}

    double coordinate() { return place(random); }
    double turn() { return unit(random) * 3.1416; }
    /// A share of `size` from about 2^-30 of it up to all of it, of either sign.
    double nudge(double size) { return size * unit(random) * std::ldexp(1, -scale(random)); }
};

/// How often a test found a point plainly outside an edge and how often plainly inside.
struct SideCounts {
    int outside = 0;
    int inside = 0;
};

/// The edge whose normal points at `angle`, `d` along it from the origin.
Edge edge_at(double angle, F d) {
    return Edge{.nx = console(std::cos(angle)), .ny = console(std::sin(angle)), .d = d};
}

/// Asserts that the host puts the point `p` plainly outside or inside `edge` only where the
/// console's `distance` has that sign, and counts each.
template <typename Point>
void check_sides(const Point& p, const Edge& edge, F distance, int i, SideCounts& counts) {
    if (plainly_outside(p, host_edge(edge))) {
        ++counts.outside;
        ASSERT_TRUE(distance > kZero) << i;
    }
    if (plainly_inside(p, host_edge(edge))) {
        ++counts.inside;
        ASSERT_TRUE(distance < kZero) << i;
    }
}

TEST(HostSigns, AnEdgeDistanceIsSureOnlyWhereTheConsolesHasThatSign) {
    NearZero near(3);
    SideCounts counts;
    for (int i = 0; i < 300000; ++i) {
        const double angle = near.turn();
        const Edge edge = edge_at(angle, console(near.coordinate()));
        const double along = near.coordinate();
        const double off = -ee::to_double(edge.d) + near.nudge(3000);
        const Vec2 p{console(off * std::cos(angle) - along * std::sin(angle)),
                     console(off * std::sin(angle) + along * std::cos(angle))};
        const F distance = dot(p, Vec2{edge.nx, edge.ny}) + edge.d;
        ASSERT_NO_FATAL_FAILURE(check_sides(host_point(p), edge, distance, i, counts));
    }
    EXPECT_GT(counts.outside, 50000);
    EXPECT_GT(counts.inside, 50000);
}

TEST(HostSigns, ACrossProductIsSureOnlyWhereTheConsolesIsBelowZero) {
    NearZero near(5);
    int right = 0;
    int left_to_the_console = 0;
    for (int i = 0; i < 300000; ++i) {
        const double fx = near.coordinate();
        const double fy = near.coordinate();
        const double angle = near.turn();
        const double length = std::fabs(near.nudge(20)) + 0x1p-10;
        const double along = near.nudge(40);
        const double off = near.nudge(40);
        const Vec2 from{console(fx), console(fy)};
        const Vec2 to{console(fx + length * std::cos(angle)),
                      console(fy + length * std::sin(angle))};
        const Vec2 q{console(fx + along * std::cos(angle) - off * std::sin(angle)),
                     console(fy + along * std::sin(angle) + off * std::cos(angle))};
        const bool console_right = cross(to - from, q - from) < kZero;
        if (plainly_right_of(host_point(from), host_point(to), host_point(q))) {
            ++right;
            ASSERT_TRUE(console_right) << i;
        } else if (console_right) {
            ++left_to_the_console;
        }
    }
    EXPECT_GT(right, 100000);
    EXPECT_GT(left_to_the_console, 0);
}

/// A point near (x, y), placed from another body's frame by a rotation and an offset of up to a
/// few kilometres, so that the placement's terms may be far larger than the point; or, not
/// `from_afar`, by an offset near the point itself, so that the offset is most of it.
struct Placed {
    Rotation rotation;
    Vec2 origin;
    Vec2 local;
    Vec2 at;  ///< where the console places it

    Placed(NearZero& near, double x, double y, bool from_afar = true) {
        rotation = Rotation::of(console(near.turn()));
        origin = from_afar ? Vec2{console(near.coordinate()), console(near.coordinate())}
                           : Vec2{console(x + near.nudge(8)), console(y + near.nudge(8))};
        const double c = ee::to_host(rotation.c);
        const double s = ee::to_host(rotation.s);
        const double dx = x - ee::to_host(origin.x);
        const double dy = y - ee::to_host(origin.y);
        local = {console(c * dx + s * dy), console(c * dy - s * dx)};
        at = rotation.apply(local) + origin;
    }

    HostEstimate estimate() const {
        return HostPlacement(rotation, origin).place(host_point(local));
    }
};

TEST(HostSigns, APlacedPointLiesWithinItsEstimatesSpread) {
    NearZero near(7);
    for (int i = 0; i < 300000; ++i) {
        const Placed p = i % 2 == 0 ? Placed(near, near.nudge(8), near.nudge(8))
                                    : Placed(near, near.coordinate(), near.coordinate(), false);
        const HostEstimate e = p.estimate();
        ASSERT_TRUE(e.plain);
        ASSERT_LE(std::fabs(ee::to_host(p.at.x) - e.x), e.spread_x) << i;
        ASSERT_LE(std::fabs(ee::to_host(p.at.y) - e.y), e.spread_y) << i;
    }
}

TEST(HostSigns, AnEstimatedEdgeDistanceIsSureOnlyWhereTheConsolesHasThatSign) {
    NearZero near(9);
    SideCounts counts;
    for (int i = 0; i < 300000; ++i) {
        const double angle = near.turn();
        const Edge edge = edge_at(angle, console(near.nudge(4)));
        const double along = near.nudge(4);
        const double off = -ee::to_double(edge.d) + near.nudge(4);
        const Placed p(near, off * std::cos(angle) - along * std::sin(angle),
                       off * std::sin(angle) + along * std::cos(angle));
        const F distance = dot(p.at, Vec2{edge.nx, edge.ny}) + edge.d;
        ASSERT_NO_FATAL_FAILURE(check_sides(p.estimate(), edge, distance, i, counts));
    }
    EXPECT_GT(counts.outside, 25000);
    EXPECT_GT(counts.inside, 25000);
}

// Products beyond the largest value saturate in the console, so its sum of two of opposite signs
// is zero where the host's is far from it.
TEST(HostSigns, ValuesOutOfRangeAreLeftToTheConsole) {
    const F big = ee::bits(0x5D000000);        // 2^59, the most a test takes
    const F huge = ee::bits(0x63000000);       // 2^71
    const F half_huge = ee::bits(0xE2800000);  // -2^70
    const Edge edge{.nx = big, .ny = big, .d = kZero};
    const Vec2 far{huge, half_huge};
    EXPECT_FALSE(dot(far, Vec2{edge.nx, edge.ny}) + edge.d > kZero);
    EXPECT_FALSE(plainly_outside(host_point(far), host_edge(edge)));
    const Vec2 far_below{half_huge, huge};
    EXPECT_FALSE(dot(far_below, Vec2{edge.nx, edge.ny}) + edge.d < kZero);
    EXPECT_FALSE(plainly_inside(host_point(far_below), host_edge(edge)));

    const Vec2 origin{kZero, kZero};
    const Vec2 ahead{big, big};
    const Vec2 right{huge, -half_huge};
    EXPECT_FALSE(cross(ahead - origin, right - origin) < kZero);
    EXPECT_FALSE(plainly_right_of(host_point(origin), host_point(ahead), host_point(right)));
    const Vec2 behind{-huge, half_huge};
    EXPECT_FALSE(cross(ahead - behind, origin - behind) < kZero);
    EXPECT_FALSE(plainly_right_of(host_point(behind), host_point(ahead), host_point(origin)));
    EXPECT_TRUE(
        plainly_right_of(host_point(origin), host_point({kZero, kOne}), host_point({kOne, -kOne})));
}

// A difference that the console flushes to zero, times a factor near the largest kept: the exact
// product is far below zero, the console's is zero.
TEST(HostSigns, AFlushedDifferenceIsLeftToTheConsole) {
    const Vec2 from{ee::bits(0x00800001), kZero};  // just above the smallest normal value
    const Vec2 to{ee::bits(0x00800000), kZero};
    const Vec2 q{kZero, ee::bits(0x5D000000)};  // 2^59
    EXPECT_FALSE(cross(to - from, q - from) < kZero);
    EXPECT_FALSE(plainly_right_of(host_point(from), host_point(to), host_point(q)));
}

}  // namespace
}  // namespace trov::sim::collide::exact
