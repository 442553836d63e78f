/*
 * Turns a distance along one of the AI's lines into a place, a height, a heading or a neighbouring
 * lane. A query finds the two points around the distance, works out the fraction between them, and
 * places the result on the straight or arc that the first point starts. Ordinary lines close over
 * the lap's end through `span`, while the stop line has a search of its own, on distances that run
 * on past the lap. The course is only read here.
 */
#include "sim/course/ai_course.h"

#include <optional>

#include "sim/course/ai_stretch.h"
#include "sim/course/course_query.h"
#include "sim/program/maths/rule_maths.h"

namespace trov::sim::exact {
namespace {

using ee::F;

constexpr std::uint8_t kEndOfList = 255;
constexpr int kHeadingSamples = 10;
constexpr F kHeadingBase = ee::bits(0x3E4CCCCC);  // 0.19999999 m

// At most one lap is added or taken off, so the distance must lie less than a lap outside the
// range. With a lap of 1000, -5 gives 995 and 1003 gives 3, but 2003 gives 1003.
F wrap_lap(F distance, F lap) {
    if (distance < ee::kZero) {
        return distance + lap;
    }
    return distance >= lap ? distance - lap : distance;
}

/// The stretch of a line that holds a distance: its two points and how far into it.
struct Stretch {
    // Both points are references into the course's own vectors, so a stretch must not outlive the
    // course or a change to its lines.
    const AiPoint& from;
    const AiPoint& to;
    F t;
    int first = 0;  ///< The index of `from`.
};

std::optional<Stretch> stretch_at(const AiCourse& course, int line, int hint, F distance) {
    const F d = wrap_lap(distance, course.length);
    int next = 0;
    int prev = 0;
    const AiCourse::Span where = course.span(line, hint, d, next, prev);
    if (where == AiCourse::no_span) {
        return std::nullopt;
    }
    const AiPoint& from = course.lines[line][prev];
    const AiPoint& to = course.lines[line][next];
    // On the stretch that closes the lap, the end point is moved on by a lap, and so is a distance
    // before the first point. With a lap of 1000, a last point at 990 and a first at 10, distance
    // 995 gives 5 / 20 = 0.25 and distance 5 gives 15 / 20 = 0.75.
    const F here = where == AiCourse::before_first ? d + course.length : d;
    const F end = where == AiCourse::between ? to.distance : to.distance + course.length;
    return Stretch{from, to, (here - from.distance) / (end - from.distance), prev};
}

/// The stop line's stretches, which are straight and never wrap over the lap's end.
std::optional<Stretch> stop_stretch_at(const AiCourse& course, int line, F distance) {
    const std::span<const AiPoint> points = course.points(line);
    F d = wrap_lap(distance, course.length);
    // Stop points past the lap's end are stored with a lap added, so a distance in the first half
    // is moved to the same scale: with a lap of 1000, 20 becomes 1020.
    if (d < course.length * ee::kHalf) {
        d += course.length;
    }
    if (points.empty() || d < points.front().distance || d >= points.back().distance) {
        return std::nullopt;
    }
    // The first point beyond d; the test above leaves one, and one before it.
    int next = 1;
    while (d >= points[next].distance) {
        ++next;
    }
    const AiPoint& from = points[next - 1];
    const AiPoint& to = points[next];
    return Stretch{from, to, (d - from.distance) / (to.distance - from.distance), next - 1};
}

void place_on_straight(const Stretch& stretch, F& x, F& z) {
    const PlanePoint point = along_straight(stretch.from, stretch.to, stretch.t);
    x = point.x;
    z = point.z;
}

void place_on(const AiCourse& course, const Stretch& stretch, F& x, F& z) {
    if (stretch.from.kind == AiPoint::kStraight) {
        place_on_straight(stretch, x, z);
        return;
    }
    const PlanePoint point = recent_arc(course.behaviour, stretch.from, stretch.to).at(stretch.t);
    x = point.x;
    z = point.z;
}

}  // namespace

// Takes the first line in the choice's list that has points, passing over numbers that are no
// line's. A choice out of range uses the racing line's list.
int AiCourse::resolve(int choice) const {
    if (ready != 1) {
        return -1;
    }
    for (const int candidate :
         candidates[choice >= 0 && choice < kLineCount ? choice : line::racing]) {
        if (candidate == kEndOfList) {
            break;
        }
        if (candidate < kLineCount && !lines[candidate].empty()) {
            return candidate;
        }
    }
    return -1;
}

AiCourse::Span AiCourse::span(int line, int hint, F distance, int& next, int& prev,
                              bool* out_of_range) const {
    const std::span<const AiPoint> points = this->points(line);
    const int count = static_cast<int>(points.size());
    if (count == 0) {
        return no_span;
    }
    const bool before = distance < points.front().distance;
    if (before || distance >= points.back().distance) {
        // The closing stretch runs from the last point to the first, so both cases give the same
        // pair, and the return value tells on which side of the lap's end the distance lies. A
        // line of one point gives it as both ends.
        prev = count - 1;
        next = 0;
        return before ? before_first : after_last;
    }
    // Outward from the hint, to each side in turn.
    for (int attempt = 0; attempt <= count; ++attempt) {
        // The steps grow and alternate in sign, so a hint of 5 tries 5, 6, 4, 7, 3. One wrap is
        // enough for a hint that starts inside the line; one further out may still miss it, which
        // is reported and passed over.
        hint += attempt % 2 == 1 ? attempt : -attempt;
        const int i = hint < 0 ? hint + count : hint >= count ? hint - count : hint;
        if (i < 0 || i >= count) {
            if (out_of_range) {
                *out_of_range = true;
            }
        } else if (i != 0 && points[i - 1].distance <= distance && distance < points[i].distance) {
            // `i` is the point that ends the stretch. Point 0 is skipped above because only the
            // closing stretch ends there.
            prev = i - 1;
            next = i;
            return between;
        }
    }
    return no_span;
}

bool AiCourse::evaluate(int line, int hint, F distance, F& x, F& z, F& height) const {
    const std::optional<Stretch> stretch = stretch_at(*this, line, hint, distance);
    if (!stretch) {
        return false;
    }
    place_on(*this, *stretch, x, z);
    height = interpolate(stretch->from.height, stretch->to.height, stretch->t);
    return true;
}

int AiCourse::evaluate_stop(int line, F distance, F& x, F& z, F& height) const {
    const std::optional<Stretch> stretch = stop_stretch_at(*this, line, distance);
    if (!stretch) {
        return -1;
    }
    place_on_straight(*stretch, x, z);
    height = interpolate(stretch->from.height, stretch->to.height, stretch->t);
    return stretch->first;
}

bool AiCourse::position(int line, int hint, F distance, F& x, F& z) const {
    // The same places as the evaluations give, without the heights that no caller here reads.
    if (line == line::stops) {
        const std::optional<Stretch> stretch = stop_stretch_at(*this, line, distance);
        if (stretch) {
            place_on_straight(*stretch, x, z);
        }
        return stretch.has_value();
    }
    const std::optional<Stretch> stretch = stretch_at(*this, line, hint, distance);
    if (stretch) {
        place_on(*this, *stretch, x, z);
    }
    return stretch.has_value();
}

// The mark that starts the stretch decides. Before the first mark the last one still holds, since
// `span` then gives it as `prev`; with no marks the answer is false.
bool AiCourse::side_swapped(int hint, F distance) const {
    const std::vector<AiPoint>& marks = lines[line::lane_swaps];
    int next = 0;
    int prev = 0;
    // A hint equal to the size may pass, because `span` wraps it to 0.
    const int start = hint > std::ssize(marks) ? 0 : hint;
    return span(line::lane_swaps, start, distance, next, prev) != no_span &&
           marks[prev].kind != AiPoint::kStraight;
}

// From the right lane, the left lane is found here while the sides are normal and through
// `lane_right` where they are swapped; the other query then gives -1.
int AiCourse::lane_left(int choice, int hint, F distance) const {
    return side_swapped(hint, distance) ? line_a(choice) : line_b(choice);
}

int AiCourse::lane_right(int choice, int hint, F distance) const {
    return side_swapped(hint, distance) ? line_b(choice) : line_a(choice);
}

int AiCourse::line_a(int choice) const {
    const bool beside = choice == line::left_lane || choice == line::racing;
    return beside && !lines[line::right_lane].empty() ? line::right_lane : -1;
}

int AiCourse::line_b(int choice) const {
    const bool beside = choice == line::right_lane || choice == line::racing;
    return beside && !lines[line::left_lane].empty() ? line::left_lane : -1;
}

// Samples every half metre, up to 5 m ahead, until a place lies far enough from the base to give a
// steady direction. If none does, the last sample is used.
F ai_line_heading(const AiCourse& course, int line, int hint, F distance) {
    PlanePoint base;
    PlanePoint ahead;
    course.position(line, hint, distance, base.x, base.z);
    F dx, dz;
    for (int i = 0; i < kHeadingSamples; ++i) {
        distance += ee::kHalf;
        course.position(line, hint, distance, ahead.x, ahead.z);
        dx = ahead.x - base.x;
        dz = ahead.z - base.z;
        if (ee::sqrt(dx * dx + dz * dz) >= kHeadingBase) {
            break;
        }
    }
    // Heading 0 points along +z and grows towards -x: dx = -1 with dz = 0 gives a quarter turn.
    return atan2(course.behaviour, -dx, dz);
}

F road_height(const CourseQuery& query, int& segment, bool& off_road, F x, F z, F y) {
    // `segment` goes in as the hint and, on a hit, comes back as the segment found; z changes sign
    // because the query works in the course frame.
    const Ground sample = query.ground_at(x, y, -z, segment);
    off_road = sample.miss != 0;
    if (off_road) {
        return ee::kZero;
    }
    segment = sample.seg;
    return sample.height;
}

}  // namespace trov::sim::exact
