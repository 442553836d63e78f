#pragma once

#include "sim/car/car.h"

// The drive of electric mod cars.

namespace trov::sim::exact {

/// Adds the brake torque that keeps an electric car from creeping below 5 km/h.
void electric_hold_brake(Car& car);

/// The motor's torque at a throttle, regeneration included.
ee::F electric_motor_torque(Car& car, ee::F throttle);

}  // namespace trov::sim::exact
