#pragma once

#include "sim/car/car.h"
#include "sim/car/constants.h"

namespace trov::sim::exact {

/// Sets each tyre's grip factor and display level from its wear. Returns 0, and changes nothing,
/// when tyres do not wear in this race or where the car stands.
int wear_grip(Car& car, const WearParams& wear);

/// The most that each tyre can grip, from its load, surface, camber and wear.
void peak_force(Car& car, const WearParams& wear);

/// In the last releases, scales the side grip of AI cars by their drive class.
void class_grip_scale(Car& car, const GripTable& grip_table);

}  // namespace trov::sim::exact
