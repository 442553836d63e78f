#pragma once

#include "sim/car/car.h"
#include "sim/car/constants.h"
#include "sim/car/units.h"
#include "sim/course/ai_course.h"

// How fast the AI may go, and the pedals that hold that speed. Speeds are in m/s.

namespace trov::sim::exact {

/// The slowest that the AI takes a corner, and its speed at the pit boxes.
inline constexpr Paired kTwentyKmh{0x40B1C71D, 0x40B1C71B};

/// For the arc that starts at a point of the car's line.
ee::F ai_corner_speed(const Car& car, const AiCourse& course, const WearParams& wear, int point);

/// Sets the AI's throttle, and its brake or shift lock.
void ai_speed_control(Car& car, ee::F target, ee::F gain);
/// From 0 to 1. `later` selects the constants of the last two programs.
ee::F ai_throttle_for(ee::F speed, ee::F target, ee::F base, ee::F gain, bool later);

}  // namespace trov::sim::exact
