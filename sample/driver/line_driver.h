#pragma once

#include <utility>

#include "sim/race/exact_race.h"

// A steady driver for the sample's scripted runs and for tests: it steers for a point of the
// racing line a little ahead and holds a speed with the stick. Host floats; they only read the
// race.

namespace trov::sample {

/// The vector, in metres on the ground, from a car to the point of one of the course's lines
/// `ahead` metres on from the car's own distance.
std::pair<float, float> to_line(const sim::exact::ExactRace& race, const sim::exact::Car& car,
                                int choice, float ahead);

/// Sets the stick's channels: it steers for the point `to_point` away and presses the throttle
/// by how much the car is `too_slow`, in m/s, or the brake by how much too fast. The pad's other
/// fields keep their values.
void steer_for(sim::exact::PadFrame& pad, const sim::exact::Car& car,
               std::pair<float, float> to_point, float too_slow);

}  // namespace trov::sample
