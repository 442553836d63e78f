/*
 * Makes a slot behind the course's grid from the nearest points of the racing line, without
 * refining the distance. The pattern and the final settling are shared with the other made grid,
 * but the offset follows one column's fraction of the road and is checked against the ground only.
 */
#include "sim/course/course_query.h"
#include "sim/race/start/grid_pattern.h"
#include "sim/race/start/made_grid.h"
#include "sim/race/start/older_slot.h"

namespace trov::sim::exact {
namespace {

/// Adds one of the course's slots, measured from the racing line's nearest point.
void measure_slot(const StartRace& race, const CourseQuery::Slot& slot, GridPattern& pattern) {
    const PlanePoint point{slot.x, -slot.z};
    const AiCourse& course = *race.ai_course;
    const AiPoint& near = nearest_line_point(course.points(course.resolve(line::racing)), point);
    const PlaneFrame frame(near.x, near.z, near.heading);
    // The line is taken as straight around its nearest point. A slot 3 m behind a point at 120 m
    // is entered at 117, and the road is measured at that foot, not at the point.
    const F along = frame.forward_of(point);
    const PlanePoint foot = frame.ahead(along);
    pattern.add(near.distance + along, frame.side_of(point),
                older_road_span(race, {near.segment, foot.x, foot.z, near.height, near.heading}));
}

}  // namespace

bool older_made_grid_slot(const StartRace& race, int slot, Placement& place) {
    // This check must come first: `measure_slot` uses the resolved racing line without testing it.
    if (!GridPattern::can_make(race, slot)) {
        return false;
    }
    GridPattern pattern(race.query->length);
    for (const CourseQuery::Slot& course_slot : race.query->slots) {
        measure_slot(race, course_slot, pattern);
    }
    // The step has no upper cut here, so a pitch of 60 m gives slots 30 m apart.
    const std::optional<F> distance = pattern.distance_of(slot, pattern.step());
    Placement on_line;
    if (!distance || !line_position(race, line::racing, *distance, on_line)) {
        return false;
    }
    const Across road = older_road_span(race, on_line);
    const F fraction = pattern.single_file() ? kHalf : pattern.same_column(slot).fraction;
    place = settle_beside(race, road,
                          older_offset_on_road(race, road, older_wanted_offset(fraction, road)));
    return true;
}

}  // namespace trov::sim::exact
