/*
 * Takes one tick's engine torque through the clutch, turns it into axle loads and advances both
 * axle speeds, or hands the whole tick to `axle_step_later` when the rule asks for it. The layout
 * decides whether the axles are integrated as one or apart. A controlled coupling first states a
 * request, which is weighed against `centre_locked`, the state that carries a lock from one tick
 * to the next.
 */
#include "sim/car/drive/axle_step.h"

#include "sim/car/arithmetic.h"
#include "sim/car/drive/axle_stages.h"
#include "sim/car/drive/coupling.h"
#include "sim/car/drive/engine.h"

namespace trov::sim::exact {
namespace {

constexpr F kLock = kCouplingLock(false);

F coupling_request(const Car& car, const AxleLoads& loads, const Awd3& awd) {
    switch (car.p.d.layout) {
    case kLayoutFixedShare:
        return fixed_share_request(car, loads.output, false);
    case kLayoutSteerSensed:
        return steer_sensed_request(car, loads.output, false);
    // The gain works on half the output: 0.5 on an output of 400 sends 100 forward. The lock
    // answer has to skip that product, or the equality tests in `step_coupled` would miss it.
    case kLayoutGripSensed: {
        const F gain = awd5_gain(car, loads.output, loads.wheels[0], loads.wheels[1], awd);
        return gain == kLock ? gain : (gain * loads.output) * kHalf;
    }
    default:
        return car.p.d.awd_k * loads.output;
    }
}

void step_coupled(Car& car, const AxleLoads& loads, const Awd3& awd) {
    const F capacity = car.p.d.awd_capacity;
    F to_front = coupling_request(car, loads, awd);
    if (car.centre_locked) {
        // A lock outlasts its request while the torque it carries stays within the capacity. Wheel
        // sums of 300 and -100 with an output of 350 strain it by 50: a capacity of 60 holds, one
        // of 40 lets go and the tick goes on as a slipping one.
        const F strain = magnitude((loads.wheels[0] - loads.wheels[1]) - loads.output);
        if (to_front == kLock || strain <= capacity) {
            mark_coupled_wheels(car);
            integrate_through_centre(car, loads, Centre::locked);
            return;
        }
        car.centre_locked = 0;
    }
    if (to_front == kLock) {
        // The axles still turn at different speeds, so a lock starts as full friction, sent
        // forward unless the rear axle is the slower one.
        to_front = negated_if(negative(car.axle_speed[1] - car.axle_speed[0]), capacity);
    }
    const Centre centre = is_zero(to_front) ? Centre::free : Centre::coupled;
    if (centre == Centre::coupled) {
        mark_coupled_wheels(car);
    }
    integrate_apart(car, loads, split_coupled(car, loads, to_front), centre);
}

}  // namespace

void axle_step(Car& car, const Awd3& awd, const Stepless& stepless, const Hybrid& hybrid) {
    if (car.behaviour.vexlin(Rule::axle_step)) {
        axle_step_later(car, awd, stepless, hybrid);
        return;
    }
    F torque = kZero;
    // An open clutch leaves the torque at zero, but the wheels' own torques still have to move the
    // axles below.
    if (car.clutch != kClutchOpen) {
        mark_driven_wheels(car, false);
        torque = pass_clutch(car, engine_torque(car, car.throttle), kTwentieth(false),
                             car.behaviour.late(Rule::soft_doubles));
    }
    car.clutch_torque = magnitude(torque);

    const AxleLoads loads = axle_loads(car, torque, car.p.d.ratio_of(car.gear));
    const std::uint8_t layout = car.p.d.layout;
    if (layout == kLayoutCentreDiff) {
        integrate_through_centre(car, loads, Centre::differential);
    } else if (layout >= kLayoutFixedShare && layout <= kLayoutHybrid) {
        step_coupled(car, loads, awd);
    } else {
        const Centre centre = layout == kLayoutViscous ? Centre::coupled : Centre::free;
        integrate_apart(car, loads, split_plain(car, loads, layout), centre);
    }
}

}  // namespace trov::sim::exact
