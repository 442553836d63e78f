#pragma once

#include <optional>

#include "sim/car/car.h"

// The host's estimate of the angle from a car's heading to the point it steers for, where the
// console's own value would only be compared with limits it plainly lies below.

namespace trov::sim::exact {

/// The angle of (`run`, `rise`) from the run's axis, as `std::atan2(rise, run)`, within 2^-22 of
/// the exact one where either is not zero, its sign the rise's: the C library's takes a tick
/// longer to fetch than to run.
float plain_atan2(float rise, float run);

/// Whether the arc tangent of `rise` over `run` is the exact angle's within 2^-21, as the host's
/// floats give it: the larger of the two in the range where the console's sums cancel only for
/// opposite values (fields 27 and up), and far below its largest values, and the two not
/// opposite, for which the main releases give +0.
bool plain_for_arc_tangent(ee::F rise, ee::F run);

/// Where `car` drives on forward (its state driving, not rolling back) and the angle from its
/// heading to the aim (`x`, `y`) lies plainly within 43 degrees either way, below every limit its
/// step compares the angle with (45, 60 and 80 degrees), that angle in the host's estimate; the
/// console's own arc tangent and wrap then come out on the same side of each limit. Nothing where
/// the console must tell.
std::optional<ee::F> plain_aim_error(const Car& car, ee::F x, ee::F y);

}  // namespace trov::sim::exact
