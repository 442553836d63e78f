/*
 * Converts a distance along an AI line into a place with heading, height and segment. The distance
 * is brought into the lap first, then the line is evaluated there and a little further on, and the
 * road is looked up under the result. `place_on_line` adds a limit of nearly one lap either way
 * and reports the side of the start line.
 */
#include "sim/race/start/placement.h"

#include "sim/car/arithmetic.h"
#include "sim/course/course_query.h"
#include "sim/program/maths/rule_maths.h"

namespace trov::sim::exact {
namespace {

constexpr int kMostLapsAway = 4096;
constexpr F kHeadingBase{10};
constexpr F kLapMargin{20};

int point_from(std::span<const AiPoint> points, F distance) {
    int index = 0;
    // Stops at the first point not before the distance, or at the last point when the distance
    // lies beyond them all.
    while (index + 1 < std::ssize(points) && points[index].distance < distance) {
        ++index;
    }
    return index;
}

}  // namespace

bool wrap_into_lap(F& distance, F lap_length) {
    // The direction is fixed before the loop, so the distance moves one way only. On a 5000 m lap,
    // -300 becomes 4700, and 10200 becomes 200 after two steps. A lap length that is not positive
    // gives false at once.
    const bool behind = negative(distance);
    for (int lap = 0; positive(lap_length) && lap < kMostLapsAway; ++lap) {
        if (behind ? !negative(distance) : distance < lap_length) {
            return true;
        }
        distance += negated_if(!behind, lap_length);
    }
    return false;
}

bool line_position(const StartRace& race, int choice, F distance, Placement& place) {
    const AiCourse& course = *race.ai_course;
    const int line = course.resolve(choice);
    if (line < 0 || !wrap_into_lap(distance, race.query->length)) {
        return false;
    }
    const int index = point_from(course.points(line), distance);
    F x, y, height;
    F ahead_x, ahead_y, ahead_height;
    course.evaluate(line, index, distance, x, y, height);
    course.evaluate(line, index, distance + kHeadingBase, ahead_x, ahead_y, ahead_height);

    place.x = x;
    place.y = y;
    // The arguments match `PlaneFrame`, whose forward is (-sin, cos): a line running along +y
    // gives heading 0.
    place.heading = atan2(course.behaviour, x - ahead_x, ahead_y - y);
    place.segment = course.points(line)[index].segment;
    bool off_road = false;
    place.height = road_height(*race.query, place.segment, off_road, x, y, height);
    if (off_road) {
        // The next point of a long stretch lies too many segments away to be a hint.
        int found = -1;
        // The second lookup has no hint and starts a metre higher. Its segment is taken over only
        // if it finds road; otherwise the line point's segment stays.
        place.height = road_height(*race.query, found, off_road, x, y, height + kOne);
        place.segment = off_road ? place.segment : found;
    }
    return true;
}

int place_on_line(const StartRace& race, int distance, Placement& place, int lane) {
    const F limit = race.query->length - kLapMargin;
    // On a 5000 m lap the distance is held to 4980 m either way, so -6000 ends up 20 m past the
    // line. The result still follows the sign of the distance asked for, and 0 counts as not
    // behind.
    if (!line_position(race, lane, at_most(ee::max(F(distance), -limit), limit), place)) {
        return 0;
    }
    return distance < 0 ? -1 : 1;
}

Ground ground_near(const StartRace& race, const Placement& known, PlanePoint point) {
    // The query uses the course's axes, so the plane's second coordinate is negated; the known
    // segment serves as the hint.
    return race.query->ground_at(point.x, known.height + kOne, -point.z, known.segment);
}

}  // namespace trov::sim::exact
