#pragma once

#include "sim/car/constants.h"

namespace trov::sim::exact {

/// A pressed analog pedal, 0 to 1, moved into the range from `floor` to 1.
inline ee::F analog(ee::F floor, ee::F x) {
    return x + floor * (ee::kOne - x);
}

/// Applies a response curve to the magnitude of `x` and keeps its sign.
ee::F pedal_curve(const PedalCurve& curve, ee::F x);

/// Moves `value` toward `target` by at most `step`.
void slew(ee::F& value, ee::F target, ee::F step);

/// A steering angle as the display's percentage; 15 degrees is 100.
int hud_steer(ee::F steer, bool later);

}  // namespace trov::sim::exact
