#pragma once

#include <functional>

#include "core/maths/random.h"
#include "sim/car/phases/tick_cars.h"
#include "sim/car/tick_records.h"

// The stretches of a tick that need neither the AI nor the other cars. Each phase passes over all
// cars before the next begins; that order is part of the result.

namespace trov::sim::exact {

/// Told of each car's chassis phase, with the car's index in the span.
using ChassisCallback = std::function<void(int, const ChassisOutputs&, Vu0Random&)>;

/// From the drivers' input to the velocities that the collision step will apply.
void dynamics_passes(const TickCars& field, const RaceInputs& race);

/// From the poses that the collision step left to the end of the cars' tick.
void chassis_passes(const TickCars& field, const RaceInputs& race, Vu0Random& random,
                    const ChassisCallback& callback);

}  // namespace trov::sim::exact
