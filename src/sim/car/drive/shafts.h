#pragma once

#include "sim/car/car.h"

namespace trov::sim::exact {

/// The speed of the driven axle as the clutch sees it.
ee::F driven_axle_speed(const Car& car);

/// The ratio between the clutch and the axle. A gearbox that travels between fixed ratios drives
/// through first gear's and carries the rest in `Car::Later::cvt_ratio`.
ee::F drive_ratio(const Car& car);

/// The driven axle's speed through the present gear; never negative.
ee::F wheel_side_speed(const Car& car);

}  // namespace trov::sim::exact
