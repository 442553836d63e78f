#pragma once

#include "sim/car/car.h"
#include "sim/car/constants.h"
#include "sim/car/units.h"

// What the controlled centre couplings ask for. Each answers with a torque for the front axle.

namespace trov::sim::exact {

/// The answer that asks for both axles to be held together; negated, for them to run free.
inline constexpr Paired kCouplingLock{0x47BF6800, 0x47BF67FF};  // 98000

/// `output` is the gearbox's torque; `late` selects the last releases' constants.
ee::F fixed_share_request(const Car& car, ee::F output, bool late);
ee::F steer_sensed_request(const Car& car, ee::F output, bool late);

/// The grip-sensing coupling's gain on half the output, or the lock or the free answer. `front` and
/// `rear` are the axles' sums of wheel torques.
ee::F awd5_gain(const Car& car, ee::F output, ee::F front, ee::F rear, const Awd3& awd);

}  // namespace trov::sim::exact
