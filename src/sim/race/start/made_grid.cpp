/*
 * Makes a grid slot behind the course's own by measuring each course slot against the racing line,
 * continuing the pattern and searching the road for an offset near the wanted one. Each stage can
 * fail, and `place` is assigned only after the last of them, so the caller's value survives a
 * false answer.
 */
#include "sim/race/start/made_grid.h"

#include "sim/course/course_query.h"
#include "sim/race/start/grid_pattern.h"
#include "sim/race/start/slot_search.h"

namespace trov::sim::exact {
namespace {

// As `step` gives at least 6 m, the made slots end up 6 to 8 m apart; a pitch of 20 would give 10
// and is cut to 8.
constexpr F kLongestStep{8};
constexpr int kRefinements = 2;

/// Adds one of the course's slots. Its distance starts as the checkpoints give it, and is then
/// moved along the racing line until the slot lies abeam.
bool measure_slot(const StartRace& race, const CourseQuery::Slot& slot, std::uint8_t material,
                  GridPattern& pattern) {
    const int segment = race.query->ground_at(slot.x, slot.y, slot.z, -1).seg;
    const PlanePoint point{slot.x, -slot.z};
    F distance = race.query->progress(slot.x, slot.y, slot.z, segment);
    for (int i = 0; i < kRefinements; ++i) {
        Placement on_line;
        if (!line_position(race, line::racing, distance, on_line)) {
            return false;
        }
        // Each pass adds how far the slot lies ahead of the line's point at the current distance.
        // On a bend that point's heading changes as it moves, so a second pass corrects the first.
        distance += PlaneFrame(on_line).forward_of(point);
    }
    Across road;
    if (!road_across(race, distance, material, road)) {
        return false;
    }
    pattern.add(distance, PlaneFrame(road).side_of(point), road);
    return true;
}

}  // namespace

bool made_grid_slot(const StartRace& race, int slot, Placement& place) {
    if (!GridPattern::can_make(race, slot)) {
        return false;
    }
    const CourseQuery::Slot& pole = race.query->slots.front();
    // The ground under the pole sets the material for every section measured here, the made slot's
    // included.
    const std::uint8_t material = race.query->ground_at(pole.x, pole.y, pole.z, -1).material;
    GridPattern pattern(race.query->length);
    for (const CourseQuery::Slot& course_slot : race.query->slots) {
        if (!measure_slot(race, course_slot, material, pattern)) {
            return false;
        }
    }
    const std::optional<F> distance =
        pattern.distance_of(slot, at_most(pattern.step(), kLongestStep));
    Across road;
    if (!distance || !road_across(race, *distance, material, road)) {
        return false;
    }
    const SlotSearch search(race, road, *distance);
    place = settle_beside(race, road, search.offset_near(pattern.wanted_offset(slot, road)));
    return true;
}

}  // namespace trov::sim::exact
