#pragma once

#include "core/callback/function_ref.h"
#include "core/maths/random.h"
#include "sim/car/phases/tick_cars.h"
#include "sim/car/tick_records.h"

// The stretches of a tick that need neither the AI nor the other cars. A car's own steps keep their
// order, which is part of the result. No step reads or writes another car, so the order across the
// cars matters only to the steps that draw from the race's random numbers: every car's chassis
// outputs are handed on before any car's flaps move.

namespace trov::sim::exact {

/// Told of each car's chassis phase, with the car's index in the span.
using ChassisCallback = FunctionRef<void(int, const ChassisOutputs&, Vu0Random&)>;

/// From the drivers' input to the velocities that the collision step will apply.
void dynamics_passes(const TickCars& field, const RaceInputs& race);

/// From the poses that the collision step left to the end of the cars' tick.
void chassis_passes(const TickCars& field, const RaceInputs& race, Vu0Random& random,
                    ChassisCallback callback);

}  // namespace trov::sim::exact
