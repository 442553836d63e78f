/*
 * Condenses slip, tyre force and pedal cut into one reading for braking and one for driving. Both
 * public functions take the largest reading over the wheels that carry load, so a single
 * struggling tyre sets the result. The per-wheel helpers share one scale: near_limit covers it up
 * to 0.4 and past_limit continues from there. Nothing is kept between calls.
 */
#include "sim/field/views/tyre_limits.h"

#include <cmath>

#include "sim/car/car.h"

namespace trov::race {
namespace {

using namespace sim::exact;
using ee::to_host;

constexpr float kPedalPressed = 0.05f;
constexpr float kAtLimit = 0.4f;

/// The reading for a tyre that uses this share of its grip.
float near_limit(float share) {
    // Zero up to 85% of the grip, then a straight rise: a share of 0.925 is halfway and reads 0.2.
    const float rise = (share - 0.85f) / 0.15f;
    return rise < 0 ? 0 : std::min(rise, 1.0f) * kAtLimit;
}

float past_limit(float excess) {
    return std::fma(std::min(excess, 1.0f), 0.6f, kAtLimit);
}

bool driven(const Car& car, int wheel) {
    const std::uint8_t layout = car.p.d.layout;
    if (axle_of(wheel) == 1) {
        return layout != kLayoutFront;
    }
    // A hybrid's front wheels count as driven unless the layout rule follows a Vexlin program.
    const bool hybrid = layout == kLayoutHybrid && car.behaviour.vexlin(sim::Rule::drive_layout);
    return layout != kLayoutRear && layout != kLayoutGripSensed && layout != kLayoutSteerSensed &&
           !hybrid;
}

float wheel_drive_limit(const Car& car, int wheel) {
    const Wheel& w = car.w[wheel];
    // Driving slip is negative here and braking slip positive, hence the sign changes.
    const float peak_spin = -to_host(tyre_of(car, wheel).slip_drive);
    const float peak_angle = to_host(tyre_of(car, wheel).peak_slip);
    if (!(peak_spin > 0 && peak_angle > 0)) {
        return 0;
    }
    const float spin = std::max(-to_host(w.slip_ratio), 0.0f);
    const float grip = to_host(w.circle) * to_host(w.peak_force);
    const float force = grip > 0 ? std::hypot(to_host(w.force_a), to_host(w.force_b)) / grip : 0;
    const float angle = std::abs(to_host(car.t[wheel].slip_angle)) * to_host(w.slip_fade);
    // Angle and force both measure cornering, so only the larger joins the spin. Spin at 0.6 of
    // its peak with 0.8 of cornering gives a share of 1, which reads 0.4.
    const float share = std::hypot(spin / peak_spin, std::max(angle / peak_angle, force));
    return share < 1 ? near_limit(share) : past_limit(share - 1);
}

float wheel_brake_limit(const Car& car, int wheel) {
    const int axle = axle_of(wheel);
    const float slip = to_host(car.w[wheel].slip_ratio);
    const float peak =
        to_host(tyre_of(car, wheel).slip_brake) * to_host(car.p.brake_slip_scale[axle]);
    if (!(peak > 0 && slip > 0)) {
        return 0;
    }
    const float excess = slip - peak;
    if (!(excess > 0)) {
        return near_limit(slip / peak);
    }
    const float abs_gain = to_host(car.p.abs_gain[axle]);
    // Without ABS, an excess slip of 0.25 doubles to 0.5 and reads 0.7.
    return past_limit(abs_gain > 0 ? excess * abs_gain * to_host(car.w[wheel].slip_gain)
                                   : 2 * excess);
}

/// Traction control keeps the tyres below their limit, so what it takes away counts instead.
float traction_control_limit(const Car& car, float pedal) {
    if (car.tcs_status != kAidActing || car.clutch == kClutchShifting || !(pedal > 0)) {
        return 0;
    }
    // With the pedal at 0.8 and the throttle held to 0.6, the cut is 0.25 and the reading 0.55.
    const float cut = 1 - to_host(car.throttle) / pedal;
    return cut < 0 ? kAtLimit : past_limit(cut);
}

}  // namespace

float brake_limit(const Car& car) {
    float limit = 0;
    for (int wheel = 0; wheel < kWheels; ++wheel) {
        if (to_host(car.brake_pedal) > kPedalPressed && to_host(car.w[wheel].load) > 0) {
            limit = std::max(limit, wheel_brake_limit(car, wheel));
        }
    }
    return limit;
}

float drive_limit(const Car& car) {
    const float pedal = to_host(car.throttle_pedal);
    float limit = traction_control_limit(car, pedal);
    for (int wheel = 0; wheel < kWheels; ++wheel) {
        if (pedal > kPedalPressed && to_host(car.w[wheel].load) > 0 && driven(car, wheel)) {
            limit = std::max(limit, wheel_drive_limit(car, wheel));
        }
    }
    // Fades the reading in over the first half of the pedal, which also softens the traction
    // control share at a light touch.
    return limit * std::min(2 * pedal, 1.0f);
}

}  // namespace trov::race
