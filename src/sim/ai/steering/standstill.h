#pragma once

#include "sim/car/car.h"

// What the AI does with a car that is not to drive on.

namespace trov::sim::exact {

/// Turns the AI's steering toward an angle, as fast as its driver can.
void ai_steer(Car& car, ee::F target);
/// Brakes, or rolls out after the last lap, and parks the car once it is at rest.
void ai_stop(Car& car, ee::F steer);
void ai_park(Car& car);
/// Revs a held car, and settles the engine for the launch in the last of the `ticks_left`.
void ai_hold(Car& car, int ticks_left);

}  // namespace trov::sim::exact
