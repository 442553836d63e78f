#pragma once

#include "sim/car/car.h"

// The wheels' geometry and motion, derived from the body's.

namespace trov::sim::exact {

/// A wheel's angle for a steering command, toe included.
ee::F wheel_steer_angle(const Params& p, int wheel, ee::F steer);
void wheel_steer(Car& car);

/// Where the hubs lie from the centre of gravity, in world axes.
void hub_offsets_xy(Car& car);
void hub_offsets_z(Car& car);
void hub_offsets(Car& car);

/// The car's speeds along and across the ground frame, and those of its hubs.
void hub_velocities(Car& car);

void speed_ramp(Car& car);

/// Wraps the heading, turns the wheels and renews what the drawing side reads. Whenever an angle
/// wraps, its previous value moves with it, so that interpolation never jumps.
void wheel_spin(Car& car);

}  // namespace trov::sim::exact
