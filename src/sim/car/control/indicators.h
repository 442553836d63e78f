#pragma once

#include "sim/car/car.h"
#include "sim/car/constants.h"

namespace trov::sim::exact {

/// Measures `understeer` and `oversteer`; both are 0 unless the car moves forward.
void steer_indicators(Car& car, const AidInputs& inputs);

}  // namespace trov::sim::exact
