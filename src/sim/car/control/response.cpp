/*
 * Shapes pedal travel, limits how fast a value changes and scales a steering angle for the
 * display.
 */
#include "sim/car/control/response.h"

#include "sim/car/arithmetic.h"
#include "sim/car/units.h"

namespace trov::sim::exact {

F pedal_curve(const PedalCurve& curve, F x) {
    constexpr std::uint32_t kParabola = 1;
    constexpr std::uint32_t kRoot = 2;
    if (curve.kind != kParabola && curve.kind != kRoot) {
        return x;
    }
    // With a scale of 1 and no offset or base, the parabola turns -0.5 into -0.25.
    const F v = magnitude(x) - curve.offset;
    const F shaped = curve.kind == kParabola ? (curve.scale * v) * v : curve.scale * ee::sqrt(v);
    return negated_if(negative(x), shaped + curve.base);
}

void slew(F& value, F target, F step) {
    if (value < target) {
        // The min stops a step longer than the gap at the target.
        value = ee::min(value + step, target);
    } else if (value > target) {
        value = ee::max(value - step, target);
    }
}

int hud_steer(F steer, bool later) {
    constexpr Paired kPercentPerRadian{0x43BEFC66, 0x43BEFC68};  // 381.97
    return ee::to_int(clamp_symmetric(steer * kPercentPerRadian(later), F(100)));
}

}  // namespace trov::sim::exact
