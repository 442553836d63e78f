#pragma once

#include "sim/car/car.h"
#include "sim/race/start/placement.h"

namespace trov::sim::exact {

/// Sets a car down at a place, resting on its springs and following the road's slope.
void pose(Car& car, const StartRace& race, const Placement& place);

}  // namespace trov::sim::exact
