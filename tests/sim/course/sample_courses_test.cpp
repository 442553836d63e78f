/*
 * Writes each course out as a course file, reads it back as a track and checks that the simulation
 * finds in it what the generator laid down. The layout inside the draft supplies the expected
 * ground, distances and headings, while the fixture holds the track and the query over its road.
 * The ground, progress and wall tests step along the lap by distance and sideways offset. The
 * first two hand the segment found at one step to the next, so a wrong segment would carry over
 * into later steps.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <numbers>
#include <tuple>

#include "course/track/track.h"
#include "sample/course/course_draft.h"
#include "sample/course/courses.h"
#include "sample/course/vexlin_courses.h"
#include "sample/program/program.h"
#include "sim/course/ai_course.h"
#include "sim/course/course_collision.h"
#include "sim/course/course_ground.h"
#include "sim/course/course_query.h"
#include "sim/program/program_data.h"

namespace trov::sim::exact {
namespace {

using ee::F;

std::vector<sample::CourseSpec> courses() {
    std::vector<sample::CourseSpec> all = sample::sample_courses();
    // The copy needs a name of its own, since the names become the test suffixes and GoogleTest
    // wants those distinct.
    all.push_back(sample::mirrored(all.front()));
    all.back().name = "mirrored";
    for (const sample::VexlinCourse& course : sample::vexlin_courses()) {
        all.push_back(course.spec);
    }
    return all;
}

// Members are built in the order they are declared, and each leans on one above it: the layout
// refers into the draft, the track is read from what the draft writes, and the query takes the
// track's road. Reordering them would use a member before it exists.
class SampleCourse : public testing::TestWithParam<sample::CourseSpec> {
protected:
    const sample::CourseDraft draft{GetParam()};
    const sample::CourseLayout& layout = draft.layout;
    const std::unique_ptr<track::Track> track = track::Track::from_course_file(draft.write(), "");
    const CourseQuery query{track->road};
};

TEST_P(SampleCourse, EveryQueryFindsTheGeneratorsGround) {
    const CourseGround ground(track->road);
    std::array<Ground, 4> wheels{};
    // -1 stands for no known segment, so the first lookup starts without a hint. The array lives
    // outside the loop so that later steps start from the segment found before.
    wheels[0].seg = -1;
    for (double s = 0.37; s < layout.length(); s += 3.1) {
        // The outer two points lie 0.1 inside the walls, so they are still on the road. The right
        // wall is asked for at each distance because its offset can change along the lap.
        const std::array laterals{layout.left_wall() + 0.1, -0.8, 7.5, layout.right_wall(s) - 0.1};
        for (int i = 0; i < 4; ++i) {
            wheels[i].x = ee::from_host(layout.ground(s, laterals[i]).x);
            wheels[i].z = ee::from_host(layout.ground(s, laterals[i]).z);
        }
        ground.query(wheels, Behaviour());
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(testing::Message() << s << ", " << laterals[i]);
            const trov::Vec3 point = layout.ground(s, laterals[i]);
            // All four points are looked up from the first wheel's segment, as the query above
            // left it, even when the point is on the other side of the road.
            const Ground single = query.ground_at(wheels[i].x, F(), wheels[i].z, wheels[0].seg);
            ASSERT_NEAR(to_host(wheels[i].height), point.y, 0.001);
            ASSERT_NEAR(to_host(single.height), point.y, 0.001);
            ASSERT_NEAR(track->probe(point.x, point.z, 1e30f).height, point.y, 0.001);
            ASSERT_GT(to_host(single.normal.y), 0.9);
            ASSERT_EQ(single.material, static_cast<int>(layout.patch(s, laterals[i]).material));
            ASSERT_EQ(wheels[i].flags, layout.patch(s, laterals[i]).flags);
        }
    }
}

TEST_P(SampleCourse, ProgressRisesAlongEveryLaneAndWrapsOnceALap) {
    const double lap = layout.length();
    for (const double lateral : {layout.left_wall(), -2.5, 0.0, 2.5, layout.right_wall(0)}) {
        int segment = -1;
        float previous = 0;
        int wraps = 0;
        // On past the line, where the segments and checkpoints of the end meet those of the start.
        for (double driven = 0.25; driven < lap + 60; driven += 1.25) {
            const double s = std::fmod(driven, lap);
            const Vec3 at = from_host(layout.at(s, lateral));
            segment = query.ground_at(at.x, at.y, at.z, segment).seg;
            const float progress = to_host(query.progress(at.x, at.y, at.z, segment));
            SCOPED_TRACE(testing::Message() << driven << ", " << lateral);
            ASSERT_NE(progress, 0);
            ASSERT_NEAR(progress, s, 0.05);
            // A fall in progress counts as crossing the line. On a lap of 1000, driven 999 gives
            // 999 and the next step, 1000.25, gives 0.25: one wrap. Equal readings land in the
            // other branch and fail there, so progress may not stand still either.
            if (progress < previous) {
                ++wraps;
            } else {
                ASSERT_GT(progress, previous);
            }
            previous = progress;
        }
        EXPECT_EQ(wraps, 1) << lateral;
    }
}

TEST_P(SampleCourse, TheWallsBesideACarFaceIt) {
    const CourseCollision collision(track->road);
    for (double s = 0.5; s < layout.length(); s += 4.3) {
        for (const double lateral : {layout.left_wall() + 1, layout.right_wall(s) - 1}) {
            const trov::Vec3 car = layout.at(s, lateral);
            const Vec3 at = from_host(car);
            std::vector<int> found;
            collision.wall_candidates(at.x, at.z, at.x, at.z,
                                      collision.road_segment(at.x, at.z, -1), found);
            const auto plane = [&](int i) {
                return Vec2{to_host(collision.walls()[i].x), -to_host(collision.walls()[i].z)};
            };
            // Tells whether the car is beside wall i and on its left. The fraction along the edge
            // runs from 0 to 1, with 0.05 to spare at the ends. The edge is normalised, so the
            // cross product is a distance: for an edge from (0, 0) to (4, 0) and a car at (2, 1)
            // they are 0.5 and 1. A wall facing the other way gives a negative distance.
            const auto on_the_right = [&](int i) {
                const Vec2 edge = plane(wall_next(collision.walls(), i)) - plane(i);
                const Vec2 offset = Vec2{car.x, -car.z} - plane(i);
                const float along = dot(offset, edge) / dot(edge, edge);
                const float left = cross(normalize(edge), offset);
                return along > -0.05 && along < 1.05 && left > 0.5 && left < 1.5;
            };
            ASSERT_TRUE(std::ranges::any_of(found, on_the_right)) << s << ", " << lateral;
        }
    }
}

// The sweep and the push-out read each wall's line from the course rather than making it, so the
// course's must be the very floats they would make.
TEST_P(SampleCourse, TheCollisionKeepsEachWallsLineAsTheSweepWouldMakeIt) {
    const CourseCollision collision(track->road);
    const collide::exact::HostWall* made = collision.host_walls();
    ASSERT_NE(made, nullptr);
    // Comparing bits tells 0 from -0, which a comparison of floats would take as equal.
    const auto patterns = [](const collide::exact::HostWall& line) {
        return std::tuple(std::bit_cast<std::uint32_t>(line.from_x),
                          std::bit_cast<std::uint32_t>(line.from_y),
                          std::bit_cast<std::uint32_t>(line.along_x),
                          std::bit_cast<std::uint32_t>(line.along_y), line.plain);
    };
    // Keeps the loop below from passing on a course with hardly any walls.
    ASSERT_GT(collision.wall_count(), 10u);
    for (int i = 0; i < static_cast<int>(collision.wall_count()); ++i) {
        ASSERT_EQ(patterns(made[i]), patterns(collide::exact::host_wall(collision.walls(), i)))
            << "wall point " << i;
        ASSERT_TRUE(made[i].plain);
    }
}

TEST_P(SampleCourse, TheExactLinesFollowTheHostsSamples) {
    const sample::SampleProgram program = sample::make_program(Program::ntsc_u);
    const AiCourse ai = ai_course_setup(
        query, &track->lines, ProgramData::load(program.image, program.base, program.base));
    EXPECT_EQ(ai.has_pit_lane, GetParam().pits);
    for (int line = 1; line < AiCourse::kLineCount; ++line) {
        F previous;
        for (const AiPoint& point : ai.lines[line]) {
            EXPECT_GT(point.distance, previous) << "line " << line;
            EXPECT_GE(point.segment, 0);
            // The kind follows the sign of the radius: 1 above zero, 2 below it and 0 at zero.
            EXPECT_EQ(point.kind, point.radius > F() ? 1 : point.radius < F() ? 2 : 0);
            previous = point.distance;
        }
    }
    for (const int line : {line::right_lane, line::left_lane, line::racing}) {
        for (const trov::Vec3& point : track->racing_line(line - 1, 9)) {
            const double s = layout.locate(point.x, point.z).distance;
            const F distance = ee::from_host(static_cast<float>(s));
            F x, y, height;
            ASSERT_TRUE(ai.evaluate(line, 0, distance, x, y, height));
            // The exact line's y is the host's z negated, hence the sum.
            ASSERT_LT(std::hypot(to_host(x) - point.x, to_host(y) + point.z), 0.2) << s;
            const double turned =
                to_host(ai_line_heading(ai, line, 0, distance)) - layout.pose(s).heading;
            // The remainder brings the difference into the range from -pi to pi, so headings a
            // whole turn apart agree: 6.28 counts as about -0.003.
            ASSERT_NEAR(std::remainder(turned, 2 * std::numbers::pi), 0, 0.02) << s;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(All, SampleCourse, testing::ValuesIn(courses()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace trov::sim::exact
