#pragma once

#include "sim/program/behaviour.h"

namespace trov::sim::exact {

/// The angle brought into [-pi, pi) as the given program does it.
ee::F angle_wrap(ee::F angle, Program program);

/// The wrapped difference a - b.
ee::F angle_diff(ee::F a, ee::F b, Program program);

/// Takes every whole turn off an angle too large to wind down one turn at a time. No race reaches
/// such angles, but a damaged car can hold them; all others come back unchanged.
ee::F unwind_runaway(ee::F angle, ee::F turn);

/// Folds a slip angle into 0..pi/2. `direction` becomes 1 or -1, the sign of the side force.
ee::F slip_angle_fold(const Behaviour& behaviour, ee::F angle, ee::F& direction);

}  // namespace trov::sim::exact
