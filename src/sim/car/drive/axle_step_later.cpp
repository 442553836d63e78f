/*
 * Advances the axles for the later rules, where the torque's source may also be a stepless gearbox
 * or a hybrid. The source's torque goes through the clutch and becomes axle loads, and the layout
 * then picks the integration. The stepless ratio is stored in `later.cvt_ratio` on the way, so the
 * torque has to be worked out before the loads that read it. Controlled couplings act here as
 * friction, whose direction comes from the axle speeds and not from the request's sign.
 */
#include "sim/car/arithmetic.h"
#include "sim/car/drive/axle_stages.h"
#include "sim/car/drive/axle_step.h"
#include "sim/car/drive/coupling.h"
#include "sim/car/drive/engine.h"
#include "sim/car/drive/hybrid.h"
#include "sim/car/drive/shafts.h"

namespace trov::sim::exact {
namespace {

/// The ratio that holds the engine at a speed which rises with the pedal.
F stepless_target(const Car& car, F top_ratio, bool late) {
    constexpr Paired kPedalSlope{0x3ECCCCCD, 0x3ECCCCCC};  // 0.4
    constexpr Paired kIdleShare{0x3F19999A, 0x3F199999};   // 0.6
    const F full_speed = F(car.p.d.down_rpm[0]) * kRpmToRad(late);
    // The pedal spans 60 to 100 % of the full speed. With `down_rpm[0]` at 6000, a released pedal
    // asks for 3600 rpm, half for 4800 and a full one for 6000.
    const F wanted = full_speed * (car.throttle_pedal * kPedalSlope(late) + kIdleShare(late));
    // The wheel side is too slow to reach the wanted speed even at 1, the largest ratio. A
    // standing car leaves here too, ahead of the division.
    if (wanted >= car.clutch_wheel) {
        return kOne;
    }
    const F ratio = wanted / car.clutch_wheel;
    return ratio >= top_ratio ? at_most(ratio, kOne) : top_ratio;
}

/// Moves a stepless gearbox's ratio one tick toward its target.
F ratio_step(Car& car, const Stepless& stepless, bool late) {
    // A clutch that isn't closed, or reverse gear, puts the ratio back to 1, from where the next
    // closed tick in a forward gear moves on.
    if (car.clutch != kClutchClosed || car.gear == kReverseGear) {
        return kOne;
    }
    const Driveline& d = car.p.d;
    const F top_ratio = d.ratio[d.top_gear()];
    // The current ratio is read back from the two speeds, so `clutch_engage` must have noted
    // `clutch_wheel` earlier in the tick. The result is kept between `top_ratio` and 1.
    const F measured = car.omega / car.clutch_wheel;
    const F ratio = measured > kOne ? kOne : ee::max(measured, top_ratio);

    F target;
    F rate;
    if (d.kind == kGearboxStepless) {
        target = stepless_target(car, top_ratio, late);
        rate =
            stepless.rate_closed + car.throttle_pedal * (stepless.rate_open - stepless.rate_closed);
    } else {
        // Gears above the first serve as fixed targets, and the others use 1. The rate depends on
        // the direction of travel, not on the pedal.
        target = car.gear > 1 ? d.ratio_of(car.gear) : kOne;
        rate = target < ratio ? stepless.rate_falling : stepless.rate_rising;
    }
    if (ratio == target) {
        return ratio;
    }

    // The step is in proportion to the ratio stored last tick: a rate of 0.5 over 0.01 s at 0.8
    // moves it by 0.004.
    const F step = (rate * car.dt) * car.later.cvt_ratio;
    const F moved = ratio < target ? ratio + step : ratio - step;
    // Landing exactly on the target keeps the ratio from swinging around it and lets the equality
    // test above end the movement.
    if (ratio < target ? moved >= target : moved <= target) {
        return target;
    }
    // The automatic waits until the ratio has arrived before it shifts again.
    if (d.kind == kGearboxSteplessManual && active_style(car) == kStyleAutomatic) {
        car.shift_lockout = 1;
    }
    return moved;
}

F source_torque(Car& car, const Stepless& stepless, const Hybrid& hybrid, bool late) {
    if (car.p.d.follows_ratio()) {
        const F ratio = ratio_step(car, stepless, late);
        // Stored before the engine runs, because `later_loads` and `engine_speed` read it later in
        // the tick.
        car.later.cvt_ratio = ratio;
        return ratio * engine_torque(car, car.throttle);
    }
    if (hybrid_car(car, hybrid)) {
        const F engine = engine_torque(car, hybrid_engine_throttle(car, hybrid));
        return engine + hybrid_rear_torque(car, hybrid);
    }
    return engine_torque(car, car.throttle);
}

AxleLoads later_loads(const Car& car, F torque) {
    const Params& p = car.p;
    AxleLoads loads = axle_loads(car, torque, drive_ratio(car));
    if (p.d.unequal) {
        const int main = p.d.main_axle();
        // Brings the other axle's wheel torque to the main axle's tyre size. With radii of 0.30
        // and 0.33, a sum of 330 counts as 300.
        loads.wheels[1 - main] *= p.tire_radius[1 - main] * p.inv_tire_radius[main];
    }
    if (p.d.follows_ratio()) {
        loads.gear_inertia *= car.later.cvt_ratio;
    }
    return loads;
}

F coupling_request(const Car& car, const AxleLoads& loads, const Awd3& awd, bool late) {
    switch (car.p.d.layout) {
    case kLayoutFixedShare:
        return fixed_share_request(car, loads.output, late);
    case kLayoutSteerSensed:
        return steer_sensed_request(car, loads.output, late);
    case kLayoutGripSensed: {
        const F gain = awd5_gain(car, loads.output, loads.wheels[0], loads.wheels[1], awd);
        // Both the lock and its negative, the free answer, must come through unscaled to be
        // recognised by `step_coupled`.
        return ee::abs(gain) == kCouplingLock(late) ? gain : (gain * loads.output) * kHalf;
    }
    default:
        return car.p.d.awd_k * loads.output;
    }
}

void step_coupled(Car& car, const AxleLoads& loads, const Awd3& awd, bool late) {
    const F request = coupling_request(car, loads, awd, late);
    const bool wants_lock = request == kCouplingLock(late);
    const bool wants_free = request == -kCouplingLock(late);
    if (car.centre_locked) {
        const F strain = ee::abs((loads.wheels[0] - loads.wheels[1]) - loads.output);
        // A standing lock survives on a lock request or on one at least as large as the strain:
        // against a strain of 100, a request of 120 holds and 80 lets go. The free answer is just
        // as large as the lock, so it has to be ruled out first.
        if (wants_lock || (!wants_free && ee::abs(request) >= strain)) {
            mark_coupled_wheels(car);
            integrate_through_centre(car, loads, Centre::locked);
            return;
        }
        car.centre_locked = 0;
    }
    F friction = kZero;
    if (!wants_free) {
        friction = wants_lock ? car.p.d.awd_capacity : magnitude(request);
    }
    const Centre centre = is_zero(friction) ? Centre::free : Centre::coupled;
    if (centre == Centre::coupled) {
        mark_coupled_wheels(car);
    }
    // Friction works against the speed difference. With the front at 50, the rear at 48 and a
    // friction of 80, the front gets -80 and the slower rear gains.
    const F to_front = negated_if(car.axle_speed[1] < car.axle_speed[0], friction);
    integrate_apart(car, loads, split_coupled(car, loads, to_front), centre);
}

}  // namespace

void axle_step_later(Car& car, const Awd3& awd, const Stepless& stepless, const Hybrid& hybrid) {
    const bool late = car.behaviour.late(Rule::axle_step);
    const std::uint8_t layout = car.p.d.layout;
    F torque = kZero;
    if (car.clutch != kClutchOpen) {
        mark_driven_wheels(car, true);
        torque =
            pass_clutch(car, source_torque(car, stepless, hybrid, late), kTwentieth(late), late);
    }
    // For the hybrid layout the stored `clutch_torque` is left untouched here.
    if (layout != kLayoutHybrid) {
        car.clutch_torque = magnitude(torque);
    }

    const AxleLoads loads = later_loads(car, torque);
    switch (layout) {
    case kLayoutCentreDiff:
        integrate_through_centre(car, loads, Centre::differential);
        break;
    case kLayoutFixedShare:
    case kLayoutGripSensed:
    case kLayoutSteerSensed:
    case kLayoutSplit:
        step_coupled(car, loads, awd, late);
        break;
    case kLayoutHybrid:
        // `source_torque` has already added the hybrid's rear torque to the engine's, so the sum
        // is split as for a rear-driven car.
        integrate_apart(car, loads, split_plain(car, loads, kLayoutRear), Centre::free);
        break;
    case kLayoutViscous:
        integrate_apart(car, loads, split_plain(car, loads, layout), Centre::coupled);
        break;
    default:
        integrate_apart(car, loads, split_plain(car, loads, layout), Centre::free);
        break;
    }
}

}  // namespace trov::sim::exact
