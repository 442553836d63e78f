/*
 * Measures how each wheel slides. `slip_angles` turns hub speeds into a direction of travel and a
 * low-speed fade, while `slip_ratios` compares rim and ground speed and softens the difference by
 * `slip_gain`. The speeds that `slip_ratios` uses come from `derive_slip_speeds`, which must run
 * first and again whenever the slip bytes change. Wheels are taken in index order because a rear
 * wheel may copy a front wheel's gain.
 */
#include "sim/car/tyre/slip.h"

#include "core/ee/add_quotient.h"
#include "sim/car/arithmetic.h"
#include "sim/car/tyre/hub_speeds.h"
#include "sim/car/units.h"
#include "sim/program/maths/rule_maths.h"

namespace trov::sim::exact {
namespace {

constexpr int kGroundReference = 0;
constexpr int kRimReference = 1;

F slip_fade(F speed, bool late) {
    constexpr Paired kFadeSlope{0x3ECCCCCD, 0x3ECCCCCF};  // 0.4
    if (speed >= kTenKmh(late)) {
        return kOne;
    }
    // The slope spreads the 9 km/h between the limits over 0 to 1: at 5.5 km/h the excess is 1.25
    // m/s, and times 0.4 that gives 0.5.
    return speed > kOneKmh(late) ? (speed - kOneKmh(late)) * kFadeSlope(late) : kZero;
}

/// A wheel's slip gain depends on its reference's figures and its hub's speed along the car alone,
/// and the wheels on one side of a car mostly share that speed: a rear wheel takes the front
/// wheel's gain where both are alike. `alike` tells that the two references' figures are.
struct GainAhead {
    // These refer to a wheel whose gain and slip state this tick has already set; an earlier value
    // would be a stale copy.
    const Wheel& w;
    const TireForce& t;
    bool alike;
};

bool references_alike(const Statics& statics, const std::array<SlipSpeeds, 2>& speeds) {
    const auto& [braking, driving] = speeds;
    return statics.slip_gain_mode[0] == statics.slip_gain_mode[1] &&
           braking.full_speed.bits == driving.full_speed.bits &&
           braking.base.bits == driving.base.bits && braking.rest.bits == driving.rest.bits;
}

void wheel_slip_ratio(Wheel& w, TireForce& t, const Statics& statics, const SlipK& k,
                      const std::array<SlipSpeeds, 2>& speeds, const GainAhead* ahead) {
    const F ground = w.hub_vx * t.steer_cos - w.hub_vy * t.steer_sin;
    const F rim = w.rim_speed;
    const bool standing = k.minus_epsilon < rim && rim < k.epsilon;
    // Braking means the rim is slower than the ground in the rim's own direction, so the
    // comparison flips when the rim turns backwards. A standing rim always counts as braking.
    const bool braking = standing || (positive(rim) ? rim < ground : ground < rim);
    const int reference = braking ? kGroundReference : kRimReference;
    t.slip_state = braking ? -1 : 1;
    // The gain may be copied only if the hub speeds match bit for bit and both wheels use the same
    // reference, or references with equal figures.
    if (ahead && (ahead->alike || ahead->t.slip_state == t.slip_state) &&
        ahead->w.hub_vx.bits == w.hub_vx.bits) {
        w.slip_gain = ahead->w.slip_gain;
    } else {
        w.slip_gain = slip_gain(statics, reference, w.hub_vx, speeds[reference]);
    }

    F ratio;
    if (standing) {
        t.slip_sign = static_cast<std::int8_t>((rim > ground) - (rim < ground));
        // A standing rim has no useful quotient, so any difference counts as full slip and
        // `slip_sign` alone carries its direction.
        ratio = rim == ground ? kZero : kOne;
    } else {
        // The sign is that of the force along the wheel: positive for driving forwards or braking
        // backwards, negative for the other two.
        t.slip_sign = positive(rim) == braking ? -1 : 1;
        // The faster of the two speeds divides, and it cannot be zero here. With a gain of 1, a
        // rim at 9 over ground at 10 gives 0.1, and a rim at 10 over ground at 9 gives -0.1.
        ratio = braking ? (w.slip_gain * (ground - rim)) / ground
                        : ((ground - rim) * w.slip_gain) / rim;
    }
    ratio = clamp_symmetric(ratio, kOne);

    const F fade_speed = speeds[reference].fade_speed;
    const F speed = magnitude(braking ? ground : rim);
    // Below `fade_speed` the ratio shrinks in proportion to speed. A `fade_speed` of zero fails
    // the test, so it never divides.
    w.slip_ratio = speed < fade_speed ? ratio * (speed / fade_speed) : ratio;
}

}  // namespace

F slip_angle(F vx, F vy, F speed, F& fade) {
    fade = slip_fade(speed, false);
    // The hub's speeds are new nearly every tick, so the pair caches of recent arc tangents would
    // only be probed and filled.
    return is_zero(fade) ? kZero : ee::atan2_uncached(-vy, vx);
}

F slip_angle(const Behaviour& behaviour, F vx, F vy, F speed, F& fade) {
    if (!behaviour.vexlin(Rule::slip_angle_direction)) {
        return slip_angle(vx, vy, speed, fade);
    }
    fade = slip_fade(speed, behaviour.late(Rule::slip_angle_direction));
    return is_zero(fade) ? kZero : atan2(behaviour, -vy, vx);
}

void slip_angles(Car& car) {
    const HubSpeeds speeds = hub_speeds_cached(car);
    for (int i = 0; i < kWheels; ++i) {
        Wheel& w = car.w[i];
        w.slip_dir = slip_angle(car.behaviour, w.hub_vx, w.hub_vy, speeds[i], w.slip_fade);
    }
}

void derive_slip_speeds(Statics& statics) {
    for (const bool late : {false, true}) {
        const SlipK& k = late ? kSlipOrvane : kSlip;
        for (int reference = 0; reference < 2; ++reference) {
            SlipSpeeds& speeds = statics.slip_speeds[late][reference];
            speeds.fade_speed = F(statics.slip_fade_kmh[reference]) * k.speed_unit;
            speeds.full_speed = F(statics.slip_gain_kmh[reference]) * k.speed_unit;
            // The byte is a percentage: 40 gives a base of 0.4 and a rest of 0.6, so base and rest
            // add up to full gain.
            speeds.base = F(statics.slip_gain_base[reference]) * kHundredth;
            speeds.rest = kOne - speeds.base;
        }
    }
}

F slip_gain(const Statics& statics, int reference, F speed, const SlipSpeeds& speeds) {
    if (statics.slip_gain_mode[reference] == 0) {
        return kOne;
    }
    // This also catches a `full_speed` of zero before it can divide.
    if (magnitude(speed) >= speeds.full_speed) {
        return kOne;
    }
    // The gain rises linearly from `base` at rest: with a base of 0.4, half of `full_speed` gives
    // 0.7.
    return ee::add_quotient(speeds.base, speeds.rest * magnitude(speed), speeds.full_speed);
}

void slip_ratios(Car& car, const Statics& statics) {
    const bool late = car.behaviour.late(Rule::soft_doubles);
    const SlipK& k = late ? kSlipOrvane : kSlip;
    const bool alike = references_alike(statics, statics.slip_speeds[late]);
    for (int i = 0; i < kWheels; ++i) {
        // Wheels 2 and 3 look to wheels 0 and 1; the front wheels get a null pointer and work out
        // their own gain.
        const GainAhead ahead{car.w[i % 2], car.t[i % 2], alike};
        wheel_slip_ratio(car.w[i], car.t[i], statics, k, statics.slip_speeds[late],
                         i < 2 ? nullptr : &ahead);
    }
}

F speed_along_wheel(const Wheel& w, const TireForce& t) {
    return t.steer_cos * w.hub_vx - t.steer_sin * w.hub_vy;
}

// Together with `speed_along_wheel` this rotates the hub's velocity into the wheel's frame, so the
// steer's sine and cosine must be current.
F speed_across_wheel(const Wheel& w, const TireForce& t) {
    return t.steer_cos * w.hub_vy + t.steer_sin * w.hub_vx;
}

}  // namespace trov::sim::exact
