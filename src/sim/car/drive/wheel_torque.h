#pragma once

#include "sim/car/car.h"
#include "sim/car/constants.h"

namespace trov::sim::exact {

/// Each wheel's torque from the road and from its brake.
void wheel_net_torque(Car& car);

/// The hybrid's front motors, then the axles that move torque to the outer wheel.
void torque_vectoring(Car& car, const Hybrid& hybrid);

/// Sets the rim speeds from the axle speeds and each axle's differential.
void wheel_speeds(Car& car);

}  // namespace trov::sim::exact
