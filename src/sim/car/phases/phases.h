#pragma once

#include "sim/car/car.h"
#include "sim/car/tick_records.h"

// The two large phases of one car's tick. The order of their steps is part of the result.

namespace trov::sim::exact {

/// From pedals and slip to forces, wheel and engine speeds, gear, and the car's new velocity.
void dynamics(Car& car, const Statics& statics, const GearSettings& gears,
              const GripTable& grip_table);

/// A race's inputs of the chassis phase, with the per-car values cleared. `race.ground` must be
/// set.
ChassisInputs chassis_inputs(const RaceInputs& race);

/// After the collision step has moved the car: ground, suspension, attitude, feedback and speeds.
ChassisOutputs chassis(Car& car, const ChassisInputs& inputs);

}  // namespace trov::sim::exact
