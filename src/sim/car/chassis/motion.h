#pragma once

#include "sim/car/car.h"
#include "sim/car/tick_records.h"

// A car's motion in the ground plane. Position and heading advance in the collision step.

namespace trov::sim::exact {

/// Sets `dt` and `inv_dt` from the car's time scale.
void step_length(Car& car);

void step_x51d(Car& car);

/// Follows the slipstream and sets the drag and both downforces.
void aero(Car& car, const Slipstream& slipstream);

/// What a tick needs before the driver's input: timers, air, engine torques, grip and slip.
void prep(Car& car, const PrepInput& input);

/// The sine and cosine of each wheel's slip direction, which the forces along the car and those
/// across it both take: the direction stands from the tick's start to the end of its dynamics.
struct SlipTurns {
    PerWheel<ee::F> sin, cos;
    /// The sine times the wheel's slip force across, and the cosine times the force against the
    /// slip: both balances take them, and the forces stand between the two.
    PerWheel<ee::F> sin_across, cos_against;
};

SlipTurns slip_turns(const Car& car);

/// Balances the forces along the car. Brakes and side forces may stop it but never reverse it.
void forward_step(Car& car, const SlipTurns& turns);

bool airborne(const Car& car);

/// Balances the forces across the car and their moment.
void lateral_yaw(Car& car, const SlipTurns& turns, bool is_airborne);

/// The side force that holds a nearly standing wheel, whose slip angle means nothing.
ee::F low_speed_hold(const Wheel& w, const TireForce& t, bool late);

/// Applies the tick's accelerations to the velocity, or keeps a stopped or held car still.
void stop_hold(Car& car, bool is_airborne);

}  // namespace trov::sim::exact
