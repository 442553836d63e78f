#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <optional>
#include <random>

#include "sim/course/course_collision.h"
#include "sim/course/course_ground.h"
#include "sim/course/course_query.h"
#include "sim/course/shades.h"
#include "sim/course/tri_test.h"
#include "tests/course/small_road.h"

namespace trov::sim::exact {
namespace {

using ee::F;
using testing::ElementsAre;

std::array<Ground, 4> wheels_at(std::array<std::pair<int, int>, 4> points, int hint) {
    std::array<Ground, 4> wheels{};
    for (int i = 0; i < 4; ++i) {
        wheels[i].x = F(points[i].first);
        wheels[i].z = F(points[i].second);
    }
    wheels[0].seg = hint;
    return wheels;
}

/// A road at 1 m, a bridge at 11 m linked with it, and one at 21 m linked with neither.
course::Road three_levels() {
    course::Road road = test::one_cell_road(
        {test::sloping_square(1), test::sloping_square(11), test::sloping_square(21)});
    road.segments[0].links = {1};
    road.root_links = {2};
    return test::reread(road);
}

TEST(CourseGround, GivesTheConsolesHeightsToTheBit) {
    const CourseGround ground(test::reread(test::one_cell_road({test::sloping_square()})));
    auto wheels = wheels_at({{{5, 5}, {2, 2}, {7, 8}, {0, 0}}}, -1);
    ground.query(wheels, Behaviour());
    EXPECT_EQ(wheels[0].height.bits, 0x401FFFFFu);
    EXPECT_EQ(wheels[0].material, 1);
    EXPECT_EQ(wheels[1].height.bits, 0x3FCCCCCCu);
    EXPECT_EQ(wheels[2].height.bits, 0x40533332u);
    EXPECT_EQ(wheels[2].material, 2);
    EXPECT_NEAR(to_host(wheels[2].normal.z), -0.2 / std::sqrt(1.05), 1e-6);

    const Ground& corner = wheels[3];
    EXPECT_EQ(corner.miss, 1);
    EXPECT_EQ(corner.h.bits, 0xFF7FFFFFu);
    EXPECT_THAT((std::array{corner.normal.x.bits, corner.normal.y.bits, corner.plane_d.bits}),
                ElementsAre(0x80000000, 0x3F800000, 0x80000000));
    ground.query(wheels, Behaviour::of(Program::vexlin1));
    EXPECT_EQ(corner.h.bits, 0xFFFFFFFFu);
}

// A light level that changes toward one corner only follows its corners' levels as the full sum
// does, and one that no corner changes is the first corner's level wherever the point lies.
TEST(CourseGround, ALightLevelFollowsItsCornersAndALevelOneIsItsBase) {
    course::Road source = test::one_cell_road({test::sloping_square()});
    source.segments[0].shades = {0x80004000, 0x80004000, 0x8000C000, 0x80004000};
    const CourseGround ground(test::reread(source));
    auto wheels = wheels_at({{{2, 2}, {3, 5}, {1, 7}, {6, 1}}}, -1);
    ground.query(wheels, Behaviour());

    const auto& corners = source.segments[0].vertices;
    const TriTest first(from_host(corners[0]), from_host(corners[1]), from_host(corners[2]));
    const F base = light_level(0x4000);
    const F along = light_level(0x4000) - base;
    const F across = light_level(0xC000) - base;
    for (const Ground& g : wheels) {
        const std::optional<TriTest::Hit> hit = first.hit(g.x, g.z);
        ASSERT_TRUE(hit) << to_host(g.x) << ", " << to_host(g.z);
        EXPECT_EQ(g.attr_a.bits, ((along * hit->u + across * hit->v) + base).bits);
        EXPECT_EQ(g.attr_b.bits, light_level(0x8000).bits);
    }
    EXPECT_NE(wheels[1].attr_a.bits, base.bits);
}

// The query of a point takes one on a triangle's edge as inside it, whichever way round the
// triangle's corners run: on roads of either winding above ones of the other, every point on an
// edge finds the upper road.
TEST(CourseQuery, APointOnAnEdgeIsInsideTheTriangleWhicheverWayItsCornersRun) {
    const auto reversed = [](course::RoadSegment segment) {
        segment.triangles = {{0, 2, 1, 0x0301, 0x20}, {1, 2, 3, 0x0002, 0}};
        return segment;
    };
    const course::RoadSegment upper = test::sloping_square(1);
    const course::RoadSegment lower = test::sloping_square(-50);
    for (const bool flip : {false, true}) {
        course::Road road =
            test::one_cell_road({flip ? reversed(upper) : upper, flip ? lower : reversed(lower)});
        road.root_links = {0, 1};
        const CourseQuery query(test::reread(road));
        for (const auto& [x, z] : {std::pair{5, 0}, {0, 5}, {5, 5}, {10, 5}, {5, 10}, {0, 0}}) {
            const Ground ground = query.ground_at(F(x), F(0), F(z), -1);
            EXPECT_EQ(ground.miss, 0) << flip << ": " << x << ", " << z;
            EXPECT_EQ(ground.seg, 0) << flip << ": " << x << ", " << z;
        }
    }
}

// Of two roads at one height under a point, the wheels' search and the collision's find the
// first; the query of one point finds the last.
TEST(CourseQueries, OfTwoRoadsAtOneHeightTheFirstIsFoundButByTheQueryOfAPoint) {
    course::Road road = test::one_cell_road({test::sloping_square(1), test::sloping_square(1)});
    road.root_links = {0, 1};
    road = test::reread(road);
    auto wheels = wheels_at({{{2, 2}, {2, 3}, {3, 2}, {8, 8}}}, -1);
    CourseGround(road).query(wheels, Behaviour());
    for (const Ground& wheel : wheels) {
        EXPECT_EQ(wheel.seg, 0);
    }
    EXPECT_EQ(CourseQuery(road).ground_at(F(2), F(0), F(2), -1).seg, 1);
    EXPECT_EQ(CourseCollision(road).road_segment(F(2), F(2), -1), 0);
}

// Of two triangles of one road at one height under a point, every search takes the first.
TEST(CourseQueries, OfTwoTrianglesOfARoadAtOneHeightTheFirstIsFound) {
    course::RoadSegment twice = test::sloping_square(1);
    twice.triangles = {{0, 1, 2, 0x0301, 0x20}, {0, 1, 2, 0x0002, 0}};
    const course::Road road = test::reread(test::one_cell_road({twice}));
    auto wheels = wheels_at({{{2, 2}, {2, 3}, {3, 2}, {1, 1}}}, -1);
    CourseGround(road).query(wheels, Behaviour());
    for (const Ground& wheel : wheels) {
        EXPECT_EQ(wheel.material, 1);
    }
    EXPECT_EQ(CourseQuery(road).ground_at(F(2), F(0), F(2), -1).material, 1);
}

TEST(CourseQueries, AHintKeepsEverySearchToLinkedSegments) {
    const course::Road road = three_levels();
    for (const auto& [hint, found] : {std::pair{-1, 2}, {0, 1}, {1, 1}, {2, 2}, {3, -1}}) {
        auto wheels = wheels_at({{{2, 2}, {2, 3}, {3, 2}, {8, 8}}}, hint);
        CourseGround(road).query(wheels, Behaviour());
        EXPECT_EQ(wheels[3].seg, found);
        EXPECT_EQ(CourseQuery(road).ground_at(F(2), F(0), F(2), hint).seg, found);
        EXPECT_EQ(CourseCollision(road).road_segment(F(2), F(2), hint), found);
    }
    const CourseCollision collision(road);
    EXPECT_TRUE(collision.linked(0, 1));
    EXPECT_FALSE(collision.linked(1, 0));
    EXPECT_TRUE(collision.linked(-1, 2));
    EXPECT_FALSE(collision.linked(-2, 2));
}

TEST(TriTest, TheQuickTestNeverDropsAHit) {
    std::mt19937 random(1);
    const auto uniform = [&](float reach) {
        return std::uniform_real_distribution<float>(-reach, reach)(random);
    };
    int hits = 0;
    for (int i = 0; i < 20000; ++i) {
        const trov::Vec3 a{uniform(3000), 0, uniform(3000)};
        const trov::Vec3 b = a + trov::Vec3{uniform(9), 0, uniform(9)};
        const trov::Vec3 c = a + trov::Vec3{uniform(9), 0, uniform(9)};
        const TriTest triangle(from_host(a), from_host(b), from_host(c));
        const float t = 0.5f + uniform(0.5f);
        const trov::Vec3 edges[4] = {mix(a, b, t), mix(b, c, t), mix(c, a, t), b};
        const float xs[4] = {edges[0].x, edges[1].x, edges[2].x, edges[3].x};
        const float zs[4] = {edges[0].z, edges[1].z, edges[2].z, edges[3].z};
        const unsigned kept = maybe_inside(triangle, xs, zs, 15);
        for (int k = 0; k < 4; ++k) {
            if (triangle.hit(ee::from_host(xs[k]), ee::from_host(zs[k]))) {
                ++hits;
                ASSERT_TRUE(kept >> k & 1);
            }
        }
    }
    EXPECT_GT(hits, 10000);
}

// Points on the edges and corners of triangles of every shape and size, and a few units of the last
// place beyond them: every point the console's test takes lies in the triangle's box, which is
// bounded for all but the thinnest.
TEST(TriTest, TheBoxHoldsEveryHit) {
    std::mt19937 random(5);
    const auto uniform = [&](float reach) {
        return std::uniform_real_distribution<float>(-reach, reach)(random);
    };
    const auto nudged = [&](float value) {
        const int units = std::uniform_int_distribution<int>(-4, 4)(random);
        for (int k = 0; k < std::abs(units); ++k) {
            value = std::nextafter(value, units < 0 ? -INFINITY : INFINITY);
        }
        return value;
    };
    int hits = 0;
    int bounded = 0;
    int outside = 0;
    for (int i = 0; i < 40000; ++i) {
        const float size = std::array{0.01f, 9.0f, 40.0f, 600.0f}[i % 4];
        const trov::Vec3 a{uniform(3000), 0, uniform(3000)};
        trov::Vec3 b = a + trov::Vec3{uniform(size), 0, uniform(size)};
        trov::Vec3 c = a + trov::Vec3{uniform(size), 0, uniform(size)};
        if (i % 3 == 0) {
            // A strip of the road, square to the axes: long or short, wide or narrow.
            b = a + trov::Vec3{uniform(size), 0, 0};
            c = a + trov::Vec3{0, 0, uniform(size) / (1 + i % 7)};
        }
        const TriTest triangle(from_host(a), from_host(b), from_host(c));
        bounded += std::isfinite(triangle.box_low_x);
        const float t = 0.5f + uniform(0.5f);
        const trov::Vec3 points[6] = {mix(a, b, t), mix(b, c, t), mix(c, a, t), a, b, c};
        for (const trov::Vec3& point : points) {
            const float x = nudged(point.x);
            const float z = nudged(point.z);
            const bool in_box = box_meets(triangle, {x, x, z, z});
            outside += !in_box;
            if (triangle.hit(ee::from_host(x), ee::from_host(z))) {
                ++hits;
                ASSERT_TRUE(in_box) << i << ": " << x << ", " << z;
            }
        }
        // A bounded box is the triangle's own, a few hundredths of its longest edge wider.
        if (std::isfinite(triangle.box_low_x)) {
            const float longest = std::max({std::abs(b.x - a.x) + std::abs(b.z - a.z),
                                            std::abs(c.x - a.x) + std::abs(c.z - a.z),
                                            std::abs(c.x - b.x) + std::abs(c.z - b.z)});
            const float slack = 0.03f * longest + 0.01f;
            ASSERT_LT(triangle.box_high_x, std::max({a.x, b.x, c.x}) + slack) << i;
            ASSERT_GT(triangle.box_low_x, std::min({a.x, b.x, c.x}) - slack) << i;
            ASSERT_LT(triangle.box_high_z, std::max({a.z, b.z, c.z}) + slack) << i;
            ASSERT_GT(triangle.box_low_z, std::min({a.z, b.z, c.z}) - slack) << i;
        }
    }
    EXPECT_GT(hits, 20000);
    EXPECT_GT(bounded, 30000);
    EXPECT_GT(outside, 1000);
}

// A sliver, whose area is a small share of its longest edge's square, keeps no box.
TEST(TriTest, AThinTriangleHasNoBox) {
    const TriTest thin(from_host(trov::Vec3{0, 0, 0}), from_host(trov::Vec3{100, 0, 0}),
                       from_host(trov::Vec3{50, 0, 0.1f}));
    EXPECT_TRUE(box_meets(thin, {1e6f, 1e6f, -1e6f, -1e6f}));
    const TriTest round(from_host(trov::Vec3{0, 0, 0}), from_host(trov::Vec3{100, 0, 0}),
                        from_host(trov::Vec3{50, 0, 50}));
    EXPECT_FALSE(box_meets(round, {102, 102, 10, 10}));
    EXPECT_TRUE(box_meets(round, {100.5f, 100.5f, 0, 0}));
}

TEST(TriTest, ALevelTriangleGivesTheHeightItsFullSumWould) {
    // Negative zero and heights far below one sum with a zero to another value, so only the
    // others may take the first corner's height as it stands.
    const float heights[] = {
        5.0f, -1200.5f, 0.0f, -0.0f, std::ldexp(1.0f, -120), -std::ldexp(1.0f, -125)};
    for (const float height : heights) {
        const TriTest triangle(from_host(trov::Vec3{0, height, 0}),
                               from_host(trov::Vec3{4, height, 0}),
                               from_host(trov::Vec3{0, height, 4}));
        const std::optional<TriTest::Hit> hit =
            triangle.hit(ee::from_host(1.0f), ee::from_host(1.5f));
        ASSERT_TRUE(hit) << height;
        const F full = (triangle.dy1 * hit->u + triangle.dy2 * hit->v) + triangle.y0;
        EXPECT_EQ(hit->height.bits, full.bits) << height;
    }
}

TEST(CourseQuery, InterpolatesShadesAndKeepsThePlaneOnAMiss) {
    course::Road source = test::one_cell_road({test::sloping_square(), test::sloping_square()});
    source.segments[1].shades = {0xFFFF0000, 0xFFFFFFFF, 0xFFFF0000, 0};
    const CourseQuery query(test::reread(source));

    Ground g{.x = F(5), .h = F(77), .z = F(5), .seg = -1};
    std::uint16_t surface = 0;
    query.ground(g, &surface);
    EXPECT_EQ(g.seg, 1) << "the later of two equal groups";
    EXPECT_EQ(surface, 0x0301) << "the earlier of two equal triangles";
    EXPECT_NEAR(to_host(g.height), 2.5, 1e-6);
    EXPECT_NEAR(to_host(g.attr_a), 0.5, 1e-6);
    EXPECT_EQ(g.attr_b, ee::kOne);

    const F normal_x = g.normal.x;
    g.x = F(20);
    query.ground(g);
    EXPECT_THAT((std::array<int, 3>{g.miss, g.seg, g.material}), ElementsAre(1, 1, 0));
    EXPECT_EQ(g.height, F(77));
    EXPECT_EQ(g.normal.x, normal_x);
    g.x = F(15);
    query.ground(g);
    EXPECT_EQ(g.seg, -1) << "a miss inside the grid forgets the hint";
}

TEST(CourseQuery, CountsSectorsAndRelocatesSlots) {
    course::Road road;
    road.markers = {{2, 0, 10}, {2, 1, 15}, {1, 0, 17}, {2, 0, 20}, {2, 0, 30}, {2, 0, 40}};
    road.grid_words[29] = road.grid_words[30] = 100;
    road.grid_word_mask = 1u << 30;
    road.base = 7;
    const CourseQuery query(road);
    EXPECT_EQ(query.sectors(), 4);
    EXPECT_EQ(query.sector_start(0), F(10));
    EXPECT_EQ(query.sector_start(-1), F(0));
    EXPECT_EQ(query.sector_start(2), F(30));
    EXPECT_EQ(query.sector_start(3), F(-1));
    EXPECT_EQ(query.logger_mark(0), F(15));
    EXPECT_EQ(query.logger_mark(1), F(0));
    EXPECT_THAT(query.slot(7, 1000), ElementsAre(0, 100, 1093, 0));
    EXPECT_THAT(query.slot(-1, 1000), ElementsAre(0, 0, 0, 0));
    EXPECT_THAT(query.slot(8, 1000), ElementsAre(0, 0, 0, 0));
}

/// The distance along the lap at (x, z) in checkpoint `id`'s stretch, each test made in the
/// console's arithmetic alone, or nothing when the point lies outside it.
std::optional<F> console_distance(const course::Road& road, std::size_t id, F x, F z) {
    const auto f = [](float value) { return ee::from_host(value); };
    const course::Checkpoint& from = road.checkpoints[id];
    const course::Checkpoint& to = road.checkpoints[(id + 1) % road.checkpoints.size()];
    const F before_start = (f(from.nx) * x + f(from.nz) * z) + f(from.d);
    const F before_end = (f(to.nx) * x + f(to.nz) * z) + f(to.d);
    if (before_start > ee::kZero || before_end < ee::kZero ||
        (f(to.x0) - f(from.x0)) * (z - f(from.z0)) - (f(to.z0) - f(from.z0)) * (x - f(from.x0)) <
            ee::kZero ||
        (f(to.x1) - f(from.x1)) * (z - f(from.z1)) - (f(to.z1) - f(from.z1)) * (x - f(from.x1)) >
            ee::kZero) {
        return std::nullopt;
    }
    const F length = f(road.length);
    const F end = f(to.distance) < f(from.distance) ? f(to.distance) + length : f(to.distance);
    F distance =
        f(from.distance) + ((end - f(from.distance)) * before_start) / (before_start - before_end);
    if (distance >= length) {
        distance -= length;
    }
    return distance;
}

/// Rings of checkpoints from a few metres to kilometres across, now and then far beyond the range
/// the host's doubles settle, and points at the lines' and sides' edges, a few parts in 2^8 to
/// 2^26 of the place either way, or anywhere in the ring's stretch: each is placed in its
/// stretch, or not, as the console's own tests place it.
TEST(CourseQuery, ACheckpointsStretchHoldsThePointsTheConsoleFindsInIt) {
    std::mt19937 random(29);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::uniform_int_distribution<int> scale(8, 26);
    const auto nudge = [&] { return std::ldexp(unit(random), -scale(random)); };
    const double radii[] = {6, 80, 900, 3000, 0x1p66};
    int inside = 0;
    int outside = 0;
    for (int round = 0; round < 200; ++round) {
        const double radius = radii[round % 5];
        const int count = 3 + round % 6;
        course::Road road;
        road.length = static_cast<float>(radius * 6.3);
        road.flags = round % 2 == 0 ? course::Road::kCircuit : 0;
        const double turn = unit(random) * 3.1;
        const double centre_x = unit(random) * radius;
        const double centre_z = unit(random) * radius;
        for (int k = 0; k < count; ++k) {
            // Around a ring, so that each line's normal looks back along the way.
            const double angle = turn + 6.2832 * k / count * (1 + 0.2 * unit(random) / count);
            const double half = radius * (0.05 + 0.1 * (1 + unit(random)));
            const double cx = centre_x + radius * std::cos(angle);
            const double cz = centre_z + radius * std::sin(angle);
            const double tx = -std::sin(angle);
            const double tz = std::cos(angle);
            course::Checkpoint checkpoint;
            checkpoint.x0 = static_cast<float>(cx + half * tz);
            checkpoint.z0 = static_cast<float>(cz - half * tx);
            checkpoint.x1 = static_cast<float>(cx - half * tz);
            checkpoint.z1 = static_cast<float>(cz + half * tx);
            checkpoint.nx = static_cast<float>(-tx);
            checkpoint.nz = static_cast<float>(-tz);
            checkpoint.d = static_cast<float>(tx * cx + tz * cz);
            checkpoint.distance = static_cast<float>(road.length * k / count);
            road.checkpoints.push_back(checkpoint);
        }
        course::RoadSegment segment;
        for (int k = 0; k < count; ++k) {
            segment.checkpoint_ids.push_back(static_cast<std::uint16_t>(k));
        }
        road.segments.push_back(segment);
        const CourseQuery query(road);
        for (int k = 0; k < count; ++k) {
            const course::Checkpoint& from = road.checkpoints[k];
            const course::Checkpoint& to = road.checkpoints[(k + 1) % count];
            for (int n = 0; n < 40; ++n) {
                // On one of the four edges of the stretch, or anywhere in it.
                const double t = 0.5 + 0.6 * unit(random);
                const double across = 0.5 + 0.6 * unit(random);
                struct Point {
                    double x, z;
                };
                const auto on = [](Point a, Point b, double share) {
                    return Point{a.x + (b.x - a.x) * share, a.z + (b.z - a.z) * share};
                };
                const Point from0{from.x0, from.z0}, from1{from.x1, from.z1};
                const Point to0{to.x0, to.z0}, to1{to.x1, to.z1};
                const Point ends[5][2] = {{from0, from1},
                                          {to0, to1},
                                          {from0, to0},
                                          {from1, to1},
                                          {on(from0, from1, across), on(to0, to1, across)}};
                const auto [x, z] = on(ends[n % 5][0], ends[n % 5][1], t);
                const F px = ee::from_host(static_cast<float>(x + std::fabs(x) * nudge()));
                const F pz = ee::from_host(static_cast<float>(z + std::fabs(z) * nudge()));
                F distance = ee::kMinusOne;
                const bool found = query.in_checkpoints(px, pz, 0, distance);
                // The first stretch of the segment that holds the point answers.
                std::optional<F> expected;
                for (int id = 0; id < count && !expected; ++id) {
                    if (id + 1 < count || road.flags) {
                        expected = console_distance(road, id, px, pz);
                    }
                }
                ASSERT_EQ(found, expected.has_value()) << round << ", " << k << ", " << n;
                if (found) {
                    ASSERT_EQ(distance.bits, expected->bits) << round << ", " << k << ", " << n;
                }
                inside += found;
                outside += !found;
            }
        }
    }
    EXPECT_GT(inside, 2000);
    EXPECT_GT(outside, 2000);
}

// Checkpoints across a straight along z, 10 m wide, at the distances given; the first three at
// z = 0, 7.3 and 15.1 m.
course::Road straight_of_checkpoints(std::initializer_list<float> distances, float length) {
    course::Road road;
    road.length = length;
    const float zs[] = {0, 7.3f, 15.1f};
    std::uint16_t id = 0;
    course::RoadSegment segment;
    for (const float distance : distances) {
        const float z = zs[id];
        // Its normal looks back along the way; the first end on the right, at x = 5.
        road.checkpoints.push_back({5, z, -5, z, distance, 0, -1, z});
        segment.checkpoint_ids.push_back(id++);
    }
    road.segments.push_back(segment);
    return road;
}

// A point on a stretch's start line, end line or either side lies in it, the first stretch that
// holds it answering; a distance of a whole lap is the lap's start; a stretch whose end is no
// farther on than its start does not run over the lap's end.
TEST(CourseQuery, AStretchHoldsThePointsOnItsLinesAndSides) {
    // The lap as long as the distance the last stretch gives its end line.
    const float lap = std::bit_cast<float>(0x41719998u);  // 15.0999985
    const CourseQuery query(straight_of_checkpoints({0, 7.3f, 15.1f}, lap));
    struct Case {
        float x, z;
        std::uint32_t distance;  ///< 1 for a point outside every stretch
    };
    const Case cases[] = {
        {0, 0, 0},
        {1.5f, 7.3f, 0x40E99999},  // 7.2999997 by the first stretch, the next
                                   // would give 7.3
        {5, 3, 0x40400000},
        {-5, 3, 0x40400000},
        {5.0001f, 3, 1},
        {-5.0001f, 3, 1},
        {0, 15.1f, 0},
        {0, -0.0001f, 1},
    };
    for (const Case& c : cases) {
        F distance = ee::kMinusOne;
        const bool found =
            query.in_checkpoints(ee::from_host(c.x), ee::from_host(c.z), 0, distance);
        EXPECT_EQ(found, c.distance != 1) << c.x << ", " << c.z;
        if (found) {
            EXPECT_EQ(distance.bits, c.distance) << c.x << ", " << c.z;
        }
    }
    // A segment that is no segment's number, one past the last too, is looked for in every one.
    EXPECT_EQ(to_host(query.progress(F(1), F(0), F(3), 1)), 3);
    EXPECT_EQ(to_host(query.progress(F(1), F(0), F(3), -1)), 3);
    const CourseQuery level(straight_of_checkpoints({3, 3, 9}, 20));
    F distance = ee::kMinusOne;
    ASSERT_TRUE(level.in_checkpoints(ee::kZero, ee::from_host(3.65f), 0, distance));
    EXPECT_EQ(to_host(distance), 3);
}

// A stretch 200 m wide and 10 m long along z, and a point in it whose tests against an end or a
// line of values beyond the host's range saturate two products in the console's arithmetic: their
// difference is zero, while the host's doubles would put the point outside.
TEST(CourseQuery, ValuesBeyondTheHostsRangeAreLeftToTheConsole) {
    constexpr float kHuge = 0x1p126f;
    course::Road road;
    road.length = 100;
    road.checkpoints = {{100, 0, -100, 0, 0, 0, -1, 0}, {100, 10, -100, 10, 10, 0, -1, 10}};
    road.segments.resize(1);
    road.segments[0].checkpoint_ids = {0};
    const auto found_at = [](const course::Road& changed, float x, float z) {
        F distance;
        const bool found =
            CourseQuery(changed).in_checkpoints(ee::from_host(x), ee::from_host(z), 0, distance);
        EXPECT_EQ(found,
                  console_distance(changed, 0, ee::from_host(x), ee::from_host(z)).has_value());
        return found;
    };
    EXPECT_TRUE(found_at(road, 0, 9));
    course::Road far_end = road;
    far_end.checkpoints[0].x0 = -kHuge;
    far_end.checkpoints[1].z0 = 20;
    EXPECT_TRUE(found_at(far_end, 0, 9));
    course::Road far_line = road;
    far_line.checkpoints[0].nx = kHuge;
    far_line.checkpoints[0].nz = -kHuge;
    EXPECT_TRUE(found_at(far_line, 16, 9));
}

TEST(CourseCollision, MendsOnlyTheWallLinksThatLeaveTheTable) {
    const auto links = [](std::vector<int> marks) {
        course::Road road;
        for (const int mark : marks) {
            road.wall_points.push_back({{}, static_cast<std::uint16_t>(mark)});
        }
        const CourseCollision collision(road);
        for (std::size_t i = 0; i < marks.size(); ++i) {
            marks[i] = collision.walls()[i].link;
        }
        return marks;
    };
    EXPECT_THAT(links({3, 0, -2, 2, -2}), ElementsAre(3, 0, -2, 2, -2));
    EXPECT_THAT(links({0, 0, 0}), ElementsAre(3, 0, -3));
    EXPECT_THAT(links({2, -900, 900, 900, 0}), ElementsAre(2, -2, 3, 0, -3));
    // A link back to the table's first point stays inside the table.
    EXPECT_THAT(links({3, 0, -3, 0, -5}), ElementsAre(3, 0, -3, 0, -5));
}

// Without a grid of walls every segment of every run is a candidate, and the last point of a run
// starts none. Each run is one line, its ends marked with its length; a lone point is a line of
// none.
TEST(CourseCollision, WithoutAGridEverySegmentOfEveryRunIsACandidate) {
    course::Road road;
    road.walls = {{{0, 0, 0}, {5, 0, 0}, {5, 0, 5}}, {{9, 0, 9}, {12, 0, 9}}, {{20, 0, 20}}};
    const CourseCollision collision(road);
    std::vector<int> found;
    collision.wall_candidates(F(-100), F(-100), F(100), F(100), -1, found);
    EXPECT_THAT(found, ElementsAre(0, 1, 3));
    std::vector<int> links;
    for (int i = 0; i < 6; ++i) {
        links.push_back(collision.walls()[i].link);
    }
    EXPECT_THAT(links, ElementsAre(3, 0, -3, 2, -2, 0));
}

}  // namespace
}  // namespace trov::sim::exact
