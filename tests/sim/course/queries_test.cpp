#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "sim/course/ai_course.h"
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
    EXPECT_EQ(query.sector_start(2), F(30));
    EXPECT_EQ(query.sector_start(3), F(-1));
    EXPECT_EQ(query.logger_mark(0), F(15));
    EXPECT_EQ(query.logger_mark(1), F(0));
    EXPECT_THAT(query.slot(7, 1000), ElementsAre(0, 100, 1093, 0));
    EXPECT_THAT(query.slot(-1, 1000), ElementsAre(0, 0, 0, 0));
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
}

AiCourse line_through(int line, std::initializer_list<int> distances) {
    AiCourse course;
    course.length = F(100);
    course.ready = 1;
    for (const int distance : distances) {
        course.lines[line].push_back({.x = F(2 * distance), .distance = F(distance)});
    }
    return course;
}

TEST(AiCourse, FindsTheStretchAroundADistance) {
    const AiCourse course = line_through(6, {10, 20, 30});
    for (const auto& [distance, result, prev, next] :
         {std::array{5, 1, 2, 0}, {30, 2, 2, 0}, {25, 3, 1, 2}, {10, 3, 0, 1}}) {
        int found_next = -1;
        int found_prev = -1;
        EXPECT_EQ(course.span(6, 0, F(distance), found_next, found_prev), result);
        EXPECT_EQ(std::pair(found_prev, found_next), std::pair(prev, next));
    }
    F x, z, height;
    EXPECT_TRUE(course.evaluate(6, 0, F(125), x, z, height));
    EXPECT_NEAR(to_host(x), 50, 1e-4);
    EXPECT_FALSE(course.evaluate(6, 200, F(25), x, z, height));
}

TEST(AiCourse, TheStopLineRunsOverTheLapLine) {
    const AiCourse course = line_through(line::stops, {90, 100, 130});
    F x, z, height;
    EXPECT_EQ(course.evaluate_stop(line::stops, F(10), x, z, height), 1);
    EXPECT_NEAR(to_host(x), 220, 1e-3);
    EXPECT_EQ(course.evaluate_stop(line::stops, F(95), x, z, height), 0);
    EXPECT_EQ(course.evaluate_stop(line::stops, F(30), x, z, height), -1);
}

TEST(AiCourse, ResolvesChoicesAndSwapsLanes) {
    AiCourse course = line_through(line::lane_swaps, {10, 20, 30});
    course.lines[1] = course.lines[2] = course.lines[line::lane_swaps];
    course.candidates[6] = {6, 99, 2, 1};
    course.candidates[1] = {255, 1};
    EXPECT_EQ(course.resolve(9), 2);
    EXPECT_EQ(course.resolve(1), -1);

    course.lines[line::lane_swaps][1].kind = 1;
    EXPECT_EQ(course.lane_left(line::racing, 0, F(15)), line::left_lane);
    EXPECT_EQ(course.lane_left(line::racing, 99, F(25)), line::right_lane);
    EXPECT_EQ(course.lane_left(line::left_lane, 0, F(15)), -1);
}

}  // namespace
}  // namespace trov::sim::exact
