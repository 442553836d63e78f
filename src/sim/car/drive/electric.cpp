/*
 * Gives electric cars their motor torque and a brake that holds them at low speed. The motor's
 * torque is built from the driven axle's speed: drive from the curve, less friction, then
 * regeneration against the rotation, and the power cap last. Regeneration is limited by power,
 * torque, speed and the grip of the driven wheels.
 */
#include "sim/car/drive/electric.h"

#include "sim/car/arithmetic.h"
#include "sim/car/drive/shafts.h"
#include "sim/car/drive/turbo.h"
#include "sim/car/units.h"

namespace trov::sim::exact {
namespace {

constexpr F kCreepSpeed = kFiveKmh(false);
constexpr F kTopSpeedBand = ee::bits(0x3CA3D70A);  // 0.02

bool axle_is_driven(std::uint8_t layout, int axle) {
    const bool front_only = layout == kLayoutFront || layout == kLayoutViscous;
    if (axle == 1) {
        return !front_only;
    }
    return front_only || layout == kLayoutCentreDiff || layout == kLayoutHybrid;
}

/// Falls from 1 to 0 as a driven wheel slips from its braking peak to twice that.
F regeneration_grip(const Car& car) {
    F grip = kOne;
    for (int i = 0; i < kWheels; ++i) {
        if (!axle_is_driven(car.p.d.layout, axle_of(i))) {
            continue;
        }
        const F peak_slip = tyre_of(car, i).slip_brake * car.p.brake_slip_scale[axle_of(i)];
        // A wheel without a positive peak is left out, which also protects the division. With a
        // peak of 0.1, a slip of 0.15 gives 0.5, and the worst driven wheel decides.
        if (positive(peak_slip)) {
            grip = lesser(clamp_unit(ee::kTwo - car.w[i].slip_ratio / peak_slip), grip);
        }
    }
    return grip;
}

F regeneration_torque(const Car& car, F motor_speed, F level) {
    // The division needs a turning motor, which the caller has checked. A power of 100000 at a
    // speed of 500 allows a torque of 200.
    const F limit = lesser(car.electric_power / motor_speed, car.electric_torque);
    const F creep_speed = kCreepSpeed * magnitude(car.p.d.gear_speed[1]);
    return ((limit * level) * clamp_unit(motor_speed / creep_speed)) * regeneration_grip(car);
}

}  // namespace

void electric_hold_brake(Car& car) {
    const F speed = magnitude(car.speed);
    if (!is_zero(car.throttle_pedal) || speed >= kCreepSpeed) {
        return;
    }
    const F full = (car.electric_torque * magnitude(car.p.d.ratio_of(car.gear))) * kQuarter;
    // Full at a standstill, half at 2.5 km/h and gone at 5 km/h.
    const F torque = full * (kOne - speed / kCreepSpeed);
    for (TireForce& t : car.t) {
        t.brake_torque += torque;
    }
}

F electric_motor_torque(Car& car, F throttle) {
    if (car.race_hold || car.hold) {
        return kZero;
    }
    const Engine& e = car.p.e;
    const F rotation = driven_axle_speed(car) * car.p.d.ratio_of(car.gear);
    const F motor_speed = magnitude(rotation);

    const F top_speed = F(e.rev_limit) * kRpmToRad(false);
    // Drive fades over the last 2 % of the speed range: with a top speed of 1000 it is whole up to
    // 980, half at 990 and zero at 1000.
    const F fade = clamp_unit((top_speed - motor_speed) / (top_speed * kTopSpeedBand));
    car.rev_limiter = fade < kOne;

    const F friction = e.friction * rotation;
    // Friction is added here and taken off again below, so full throttle yields the curve itself
    // and a closed one yields pure friction.
    const F gross = lookup_bisect(e.torque, motor_speed) + magnitude(friction);
    F torque = ((car.direction_held ? kZero : throttle) * gross) * fade - friction;

    // Regeneration ends at a tenth of the pedal's travel: 0.04 leaves a level of 0.6. A held
    // direction stops the drive and regenerates in full.
    const F level = car.direction_held ? kOne : at_most(kOne - car.throttle_pedal * F(10), kOne);
    if (positive(level) && !is_zero(rotation)) {
        torque += negated_if(positive(rotation), regeneration_torque(car, motor_speed, level));
    }
    return power_cap(e, torque, motor_speed);
}

}  // namespace trov::sim::exact
