/*
 * Computes turbo boost from engine speed and limits torque to a power cap. Boost sums up to two
 * stages, and a stage with zero peak is skipped.
 */
#include "sim/car/drive/turbo.h"

#include "sim/car/arithmetic.h"

namespace trov::sim::exact {
namespace {

enum TurboShape : std::uint8_t { kShapeDome = 0, kShapeSquare = 1, kShapeLinear = 2 };

}  // namespace

F turbo_stage(const Engine& e, std::int16_t rpm, int stage) {
    const int knee = e.turbo_knee[stage];
    const F peak = e.turbo_peak[stage];
    const F curvature = e.turbo_coef[stage];
    const F past_knee = F(rpm - knee);
    if (rpm >= knee) {
        // The fall beyond the knee is four times gentler than the dome's rise and ends at three
        // times the knee.
        return rpm >= 3 * knee ? kZero : peak - ((curvature * past_knee) * past_knee) * kQuarter;
    }
    switch (e.turbo_shape[stage]) {
    case kShapeDome:
        return peak - (curvature * past_knee) * past_knee;
    case kShapeSquare:
        return (curvature * F(rpm)) * F(rpm);
    case kShapeLinear:
        return (peak * F(rpm)) / F(knee);
    default:
        return kZero;
    }
}

F boost_raw(const Engine& e, std::int16_t rpm0, std::int16_t rpm1) {
    F sum = kZero;
    if (!is_zero(e.turbo_peak[0])) {
        sum = turbo_stage(e, rpm0, 0);
    }
    if (!is_zero(e.turbo_peak[1])) {
        sum += turbo_stage(e, rpm1, 1);
    }
    return kOne + sum;
}

F boost(const Engine& e, std::int16_t rpm0, std::int16_t rpm1) {
    return at_most(boost_raw(e, rpm0, rpm1), kOne + e.boost_max);
}

F power_cap(const Engine& e, F torque, F omega) {
    if (!e.power_cap_on) {
        return torque;
    }
    const F power = torque * omega;
    const F cap = e.power_cap;
    const F soft = e.power_cap_soft;
    if (cap * (kOne - soft) >= power) {
        return torque;
    }
    // The cap sets in gradually. With a cap of 100 and a softness of 0.2, power up to 80 passes
    // unchanged, 90 becomes 87.5, and 100 or more gives 90.
    F allowed = cap * (kOne - soft * kHalf);
    if (power < cap) {
        allowed -= ((cap - power) * (cap - power)) / (doubled(soft) * cap);
    }
    return lesser(allowed / omega, torque);
}

}  // namespace trov::sim::exact
