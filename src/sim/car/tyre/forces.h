#pragma once

#include "sim/car/car.h"
#include "sim/car/constants.h"

// The steps that turn slip and grip into forces, in the order in which they run.

namespace trov::sim::exact {

/// Sets and returns `rolling`, and clears the sums that `forward_step` adds to.
ee::F rolling_resistance(Car& car, const Statics& statics);

/// Reads from the slip ratio how much of its grip each tyre uses lengthwise and how much is left.
void tyre_curves(Car& car);

void tyre_long_force(Car& car, const Statics& statics);

/// The two forces from the slip angle, cut back to the grip that is left.
void tyre_slip_force(Car& car);

}  // namespace trov::sim::exact
