#pragma once

#include "sim/race/start/placement.h"

// Grid slots beyond the course's own, for fields of up to 32 cars. Both forms measure the course's
// grid against the racing line and continue its pattern backwards. They answer false, with nothing
// written, for a slot of the course's grid, without a grid or a racing line, and a lap back.

namespace trov::sim::exact {

/// Keeps the car clear of the walls, on road of the grid's material.
bool made_grid_slot(const StartRace& race, int slot, Placement& place);

/// The form that older race records were made with; it heeds the ground only.
bool older_made_grid_slot(const StartRace& race, int slot, Placement& place);

}  // namespace trov::sim::exact
