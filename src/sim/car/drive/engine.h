#pragma once

#include "sim/car/car.h"
#include "sim/car/constants.h"

namespace trov::sim::exact {

/// The torque curve at `omega`, scaled by the engine's condition.
ee::F full_throttle_torque(const Car& car, const Condition& condition, ee::F omega);

ee::F friction_torque(const Car& car, ee::F omega);

/// Stores `omega` in `rpm`, cut to a whole number and never below idle.
void engine_rpm(Car& car);

/// The net torque at a throttle, after the rev limiter and the power cap.
ee::F engine_output(Car& car, ee::F throttle);

/// `engine_output` behind the turbo's lag. Advances the turbo and its sound values.
ee::F engine_torque(Car& car, ee::F throttle);

}  // namespace trov::sim::exact
