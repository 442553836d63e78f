#pragma once

#include "sim/car/car.h"

// The yaw rate on the circle that leads a car from its present course to the point it steers for,
// and the host's bounds of it where the console's rate would only be compared.

namespace trov::sim::exact {

/// The arc tangent of a direction new at nearly every tick (the car's course, its aim): the main
/// releases' pair cache of recent arc tangents would only be probed and filled, so it is skipped.
ee::F fresh_atan2(const Behaviour& behaviour, ee::F y, ee::F x);

/// The console's yaw rate that pursues the aim (`x`, `y`, from the car).
ee::F pursuit_yaw_rate(const Car& car, ee::F x, ee::F y);

/// Whether the car already turns the way the pursuit of the aim asks, and at least as fast: the
/// host's bounds of `pursuit_yaw_rate` lie strictly between zero and the car's yaw rate, where the
/// console's rate lies too, so the steering asks no slip and the rate itself is not needed. False
/// where the bounds do not settle it.
bool turns_fast_enough(const Car& car, ee::F x, ee::F y);

}  // namespace trov::sim::exact
