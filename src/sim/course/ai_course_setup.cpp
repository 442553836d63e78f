/*
 * Builds the AI's lines from the loaded block: the raw words of each point become console floats,
 * then a survey fills in segments, distances and, except for the lane swaps, the road's height and
 * slopes. When the surveyed lines name no segment at all, the survey finds them by moving from
 * point to point, with the last segment found as the hint for the next ground query. It reads the
 * length, the candidate lists and `ready` through the course, so these must be set first.
 */
#include <algorithm>

#include "core/ee/maths.h"
#include "course/ai_lines.h"
#include "sim/course/ai_course.h"
#include "sim/course/ai_stretch.h"
#include "sim/course/course_query.h"
#include "sim/program/maths/rule_maths.h"
#include "sim/program/program_data.h"

namespace trov::sim::exact {
namespace {

using ee::F;

constexpr F kFixedUnit = ee::bits(0x39800000);  // 2^-12
constexpr F kProbeHeight{100};
constexpr F kStraightStep{10};

using LoadingOrder = std::array<int, AiCourse::kLineCount>;

F signed_word(std::uint32_t word) {
    return F(static_cast<std::int32_t>(word));
}

AiPoint convert(const course::AiPoint& source, const Behaviour& behaviour) {
    AiPoint point;
    // The lowest byte is the kind and the three above it are the flags: 0x04030201 gives kind 1
    // and flags 2, 3 and 4.
    point.kind = static_cast<std::uint8_t>(source.flag_word);
    for (int i = 0; i < 3; ++i) {
        point.flags[i] = static_cast<std::uint8_t>(source.flag_word >> (8 * (i + 1)));
    }
    // Words are signed with 12 fraction bits, and both axes change sign: 4096 becomes -1.
    point.x = (-signed_word(source.x_word)) * kFixedUnit;
    point.z = (-signed_word(source.z_word)) * kFixedUnit;
    point.radius = signed_word(source.radius_word) * kFixedUnit;
    // A word of 4096 is a full turn, and half a turn is added: 1024 gives three quarters of a
    // turn.
    point.heading = (signed_word(source.heading_word) * full_turn(behaviour)) * kFixedUnit +
                    half_turn(behaviour);
    point.segment = static_cast<std::int16_t>(source.segment_word);
    return point;
}

/// Finds each point's place on the road: its segment, distance, height and slopes.
class LineSurvey {
public:
    LineSurvey(AiCourse& course, const CourseQuery& query, bool find_segments)
        : course_(course), query_(query), find_segments_(find_segments) {}

    void complete(int line) {
        std::vector<AiPoint>& points = course_.lines[line];
        // No line may start from the segment where the one before it ended.
        hint_ = -1;
        bool past_lap_line = false;
        for (std::size_t i = 0; i < points.size(); ++i) {
            AiPoint& point = points[i];
            if (find_segments_) {
                find_segment(line, i);
            }
            // A search that failed leaves -1, which is then stored as the point's segment.
            const int segment = find_segments_ ? hint_ : point.segment;
            point.segment = static_cast<std::int16_t>(segment);
            point.distance = query_.progress(point.x, kProbeHeight, -point.z, segment);
            if (line != line::lane_swaps) {
                measure_road(point, segment);
            }
            if (line == line::stops) {
                // Once one stop point falls in the first half of the lap, it and all later ones
                // get a lap added, which keeps the distances rising for `evaluate_stop`. With a
                // lap of 1000, 960, 990, 15 becomes 960, 990, 1015.
                past_lap_line = past_lap_line || point.distance < course_.length * ee::kHalf;
                point.distance = past_lap_line ? point.distance + course_.length : point.distance;
            }
        }
    }

private:
    Ground sample(PlanePoint at, int hint) const {
        return query_.ground_at(at.x, kProbeHeight, -at.z, hint);
    }

    void follow(PlanePoint at) {
        const Ground ground = sample(at, hint_);
        hint_ = ground.miss ? -1 : ground.seg;
    }

    // Stop points and first points are looked up directly. Any other point is reached by walking
    // the stretch before it, so that the hint stays close to the ground being sampled.
    void find_segment(int line, std::size_t index) {
        std::vector<AiPoint>& points = course_.lines[line];
        const AiPoint& point = points[index];
        if (line == line::stops && index == 0) {
            find_pit_entry(point);
        } else if (line == line::stops || index == 0) {
            follow({point.x, point.z});
        } else if (points[index - 1].kind == AiPoint::kStraight) {
            walk_straight(points[index - 1], point);
        } else {
            walk_arc(line, points[index - 1], point);
        }
    }

    /// The pits branch off near the end of the racing line.
    void find_pit_entry(const AiPoint& entry) {
        const int racing = course_.resolve(line::racing);
        if (racing < 0) {
            return;
        }
        const std::vector<AiPoint>& points = course_.lines[racing];
        // Tries the racing line's segments as hints, from its last point backwards, until one
        // finds ground under the entry. This needs the racing line surveyed earlier in the loading
        // order, as its segments are not known before that.
        for (auto near = points.rbegin(); near != points.rend() && hint_ < 0; ++near) {
            hint_ = near->segment;
            follow({entry.x, entry.z});
        }
    }

    static int step_count(F steps) {
        const int count = ee::to_int(steps);
        // A stretch shorter than a step still gets one, which avoids a division by zero and makes
        // the walk reach its end.
        return count == 0 ? 1 : count;
    }

