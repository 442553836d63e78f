#pragma once

#include "sim/car/car.h"
#include "sim/car/tick_records.h"

// The slow states of a wheel.

namespace trov::sim::exact {

void brake_heat(Car& car, const BrakeHeatConsts& constants);

/// A wheel's brake heat a tick on, where `full_force` is its axle's full brake force at the rim.
ee::F heated(const Wheel& w, ee::F full_force, const BrakeHeatConsts& constants, ee::F dt);

/// Whether `heated` leaves a wheel's brake as it is, at +0: the brake is cold and not applied, and
/// no cooling figure nor the tick's length has its sign bit set (`only_cools`). Its effort is then
/// a zero and so is its heating; its cooling is a zero or positive, so that the heat a tick on is a
/// zero, to which +0 adds as +0, or falls below zero and is held at +0.
bool only_cools(const BrakeHeatConsts& constants, ee::F dt);
bool stays_cold(const Wheel& w, bool cooling_only);

void tire_wear(Car& car, const WearParams& wear);

/// Marks a car whose tyres have lost too much grip, and has the AI ask for a pit stop.
void wear_flags(Car& car, const WearParams& wear, const PitMode& pit);

}  // namespace trov::sim::exact
