/*
 * Advances the speeds of the two axles by one tick from the engine's torque, the tyres' torques
 * and the brakes. pass_clutch limits what the engine delivers, and axle_loads gathers the torques
 * and the inertia behind the gears. These loads feed either integrate_through_centre, which moves
 * both axles together, or a split function whose inertias integrate_apart uses for each axle.
 */
#include "sim/car/drive/axle_stages.h"

#include "sim/car/arithmetic.h"
#include "sim/car/units.h"

namespace trov::sim::exact {
namespace {

// Bits are only added here, so earlier marks remain until something else clears them.
void mark_axles(Car& car, std::uint8_t front, std::uint8_t rear) {
    for (int i = 0; i < kWheels; ++i) {
        car.w[i].flags |= axle_of(i) == 0 ? front : rear;
    }
}

bool has_lockable_coupling(std::uint8_t layout) {
    return layout >= kLayoutFixedShare && layout <= kLayoutSteerSensed;
}

/// Brakes stop an axle but never turn it the other way.
F braked_speed(F before, F after, F brake_torque) {
    // An axle at rest stays there while a brake torque acts, whatever the drive. A step from 2 to
    // -1 ends at 0.
    const bool stops = negative(after * before) || is_zero(before);
    return stops && !is_zero(brake_torque) ? kZero : after;
}

void integrate_axle(Car& car, const AxleLoads& loads, int axle, F inertia) {
    const F before = car.axle_speed[axle];
    const F torque = car.drive_torque[axle] + loads.wheels[axle];
    // split_plain returns zero inertia for the undriven axle of a rear or front layout; that axle
    // keeps its speed and the division is skipped.
    const F after = before + (is_zero(inertia) ? kZero : (torque / inertia) * car.dt);
    const F brakes = car.t[2 * axle].brake_torque + car.t[2 * axle + 1].brake_torque;
    car.axle_speed[axle] = braked_speed(before, after, brakes);
}

}  // namespace

void mark_driven_wheels(Car& car, bool later_layouts) {
    const std::uint8_t layout = car.p.d.layout;
    if (layout == kLayoutRear || has_lockable_coupling(layout)) {
        mark_axles(car, 0, kWheelDriven);
    } else if (layout == kLayoutFront) {
        mark_axles(car, kWheelDriven, 0);
    } else if (layout == kLayoutViscous) {
        mark_axles(car, kWheelDriven, kWheelCoupled);
    } else if (layout <= (later_layouts ? kLayoutSplit : kLayoutHybrid)) {
        mark_axles(car, kWheelCoupled, kWheelDriven);
    }
}

void mark_coupled_wheels(Car& car) {
    mark_axles(car, kWheelCoupled, 0);
}

F clutch_slip_factor(F slip_speed, bool late) {
    constexpr Paired kFreeSlip{0x42517084, 0x42517082};  // 500 rpm
    constexpr Paired kSlipSpan{0x44517084, 0x44517082};  // 8000 rpm
    constexpr F kLargestFactor = ee::bits(0x3F900000);   // 1.125
    // Up to 500 rpm of slip the factor is 1. At 1000 rpm it is 500 / 8000 + 1 = 1.0625, and it
    // reaches the cap at 1500 rpm.
    const F excess = non_negative(magnitude(slip_speed) - kFreeSlip(late));
    return lesser(excess / kSlipSpan(late) + kOne, kLargestFactor);
}

F pass_clutch(Car& car, F torque, F drag_share, bool late_slip) {
    if (car.clutch == kClutchClosed) {
        return torque;
    }
    F capacity = car.p.d.shift_clutch_torque;
    if (car.clutch != kClutchShifting) {
        capacity = car.torque_wot * drag_share;
        if (positive(torque)) {
            capacity +=
                clutch_slip_factor(car.clutch_engine - car.clutch_wheel, late_slip) * torque;
        }
    }
    // With 30 of drag and a torque of 200 at 1000 rpm of slip, 30 + 1.0625 * 200 = 242.5 passes.
    // The 42.5 beyond the engine's own torque slows it toward the wheels' speed.
    const F passed = negated_if(car.clutch_engine < car.clutch_wheel, capacity);
    car.omega += ((torque - passed) * car.p.d.inv_engine_inertia) * car.dt;
    return passed;
}

AxleLoads axle_loads(const Car& car, F torque, F ratio) {
    AxleLoads loads;
    loads.output = torque * ratio;
    loads.wheels = {car.t[0].torque + car.t[1].torque, car.t[2].torque + car.t[3].torque};
    if (car.clutch == kClutchClosed) {
        loads.gear_inertia = negated_if(car.gear == kReverseGear, car.p.d.engine_inertia * ratio);
    }
    return loads;
}

void integrate_through_centre(Car& car, const AxleLoads& loads, Centre centre) {
    const Driveline& d = car.p.d;
    const F inertia = (d.axle_inertia[0] + d.axle_inertia[1]) + loads.gear_inertia;
    const F change = (((loads.wheels[0] + loads.output) + loads.wheels[1]) / inertia) * car.dt;
    const F brakes = ((car.t[0].brake_torque + car.t[1].brake_torque) + car.t[2].brake_torque) +
                     car.t[3].brake_torque;
    const F front = car.axle_speed[0];
    const F rear = car.axle_speed[1];
    car.drive_torque.fill(loads.output * kHalf);

    if (centre == Centre::locked) {
        // Only the front speed is read, so both axles must already turn alike when the centre is
        // locked.
        car.axle_speed.fill(braked_speed(front, front + change, brakes));
        return;
    }
    const F mean_before = (front + rear) * kHalf;
    const F mean = braked_speed(mean_before, mean_before + change, brakes);
    const F difference = front - rear;
    const F half_before = difference * kHalf;
    // Speeds of 52 and 48 are a mean of 50 and a half of 2. The coupling works against the
    // difference, and if half would change sign both axles end at the mean.
    const F imbalance = (loads.wheels[0] - loads.wheels[1]) - d.awd_k * difference;
    F half = half_before + (imbalance * d.inv_axle_inertia) * car.dt;
    if (negative(half_before * half)) {
        half = kZero;
    }
    car.axle_speed = {mean + half, mean - half};
}

PerAxle<F> split_plain(Car& car, const AxleLoads& loads, std::uint8_t layout) {
    const Driveline& d = car.p.d;
    switch (layout) {
    case kLayoutRear:
        car.drive_torque = {kZero, loads.output};
        return {kZero, d.axle_inertia[1] + loads.gear_inertia};
    case kLayoutFront:
        car.drive_torque = {loads.output, kZero};
        return {d.axle_inertia[0] + loads.gear_inertia, kZero};
    case kLayoutViscous: {
        // A faster front axle passes torque back: with awd_k at 10 and speeds of 52 and 48, 40 of
        // an output of 100 goes to the rear and 60 stays in front.
        const F to_rear = d.awd_k * (car.axle_speed[0] - car.axle_speed[1]);
        car.drive_torque = {loads.output - to_rear, to_rear};
        return {d.axle_inertia[0] + loads.gear_inertia, d.axle_inertia[1]};
    }
    default:
        return {};
    }
}

PerAxle<F> split_coupled(Car& car, const AxleLoads& loads, F to_front) {
    car.drive_torque = {to_front, loads.output - to_front};
    return {car.p.d.axle_inertia[0], car.p.d.axle_inertia[1] + loads.gear_inertia};
}

void integrate_apart(Car& car, const AxleLoads& loads, const PerAxle<F>& inertia, Centre centre) {
    const Driveline& d = car.p.d;
    const F before = car.axle_speed[0] - car.axle_speed[1];
    for (int axle = 0; axle < kAxles; ++axle) {
        if (d.diff_type[axle] != kDiffFreeWheels) {
            integrate_axle(car, loads, axle, inertia[axle]);
        }
    }
    const F after = car.axle_speed[0] - car.axle_speed[1];
    // Equal speeds at the start don't count, so joined axles can part again. Going from 52 and 48
    // to 49.5 and 50.5 does count, and the axle that isn't the main one then takes the main one's
    // speed.
    const bool crossed =
        (negative(before) && !negative(after)) || (positive(before) && !positive(after));
    if (centre == Centre::coupled && crossed) {
        car.axle_speed[1 - d.main_axle()] = car.axle_speed[d.main_axle()];
        if (has_lockable_coupling(d.layout)) {
            car.centre_locked = 1;
        }
    }
}

}  // namespace trov::sim::exact
