#pragma once

#include "sim/car/car.h"
#include "sim/race/start/cars/start_plan.h"
#include "sim/race/start/placement.h"

// The places from which a car can start. Both functions that throw do so as `start_car` does.

namespace trov::sim::exact {

/// A grid slot, which marks a car's nose. Throws for one outside the grid.
Placement grid_slot_place(const StartRace& race, int slot);
/// Where the middle of a car stands whose nose is at a grid slot.
Placement behind_nose(const Placement& slot, ee::F body_front);

/// Half a metre past a car's own pit box. Throws when the course has too few.
Placement pit_start_place(const StartRace& race, int car_index);
/// The point of the stop line that is a car's box; in a large field several cars share one.
int pit_box_of(const StartRace& race, int car_index);

}  // namespace trov::sim::exact
