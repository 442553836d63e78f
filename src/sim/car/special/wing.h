#pragma once

#include "sim/car/car.h"

namespace trov::sim::exact {

bool has_moving_wing(const Car& car);

/// Raises or lowers the wing of a car that has one, by its speed.
void wing_step(Car& car);

}  // namespace trov::sim::exact
