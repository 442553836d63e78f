#pragma once

#include <optional>

#include "sim/car/car.h"

// The host's estimate of the angle from a car's heading to the point it steers for, where the
// console's own value would only be compared with limits it plainly lies below.

namespace trov::sim::exact {

/// Where `car` drives on forward (its state driving, not rolling back) and the angle from its
/// heading to the aim (`x`, `y`) lies plainly within 43 degrees either way, below every limit its
/// step compares the angle with (45, 60 and 80 degrees), that angle in the host's estimate; the
/// console's own arc tangent and wrap then come out on the same side of each limit. Nothing where
/// the console must tell.
std::optional<ee::F> plain_aim_error(const Car& car, ee::F x, ee::F y);

}  // namespace trov::sim::exact
