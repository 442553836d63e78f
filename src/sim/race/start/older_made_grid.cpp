#include <algorithm>

#include "sim/course/course_query.h"
#include "sim/race/start/grid_pattern.h"
#include "sim/race/start/made_grid.h"

namespace trov::sim::exact {
namespace {

constexpr F kNarrowestRoad = ee::bits(0x4019999A);  // 2.4
constexpr F kFarthest = ee::bits(0x7F7FFFFF);

struct Probe {
    F forward, side;
};
constexpr std::array<Probe, 4> kProbes{
    {{F(0), F(0)}, {F(-4), F(0)}, {F(-2), F(-1)}, {F(-2), F(1)}}};

const AiPoint& nearest_point(std::span<const AiPoint> points, PlanePoint to) {
    const AiPoint* nearest = &points.front();
    F best = kFarthest;
    for (const AiPoint& point : points) {
        const F dx = to.x - point.x;
        const F dy = to.z - point.z;
        if (const F squared = dx * dx + dy * dy; squared < best) {
            best = squared;
            nearest = &point;
        }
    }
    return *nearest;
}

/// Adds one of the course's slots, measured from the racing line's nearest point.
void measure_slot(const StartRace& race, const CourseQuery::Slot& slot, GridPattern& pattern) {
    const PlanePoint point{slot.x, -slot.z};
    const AiCourse& course = *race.ai_course;
    const AiPoint& near = nearest_point(course.points(course.resolve(line::racing)), point);
    const PlaneFrame frame(near.x, near.z, near.heading);
    const F along = frame.forward_of(point);
    const PlanePoint foot = frame.ahead(along);
    pattern.add(near.distance + along, frame.side_of(point),
                older_road_span(race, {near.segment, foot.x, foot.z, near.height, near.heading}));
}

F wanted_offset(F fraction, const Across& road) {
    if (road.width() < kNarrowestRoad) {
        return road.centre();
    }
    const F offset = road.left + fraction * road.width();
    if (offset < road.left + kRoadEdgeMargin) {
        return road.left + kRoadEdgeMargin;
    }
    return at_most(offset, road.right - kRoadEdgeMargin);
}

F offset_on_road(const StartRace& race, const Across& road, F wanted) {
    const PlaneFrame frame(road);
    F offset;
    const auto on_road = [&](const Probe& probe) {
        const PlanePoint point = frame.point(probe.forward, offset + probe.side);
        return is_road_of(ground_near(race, road, point), road.material);
    };
    for (const F share : kShares) {
        offset = road.centre() + (wanted - road.centre()) * share;
        if (!road.off_road && std::ranges::all_of(kProbes, on_road)) {
            break;
        }
    }
    return offset;
}

}  // namespace

bool older_made_grid_slot(const StartRace& race, int slot, Placement& place) {
    if (!GridPattern::can_make(race, slot)) {
        return false;
    }
    GridPattern pattern(race.query->length);
    for (const CourseQuery::Slot& course_slot : race.query->slots) {
        measure_slot(race, course_slot, pattern);
    }
    const std::optional<F> distance = pattern.distance_of(slot, pattern.step());
    Placement on_line;
    if (!distance || !line_position(race, line::racing, *distance, on_line)) {
        return false;
    }
    const Across road = older_road_span(race, on_line);
    const F fraction = pattern.single_file() ? kHalf : pattern.same_column(slot).fraction;
    place = settle_beside(race, road, offset_on_road(race, road, wanted_offset(fraction, road)));
    return true;
}

}  // namespace trov::sim::exact
