#pragma once

#include <cstddef>
#include <span>

#include "sim/car/phases/tick_cars.h"
#include "sim/car/tick_records.h"

// The two large phases of the cars' tick. The order of each car's steps is part of the result.
//
// A phase runs in stages, each over every car of a block before the next begins. No step reads or
// writes another car, so that order across the cars changes nothing; but a stage's code is small
// enough to stay in the processor's first-level instruction cache while it runs over the cars, so
// it is fetched once a block rather than once a car, where a whole phase, several times that
// cache's size, would not stay.

namespace trov::sim::exact {

/// The most cars a phase's stages pass over before the next stage. The results that the steps keep
/// by their operands (a car's axes, sines and cosines) are found again a few steps later in the
/// same car, and the tables that keep them hold those of this many cars; the cars' own state
/// touched in a stage stays in the first-level data cache.
inline constexpr std::size_t kPhaseBlockCars = 8;

/// From pedals and slip to forces, wheel and engine speeds, gear, and each car's new velocity, for
/// a block of at most `kPhaseBlockCars` cars: more throw std::length_error.
void dynamics(const TickCars& field, const Statics& statics, const GearSettings& gears,
              const GripTable& grip_table);

/// A race's inputs of the chassis phase. `race.ground` must be set.
ChassisInputs chassis_inputs(const RaceInputs& race);

/// After the collision step has moved the cars: ground, suspension, attitude, feedback and speeds.
/// Each car's counts of wheels on marked and soft ground go to `counts`, at its index.
void chassis(const TickCars& field, const ChassisInputs& inputs, std::span<GroundCounts> counts);

}  // namespace trov::sim::exact
