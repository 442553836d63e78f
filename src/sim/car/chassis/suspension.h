#pragma once

#include "sim/car/car.h"
#include "sim/car/constants.h"

namespace trov::sim::exact {

/// Sets `susp_x` from the hubs' heights over the road, scaled by `terrain`.
void suspension_coords(Car& car, ee::F terrain);

/// `bits` with bit i set for each wheel i that is past its bump limit.
unsigned bump_mask(const Car& car, unsigned bits);

/// Renews `terrain`, the coordinates and the bump mask.
void terrain_factor(Car& car);

/// `speed` is negative on compression.
ee::F damper_force(const Suspension& s, ee::F speed);

/// The force with which special kind 7 holds its speed-dependent ride height.
ee::F kind7_ride_force(const Car& car, int wheel, ee::F x, const Kind7Ride& ride);

/// One wheel's spring, damper and load at coordinate `x`. Returns spring plus damper force. `ride`
/// and `car` serve the special cars and may be null.
ee::F wheel_suspension(Wheel& w, const Suspension& s, ee::F inv_dt, ee::F x, const Kind7Ride* ride,
                       const Car* car, int wheel);

ee::F anti_roll(ee::F a, ee::F b, const Suspension& s);

/// `travel` is the coordinate's distance from its static value.
ee::F wheel_camber(const Params& p, int wheel, ee::F steer, ee::F travel);
ee::F hub_half_track(const Behaviour& behaviour, const Params& p, int wheel, ee::F travel);

/// All four wheels, and the vertical forces on the body. Returns the lateral load transfer.
ee::F suspension(Car& car, const Kind7Ride* ride);

}  // namespace trov::sim::exact
