#pragma once

// A course laid for the made grid's steps around one slot at the origin of the cars' plane,
// heading along its y axis, where every edge and probe keeps its exact value: a patch of road,
// walls and a straight racing line through the slot.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "sim/course/ai_course.h"
#include "sim/course/course_collision.h"
#include "sim/course/course_query.h"
#include "sim/race/start/road_across.h"
#include "tests/course/small_road.h"

namespace trov::sim::exact {

using ee::F;

inline constexpr std::uint8_t kTarmac = 3;
inline constexpr std::uint8_t kGravel = 5;
inline constexpr int kLap = 1000;
/// How far along the racing line the slot lies.
inline constexpr F kSlotDistance{500};

/// One unit further from zero.
inline F unit_beyond(F value) {
    return ee::bits(value.bits + 1);
}

/// One unit nearer zero.
inline F unit_within(F value) {
    return ee::bits(value.bits - 1);
}

/// A point of the cars' plane as the course holds it, whose z runs the other way.
inline trov::Vec3 course_point(F side, F forward) {
    return {ee::to_host(side), 0, -ee::to_host(forward)};
}

struct Wall {
    F from_side, from_forward, to_side, to_forward;
};

/// Road of one material over a rectangle of the slot's frame.
struct Patch {
    F left, right, rear, front;
    std::uint8_t material = kTarmac;
};

/// Two triangles of road over the patch.
inline void pave(course::RoadSegment& segment, const Patch& patch) {
    const auto first = static_cast<std::uint16_t>(segment.vertices.size());
    for (const F forward : {patch.front, patch.rear}) {
        for (const F side : {patch.left, patch.right}) {
            segment.vertices.push_back(course_point(side, forward));
        }
    }
    const auto corner = [&](int i) { return static_cast<std::uint16_t>(first + i); };
    segment.triangles.push_back({corner(0), corner(1), corner(2), patch.material, 0});
    segment.triangles.push_back({corner(1), corner(3), corner(2), patch.material, 0});
}

/// A slot at the plane's origin, heading along its y axis, on a section of road 8 m wide.
class SlotCourse : public testing::Test {
protected:
    SlotCourse() {
        section.segment = 0;
        section.left = F(-4);
        section.right = F(4);
        section.material = kTarmac;
        race.ai_course = &ai_course;
        lay();
    }

    /// The course around the slot: road where the patches lie, and the walls.
    void lay(const std::vector<Patch>& ground = {}, const std::vector<Wall>& walls = {}) {
        std::vector<course::RoadSegment> segments(1);
        for (const Patch& patch : ground) {
            pave(segments[0], patch);
        }
        if (!ground.empty()) {
            segments[0].measure();
        }
        road = test::one_cell_road(std::move(segments));
        road.road_grid.xs = road.road_grid.zs = {-100, 100};
        road.length = kLap;
        for (const Wall& wall : walls) {
            road.wall_points.push_back({course_point(wall.from_side, wall.from_forward), 2});
            road.wall_points.push_back({course_point(wall.to_side, wall.to_forward), 0xFFFE});
        }
        relay();
    }

    /// The race's views of the road as it now stands.
    void relay() {
        const course::Road read = test::reread(road);
        race.query = &query.emplace(read);
        race.collision_view = &collision.emplace(read);
    }

    /// A straight racing line through the slot, along the plane's y axis.
    void racing_line() { straight_line(line::racing, ee::kZero); }

    /// A straight line beside the slot's, `side` to its right.
    void straight_line(int line, F side) {
        ai_course.ready = 1;
        ai_course.candidates[line] = {static_cast<std::uint8_t>(line), 255, 255, 255, 255, 255};
        std::vector<AiPoint>& points = ai_course.lines[line];
        points.assign(2, AiPoint{});
        points[0].x = points[1].x = side;
        points[0].z = -kSlotDistance;
        points[1].z = F(kLap) - kSlotDistance;
        points[1].distance = F(kLap);
    }

    Across section;
    course::Road road;
    AiCourse ai_course;
    std::optional<CourseQuery> query;
    std::optional<CourseCollision> collision;
    StartRace race;
};

}  // namespace trov::sim::exact