    void walk_straight(const AiPoint& from, const AiPoint& to) {
        const F dx = to.x - from.x;
        const F dz = to.z - from.z;
        const int count = step_count(ee::sqrt(dx * dx + dz * dz) / kStraightStep);
        // Starts at 1 because the hint already belongs to `from`; the last fraction is exactly 1,
        // so the walk ends on `to`.
        for (int i = 1; i <= count; ++i) {
            follow(along_straight(from, to, F(i) / F(count)));
        }
    }

    void walk_arc(int line, AiPoint& from, const AiPoint& to) {
        const AiArc arc(course_.behaviour, from, to);
        // The kind is settled by the arc's geometry, in a point that was already surveyed. Both
        // values differ from `kStraight`, so it stays an arc to the queries.
        from.kind = arc.turns_left || line == line::lane_swaps ? AiPoint::kLeft : AiPoint::kRight;
        const F ten_degrees = course_.behaviour.constant(0x3E32B8C2, 0x3E32B8C1);
        const int count = step_count(arc.sweep() / ten_degrees);
        for (int i = 1; i <= count; ++i) {
            follow(arc.at(F(i) / F(count)));
        }
    }

    /// The angle of the rise from `low` to `high`, which lie half a metre to each side of `middle`.
    F rise_angle(const Ground& high, const Ground& middle, const Ground& low) const {
        // A side that missed is replaced by the middle, and the base shrinks from a metre to half:
        // heights of 2 ahead and 1.9 in the middle, with no ground behind, give a rise of 0.1 over
        // 0.5.
        const F rise = (high.miss ? middle : high).height - (low.miss ? middle : low).height;
        return atan2(course_.behaviour, rise, high.miss || low.miss ? ee::kHalf : ee::kOne);
    }

    void measure_road(AiPoint& point, int segment) const {
        // Cleared first, so that each early return leaves the point flat at height 0.
        point.height = point.slope = point.bank = ee::kZero;
        point.surface = point.x32 = 0;
        const Ground middle = sample({point.x, point.z}, segment);
        if (middle.miss) {
            return;
        }
        int hint = middle.seg;
        const auto next_sample = [&](F x, F z) {
            const Ground ground = sample({x, z}, hint);
            // A miss keeps the last good segment, so one sample off the road does not spoil the
            // hint for the next.
            hint = ground.miss ? hint : ground.seg;
            return ground;
        };
        const F s = ee::sin(point.heading) * ee::kHalf;
        const F c = ee::cos(point.heading) * ee::kHalf;
        // At heading 0 these lie at +z, -z, -x and +x. Slope is therefore positive uphill, and
        // bank is positive when the left side is higher.
        const Ground ahead = next_sample(point.x - s, point.z + c);
        const Ground behind = next_sample(point.x + s, point.z - c);
        const Ground left = next_sample(point.x - c, point.z - s);
        const Ground right = next_sample(point.x + c, point.z + s);
        if ((ahead.miss && behind.miss) || (left.miss && right.miss)) {
            return;
        }
        point.slope = rise_angle(ahead, middle, behind);
        point.bank = rise_angle(left, middle, right);
        point.height = middle.height;
        point.surface = static_cast<std::uint8_t>(surface_index(middle));
        point.x32 = middle.x32;
    }

    AiCourse& course_;
    const CourseQuery& query_;
    bool find_segments_;
    int hint_ = -1;
};

// A single segment other than 0, in any surveyed line, turns the search off for all of them, and
// points that hold 0 then keep it. Empty lines count as naming none.
bool names_no_segment(const AiCourse& course, const LoadingOrder& order) {
    return std::ranges::all_of(order, [&](int line) {
        return std::ranges::all_of(course.lines[line],
                                   [](const AiPoint& point) { return point.segment == 0; });
    });
}

}  // namespace

AiCourse ai_course_setup(const CourseQuery& query, const course::AiLines* lines,
                         const ProgramData& data) {
    AiCourse course;
    course.behaviour = data.behaviour;
    course.length = query.length;
    std::uint32_t entry = 0;
    for (auto& list : course.candidates) {
        for (std::uint8_t& candidate : list) {
            // `entry` runs on through all the lists, six entries for each choice.
            candidate = data.b(ProgramData::Table::ai_line_fallback, entry++);
        }
    }
    LoadingOrder order;
    for (std::uint32_t i = 0; i < order.size(); ++i) {
        // The remainder keeps every entry a valid index into the lines.
        order[i] = data.b(ProgramData::Table::ai_line_order, i) % AiCourse::kLineCount;
    }
    // Without lines, `ready` stays 0 and `resolve` gives -1 for every choice.
    if (!lines) {
        return course;
    }

    // Must come before the survey, whose search for the pit entry calls `resolve`.
    course.ready = 1;
    for (std::size_t i = 0; i < std::min(lines->lines.size(), course.lines.size() - 1); ++i) {
        for (const course::AiPoint& point : lines->lines[i].points) {
            course.lines[i + 1].push_back(convert(point, course.behaviour));
        }
    }
    // The test for segments has to be made before the survey, which overwrites them.
    LineSurvey survey(course, query, names_no_segment(course, order));
    for (const int line : order) {
        survey.complete(line);
    }
    course.has_pit_lane =
        !course.lines[line::pit_lane].empty() && !course.lines[line::stops].empty();
    return course;
}

}  // namespace trov::sim::exact
