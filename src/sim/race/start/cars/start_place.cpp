/*
 * Turns a grid slot or a pit box into a place in the cars' plane. Grid slots come from the course
 * or, beyond its own, from one of two made grids chosen by the grid kind. Pit boxes are counted
 * from the far end of the stop line, with the landmark points at both ends left out.
 */
#include "sim/race/start/cars/start_place.h"

#include <stdexcept>

#include "sim/car/arithmetic.h"
#include "sim/car/units.h"
#include "sim/course/course_query.h"
#include "sim/program/program_data.h"
#include "sim/race/start/made_grid.h"

namespace trov::sim::exact {
namespace {

constexpr int kCourseGridSlots = 8;
/// The stop line's landmarks: three points before the boxes and three after them.
constexpr int kLandmarksEachEnd = 3;

// Boxes run backwards along the line. With 14 points, car 0 gets point 10 and car 7 gets point 3,
// which leaves points 0 to 2 and 11 to 13 as landmarks.
int own_box(int stop_points, int car_index) {
    return stop_points - 1 - kLandmarksEachEnd - car_index;
}

}  // namespace

Placement grid_slot_place(const StartRace& race, int slot) {
    const int course_slots = static_cast<int>(race.query->slots.size());
    const bool made = race.grid_kind != kCourseGrid && slot >= course_slots;
    if (slot < 0 || slot >= (made ? kMaxCars : kCourseGridSlots)) {
        throw std::runtime_error("race start: a grid slot outside the grid");
    }
    Placement place;
    // Both makers share a signature, so the choice is made once here. If the chosen one answers
    // false, the code below still finds a place.
    const auto make = race.grid_kind == kOlderMadeGrid ? older_made_grid_slot : made_grid_slot;
    if (made && make(race, slot, place)) {
        return place;
    }
    // A slot that could not be made reuses a course slot: with 8 of them, slot 10 stands on slot
    // 2.
    const int stored = made && course_slots > 0 ? slot % course_slots : slot;
    const auto [x, height, z, own_heading] = race.query->slot(stored, race.slot_variant);
    // Every stored slot takes the pole's heading; its own is read but left aside. The course's z
    // has the opposite sign to the plane's y.
    const F pole_heading = ee::bits(race.query->slot(0, race.slot_variant)[3]);
    return {-1, ee::bits(x), -ee::bits(z), ee::bits(height),
            pole_heading + kHalfTurn(race.program->behaviour)};
}

// Forward in the plane is (-sin, cos) of the heading, so stepping back from the nose adds the sine
// and subtracts the cosine.
Placement behind_nose(const Placement& slot, F body_front) {
    return {-1, slot.x + body_front * ee::sin(slot.heading),
            slot.y - body_front * ee::cos(slot.heading), slot.height, slot.heading};
}

Placement pit_start_place(const StartRace& race, int car_index) {
    const std::span<const AiPoint> points = race.ai_course->points(line::stops);
    const int index = own_box(static_cast<int>(points.size()), car_index);
    if (index < 0) {
        throw std::runtime_error("race start: the course's stop line has no pit box for the car");
    }
    const AiPoint& box = points[index];
    return {box.segment, box.x - kHalf * ee::sin(box.heading), box.z + kHalf * ee::cos(box.heading),
            box.height, box.heading};
}

int pit_box_of(const StartRace& race, int car_index) {
    const int points = static_cast<int>(race.ai_course->points(line::stops).size());
    const int boxes = points - 2 * kLandmarksEachEnd;
    // Cars beyond the boxes cycle through boxes 1 and up. With 8 boxes, cars 8 to 14 get boxes 1
    // to 7, and car 15 gets box 1 again.
    if (race.grid_kind == kMadeGrid && boxes > 1 && car_index >= boxes) {
        // The first box stays the player's.
        car_index = 1 + (car_index - boxes) % (boxes - 1);
    }
    return points == 0 ? 0 : own_box(points, car_index);
}

}  // namespace trov::sim::exact
