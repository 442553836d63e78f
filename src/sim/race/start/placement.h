#pragma once

#include "core/ee/maths.h"
#include "sim/course/ai_stretch.h"
#include "sim/course/ground.h"
#include "sim/race/start/start_race.h"

namespace trov::sim::exact {

/// A place on the road, in the cars' plane.
struct Placement {
    int segment = -1;
    ee::F x, y, height, heading;
};

/// The axes at a point of the cars' plane. Sideways offsets are positive to the right.
struct PlaneFrame {
    ee::F x, y;
    ee::F cos, sin;

    PlaneFrame(ee::F at_x, ee::F at_y, ee::F heading)
        : x(at_x), y(at_y), cos(ee::cos(heading)), sin(ee::sin(heading)) {}
    explicit PlaneFrame(const Placement& place) : PlaneFrame(place.x, place.y, place.heading) {}

    PlanePoint origin() const { return {x, y}; }
    PlanePoint ahead(ee::F forward) const { return {x + forward * -sin, y + forward * cos}; }
    PlanePoint beside(ee::F side) const { return {x + side * cos, y + side * sin}; }
    PlanePoint point(ee::F forward, ee::F side) const {
        const PlanePoint on_axis = ahead(forward);
        return {on_axis.x + side * cos, on_axis.z + side * sin};
    }

    ee::F forward_of(PlanePoint p) const { return (p.x - x) * -sin + (p.z - y) * cos; }
    ee::F side_of(PlanePoint p) const { return (p.x - x) * cos + (p.z - y) * sin; }
};

/// Brings a distance into the lap. False when the lap is too short for that.
bool wrap_into_lap(ee::F& distance, ee::F lap_length);

/// The place at any distance along the AI line that `choice` resolves to. False, with nothing
/// written, when the course has no such line or no length.
bool line_position(const StartRace& race, int choice, ee::F distance, Placement& place);

/// The same for whole metres from the start line, kept within a lap of it. Gives 0 when that fails,
/// -1 for a place behind the line and 1 for any other.
int place_on_line(const StartRace& race, int distance, Placement& place, int lane);

/// The road under a point close to a known place.
Ground ground_near(const StartRace& race, const Placement& known, PlanePoint point);

inline bool is_road_of(const Ground& ground, std::uint8_t material) {
    return !ground.miss && ground.material == material;
}

}  // namespace trov::sim::exact
