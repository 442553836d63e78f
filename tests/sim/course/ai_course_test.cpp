// The AI's lines: the stretch that holds a distance, the stop line's stretches, and the lines
// that a choice resolves to.

#include <gtest/gtest.h>

#include <cmath>

#include "sim/course/ai_course.h"

namespace trov::sim::exact {
namespace {

using ee::F;
using ee::to_host;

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

// A distance on one of a line's points starts the stretch from it, whichever side the search
// comes from: the place is the point's own, where the end of the stretch before it would round.
// So is the start of the lap, or a whole lap on, on a line whose first point stands there.
TEST(AiCourse, ADistanceOnAPointIsWhereThatPointStands) {
    AiCourse course = line_through(line::racing, {0, 20, 30});
    const float xs[] = {1.1f, 7.3f, 12.9f};
    for (int i = 0; i < 3; ++i) {
        course.lines[line::racing][i].x = ee::from_host(xs[i]);
        course.lines[line::racing][i].z = ee::from_host(xs[i] * 0.37f);
    }
    struct Case {
        int distance;
        int point;
    };
    for (const Case c : {Case{20, 1}, Case{0, 0}, Case{100, 0}}) {
        for (const int hint : {0, 1, 2}) {
            F x, z, height;
            ASSERT_TRUE(course.evaluate(line::racing, hint, F(c.distance), x, z, height));
            const AiPoint& point = course.lines[line::racing][c.point];
            EXPECT_EQ(x.bits, point.x.bits) << c.distance << ", " << hint;
            EXPECT_EQ(z.bits, point.z.bits) << c.distance << ", " << hint;
        }
    }
}

// The stop line's stretches run from each point up to the next: a distance on a point starts the
// stretch from it, on the last point it is beyond the line, and half a lap is not yet the lap's
// second half.
TEST(AiCourse, TheStopLineTakesEachPointAsTheStartOfItsStretch) {
    const AiCourse course = line_through(line::stops, {50, 60, 70, 80});
    F x, z, height;
    EXPECT_EQ(course.evaluate_stop(line::stops, F(50), x, z, height), 0);
    EXPECT_EQ(to_host(x), 100);
    EXPECT_EQ(course.evaluate_stop(line::stops, F(60), x, z, height), 1);
    EXPECT_EQ(to_host(x), 120);
    EXPECT_EQ(course.evaluate_stop(line::stops, F(80), x, z, height), -1);
}

// A choice names a line's list only from 0 up to the last line; a list's entry that names no line
// is passed over.
TEST(AiCourse, AChoiceOrACandidateBeyondTheLinesIsPassedOver) {
    AiCourse course = line_through(line::racing, {10, 20, 30});
    course.lines[1] = course.lines[2] = course.lines[line::racing];
    course.candidates[0] = {1, 255};
    course.candidates[line::racing] = {AiCourse::kLineCount, 2, 255};
    EXPECT_EQ(course.resolve(0), 1);
    EXPECT_EQ(course.resolve(-1), 2);
    EXPECT_EQ(course.resolve(AiCourse::kLineCount), 2);
    // Nor has a number that is no line's any points.
    EXPECT_TRUE(course.points(AiCourse::kLineCount).empty());
    EXPECT_TRUE(course.points(-1).empty());
    EXPECT_EQ(course.points(line::racing).size(), 3u);
}

// The search walks out from the hint to each side in turn, wrapping once past either end; a walk
// that runs further is out of range, and the first point, which starts no stretch, is passed over.
// From a hint past the end the walk runs out of range on its way, first to the hint's right, and
// its last step finds what no other step does.
TEST(AiCourse, TheSearchFromAHintWrapsOncePastEitherEnd) {
    const AiCourse course = line_through(line::racing, {10, 20, 30, 40});
    struct Case {
        int hint;
        int distance;
        AiCourse::Span found;
        int prev;
        bool out_of_range;
    };
    const Case cases[] = {
        {0, 35, AiCourse::between, 2, false}, {3, 15, AiCourse::between, 0, false},
        {4, 35, AiCourse::between, 2, false}, {-1, 15, AiCourse::between, 0, false},
        {8, 15, AiCourse::no_span, -1, true}, {-4, 35, AiCourse::no_span, -1, true},
        {7, 25, AiCourse::between, 1, true},  {7, 15, AiCourse::between, 0, true},
    };
    for (const Case& c : cases) {
        int next = -1;
        int prev = -1;
        bool out_of_range = false;
        EXPECT_EQ(course.span(line::racing, c.hint, F(c.distance), next, prev, &out_of_range),
                  c.found)
            << c.hint;
        EXPECT_EQ(prev, c.prev) << c.hint;
        EXPECT_EQ(out_of_range, c.out_of_range) << c.hint;
    }
}

// The heading of a line is taken toward the first place, half a metre of distance at a time,
// that lies at least 0.19999999 m away: one that far exactly is far enough.
TEST(AiCourse, TheHeadingLooksAsFarAsTheFirstPlaceFarEnoughAway) {
    AiCourse course;
    course.length = F(100);
    course.ready = 1;
    std::vector<AiPoint>& points = course.lines[line::racing];
    points.push_back({.distance = F(0)});
    // Whose distance from the first, squared and rooted, is exactly 0.19999999.
    points.push_back({.x = ee::bits(0x3E4CCCCD), .distance = ee::kHalf});
    points.push_back({.x = F(1), .z = F(-4), .distance = F(10)});
    // Toward the second point, a quarter turn, not on toward the third.
    EXPECT_EQ(ai_line_heading(course, line::racing, 0, F(0)).bits, 0xBFC90FDBu);
}

// Along a line that barely moves for its first four and a half metres of distance, the heading
// still looks as far as five metres ahead, its tenth and last place.
TEST(AiCourse, TheHeadingLooksUpToFiveMetresAhead) {
    AiCourse course;
    course.length = F(100);
    course.ready = 1;
    std::vector<AiPoint>& points = course.lines[line::racing];
    points.push_back({.distance = F(0)});
    points.push_back({.x = ee::from_host(0.1f), .distance = ee::from_host(4.5f)});
    points.push_back({.x = ee::from_host(0.1f), .z = F(-8), .distance = F(6)});
    EXPECT_NEAR(to_host(ai_line_heading(course, line::racing, 0, F(0))), std::atan2(-0.1, -8 / 3.0),
                1e-4);
}

}  // namespace
}  // namespace trov::sim::exact
