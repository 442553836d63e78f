#pragma once

#include "sim/car/car.h"
#include "sim/car/constants.h"

// The hybrid car: an engine and a motor at the rear, a motor on each front wheel, and a store that
// braking and a generator fill. The front motors, the rear motor and the generator each move the
// store within a tick, in that order.

namespace trov::sim::exact {

bool hybrid_car(const Car& car, const Hybrid& hybrid);

ee::F hybrid_store(const Car& car);
void set_hybrid_store(Car& car, ee::F energy);

/// Fills the store for the start of a race.
void hybrid_start(Car& car, const Hybrid& hybrid);

/// Clears the flow indicator before a tick.
void hybrid_step(Car& car);

/// Returns the part of `energy` that fitted.
ee::F hybrid_charge(Car& car, const Hybrid& hybrid, ee::F energy);

/// Returns the part of `energy` that was there.
ee::F hybrid_draw(Car& car, const Hybrid& hybrid, ee::F energy);

/// How full the store counts as, 0 to 1.
ee::F hybrid_level(const Car& car, const Hybrid& hybrid);

/// What the driver asks of the rear motor: -1 is full recovery, 1 its rated power.
ee::F hybrid_demand(const Car& car, const Hybrid& hybrid);

/// The engine's throttle when the motors take their share of the driver's.
ee::F hybrid_engine_throttle(const Car& car, const Hybrid& hybrid);

/// The rear motor's torque on the engine's side of the gearbox.
ee::F hybrid_rear_torque(Car& car, const Hybrid& hybrid);

/// The engine's net torque while it drives only the generator. May raise `throttle`.
ee::F hybrid_open_clutch_torque(Car& car, const Hybrid& hybrid);

/// The power in kW of a torque at the engine's present speed.
ee::F hybrid_shaft_power(const Car& car, ee::F torque);

/// The power in kW of a braking force times its speed.
ee::F hybrid_recovered_power(const Car& car, ee::F force_by_speed);

}  // namespace trov::sim::exact
