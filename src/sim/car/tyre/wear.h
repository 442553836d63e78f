#pragma once

#include "sim/car/car.h"
#include "sim/car/tick_records.h"

// The slow states of a wheel.

namespace trov::sim::exact {

void brake_heat(Car& car, const BrakeHeatConsts& constants);

void tire_wear(Car& car, const WearParams& wear);

/// Marks a car whose tyres have lost too much grip, and has the AI ask for a pit stop.
void wear_flags(Car& car, const WearParams& wear, const PitMode& pit);

}  // namespace trov::sim::exact
