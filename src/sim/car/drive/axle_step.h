#pragma once

#include "sim/car/car.h"
#include "sim/car/constants.h"

namespace trov::sim::exact {

/// Carries the engine's torque through the clutch and the gearbox and advances both axle speeds.
void axle_step(Car& car, const Awd3& awd, const Stepless& stepless, const Hybrid& hybrid);

/// The Vexlin edition's version, to which `axle_step` defers by rule. It adds stepless gearboxes,
/// the hybrid, unequal tyre sizes, and couplings that push whichever axle is slower.
void axle_step_later(Car& car, const Awd3& awd, const Stepless& stepless, const Hybrid& hybrid);

}  // namespace trov::sim::exact
