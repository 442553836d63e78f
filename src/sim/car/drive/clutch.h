#pragma once

#include "sim/car/car.h"
#include "sim/car/constants.h"

namespace trov::sim::exact {

/// Advances the clutch's state from the driver's request and notes the speeds of its two sides.
void clutch_engage(Car& car);

/// The first step of the dynamics: the clutch, the brake torques and the wheels' flags.
void brakes_and_clutch(Car& car);

/// Advances the engine's speed once the axles have moved, and closes a clutch whose sides have met.
void engine_speed(Car& car, const Hybrid& hybrid);

}  // namespace trov::sim::exact
