#pragma once

#include "sim/car/car.h"
#include "sim/car/constants.h"

// What the driver feels through the controller.

namespace trov::sim::exact {

/// Sets `rumble`, 0 to 127, from the strongest of front-tyre work, bumps and hits.
void pad_rumble(Car& car);

/// Sets `steer_force` for a force-feedback wheel.
void steer_force(Car& car, const SteerFeel& feel);

}  // namespace trov::sim::exact
