/*
 * Works out how much torque a controlled centre coupling wants at the front axle, from the output,
 * steering, handbrake, cornering and axle speeds. An answer is either an amount or the marker
 * `kCouplingLock`, which callers must test for before they calculate with it. Nothing in the car
 * is changed, so the axle step decides what becomes of a request.
 */
#include "sim/car/drive/coupling.h"

#include "sim/car/arithmetic.h"

namespace trov::sim::exact {
namespace {

bool reversing_in_gear(const Car& car) {
    return car.clutch == kClutchClosed && car.gear == kReverseGear;
}

/// The coupling lets go as the car corners harder.
F lateral_factor(F lateral_g, F fade_start, F fade_floor) {
    if (lateral_g <= fade_start) {
        return kOne;
    }
    if (lateral_g >= kOne) {
        return fade_floor;
    }
    // Falls in a straight line: with a start of 0.5 and a floor of 0.2, 0.75 g gives 0.6. The two
    // tests above leave only starts below 1 here, so the divisor can't be zero.
    return kOne - ((kOne - fade_floor) * (lateral_g - fade_start)) / (kOne - fade_start);
}

F early_lateral_factor(F lateral_g) {
    if (lateral_g <= kQuarter) {
        return kOne;
    }
    if (lateral_g >= kOne) {
        return kQuarter;
    }
    // Runs from 1 at 0.25 g to 0.25 at 1 g, so 0.5 g gives 0.75.
    return kOne - ((lateral_g - kQuarter) * kThreeQuarters) / kThreeQuarters;
}

/// `surplus` is what the tyres leave of the `drive` torque: of the same sign, the wheels spin up.
F sensed_gain(const Car& car, F lateral, F drive, F surplus, F lock) {
    const bool can_lock = !is_zero(car.p.d.awd_capacity);
    const bool spinning =
        (positive(drive) && positive(surplus)) || (negative(drive) && negative(surplus));
    const bool needs_traction =
        car.clutch == kClutchLaunching || car.brake_pedal > kThreeQuarters || spinning;
    // Without a capacity the coupling can't lock, and its gain ends at 1. The need for traction
    // counts only while cornering hasn't yet reduced `lateral` at all.
    if (can_lock && (car.clutch == kClutchOpen || reversing_in_gear(car) ||
                     (lateral == kOne && needs_traction))) {
        return lock;
    }
    // The gain grows with the speed difference: 5 rad/s at an `awd_k` of 0.1 and a lateral factor
    // of 0.75 give 0.375.
    const F gain = (magnitude(car.axle_speed[1] - car.axle_speed[0]) * car.p.d.awd_k) * lateral;
    if (gain >= kOne) {
        return can_lock ? lock : kOne;
    }
    return gain;
}

}  // namespace

F fixed_share_request(const Car& car, F output, bool late) {
    // A share of 1 locks even with the handbrake on, because it is tested first.
    if (car.p.d.awd_k == kOne) {
        return kCouplingLock(late);
    }
    if (car.handbrake > kFifth(late)) {
        return kZero;
    }
    return positive(output) && !reversing_in_gear(car) ? car.p.d.awd_k * output
                                                       : kCouplingLock(late);
}

F steer_sensed_request(const Car& car, F output, bool late) {
    constexpr Paired kLockShare{0x3F7D70A4, 0x3F7D70A3};  // 0.99
    F share = kZero;
    if (car.handbrake <= kFifth(late)) {
        // More steering means less torque for the front. A command of 0.5 with an `awd_k` of 0.8
        // leaves a share of 0.6, so an output of 500 asks for 150.
        share = non_negative(kOne - magnitude(car.steer_cmd) * car.p.d.awd_k);
        if (reversing_in_gear(car) || share >= kLockShare(late)) {
            return kCouplingLock(late);
        }
    }
    return (share * output) * kHalf;
}

F awd5_gain(const Car& car, F output, F front, F rear, const Awd3& awd) {
    const F lateral_g = ee::abs(car.lat_g);
    const F lock = kCouplingLock(car.behaviour.late(Rule::awd_coupling_gain));
    if (!car.behaviour.vexlin(Rule::awd_coupling_gain)) {
        return sensed_gain(car, early_lateral_factor(lateral_g), output, output + rear, lock);
    }
    // Turns the sign round in reverse, so that a negative `drive` means overrun in either
    // direction.
    const F drive = negated_if(car.gear == kReverseGear, output);
    if (awd.overrun_free && negative(drive)) {
        return -lock;
    }
    const F lateral = lateral_factor(lateral_g, awd.fade_start, awd.fade_floor);
    return sensed_gain(car, lateral, drive, (drive + front) + rear, lock);
}

}  // namespace trov::sim::exact
