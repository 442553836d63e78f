#pragma once

#include "sim/car/car.h"
#include "sim/car/constants.h"

// Traction control, stability control (ASCC) and anti-lock brakes. They change the throttle and the
// wheels' brake levels between the slip ratios and the dynamics of a tick.

namespace trov::sim::exact {

/// Runs every aid with the settings of whoever drives.
void aids(Car& car, const AidInputs& inputs);

/// With the player's settings; the handbrake suspends stability control.
void driver_aids(Car& car, const AidInputs& inputs);

/// With the AI's settings.
void scripted_aids(Car& car, const AidInputs& inputs);

void tcs(Car& car, const Aids& settings);

/// The share of wheelspin still allowed at a lateral acceleration.
ee::F tcs_lateral(ee::F lateral_g, ee::F slope, ee::F threshold);

/// The brake cut while steering on dirt, then stability control, then the anti-lock brakes.
void brakes(Car& car, const Aids& settings, bool allow_ascc, const AidInputs& inputs);

/// `slip_limits` are the slip ratios at which the anti-lock brakes will hold each wheel.
void ascc(Car& car, const Aids& settings, PerWheel<ee::F>& slip_limits, bool allowed,
          const AsccSwitches& switches);

void brake_add(Wheel& w, ee::F amount);

/// Whether the display shows the aid as switched on.
bool tcs_on(const Aids& settings);
bool ascc_on(const Aids& settings, const AsccSwitches& switches);

}  // namespace trov::sim::exact
