#pragma once

#include "sim/car/car.h"
#include "sim/car/constants.h"

namespace trov::sim::exact {

/// The decision to stay in the present gear; any other decision is the gear to select.
constexpr int kKeepGear = -1;

void set_gear(Car& car, std::uint8_t gear);

/// The gear that the automatic holds at a road speed; reverse for a negative one.
unsigned gear_for_speed(const Car& car, ee::F speed);

/// Decides and selects the gear for the next tick.
void gear_step(Car& car, const GearSettings& settings);

/// A stepped gearbox's decision, by the driver's style. These may move the one-press latch.
int gear_decision(Car& car, const GearSettings& settings);
int shift_auto(Car& car, const GearSettings& settings, bool kickdown);
int shift_manual(Car& car);
int shift_sequential(Car& car);
int shift_sequential_reverse(Car& car);

/// Moves the number of gears by which a light throttle shifts early toward its target.
void kickdown_step(Car& car);

/// A stepless gearbox only chooses between forward and reverse.
void stepless_gear(Car& car);

}  // namespace trov::sim::exact
