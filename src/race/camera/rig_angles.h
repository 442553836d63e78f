#pragma once

#include <cmath>

#include "core/maths/numeric.h"

// Angle helpers of the camera rig.
namespace trov::race::rig {

inline constexpr float kTwoPi = 6.2831855f;
inline constexpr int kMostSteps = 12;
inline constexpr float kDegree = 0.017453292f;

/// Into -pi..pi by whole turns, so that an angle near the edge keeps its last bits.
inline float wrap(float a) {
    if (!std::isfinite(a)) {
        return 0;
    }
    if (std::abs(a) > 1e4f) {
        return std::remainder(a, kTwoPi);
    }
    while (a > kPi) {
        a -= kTwoPi;
    }
    while (a < -kPi) {
        a += kTwoPi;
    }
    return a;
}

}  // namespace trov::race::rig
