/*
 * Advances brake heat and tyre wear by one tick and decides when worn tyres should send a car to
 * the pits. `tire_wear` adds to `wear`, but `wear_flags` judges by `wear_grip`, which the grip
 * step derives from it, so the verdict is only as fresh as that step. A zero `wear_limit` switches
 * off wear and its flags, while brake heat still runs.
 */
#include "sim/car/tyre/wear.h"
#include "sim/car/car_slot.h"

#include <array>
#include <cstdint>

#include "core/memo/recent_results.h"
#include "sim/car/arithmetic.h"

namespace trov::sim::exact {
namespace {

/// Each axle's brake torque times its tyre's radius met lately, by the patterns of both axles'
/// figures, in each car's slot: they change only with a car's build, so an entry cannot go stale.
/// Each thread has its own.
using RecentBrakeForces =
    RecentResults<std::array<std::uint32_t, 2 * kAxles>, PerAxle<F>, kCarSlotBits>;

constinit thread_local RecentBrakeForces t_brake_forces;

PerAxle<F> full_brake_forces(const Car& car) {
    const Params& p = car.p;
    // Every figure used in the products is part of the key; a new factor must be added here too,
    // or old products would be returned.
    const std::array<std::uint32_t, 2 * kAxles> key{p.brake_torque[0].bits, p.tire_radius[0].bits,
                                                    p.brake_torque[1].bits, p.tire_radius[1].bits};
    return t_brake_forces.get_at(car_slot(car), key, [&] {
        PerAxle<F> forces;
        for (int axle = 0; axle < kAxles; ++axle) {
            forces[axle] = p.brake_torque[axle] * p.tire_radius[axle];
        }
        return forces;
    });
}

}  // namespace

F heated(const Wheel& w, F full_force, const BrakeHeatConsts& constants, F dt) {
    const F effort = full_force * w.brake;
    const F speed = magnitude(w.rim_speed);
    const F heating = (effort * speed) * constants.heat_gain;
    // Cooling grows with speed and with the heat itself; `cool_speed` lets a standing wheel cool
    // as well.
    const F cooling = ((speed + constants.cool_speed) * constants.cool_gain) *
                      (w.brake_heat + constants.cool_offset);
    return clamp_unit(w.brake_heat + (heating - cooling) * dt);
}

// With no negative factor, the cooling term cannot turn into heating when a brake is at zero.
bool only_cools(const BrakeHeatConsts& constants, F dt) {
    return !ee::sign_bit(constants.cool_speed) && !ee::sign_bit(constants.cool_gain) &&
           !ee::sign_bit(constants.cool_offset) && !ee::sign_bit(dt);
}

bool stays_cold(const Wheel& w, bool cooling_only) {
    // Such a brake gains nothing and can only be cooled below zero, where the clamp would put it
    // back, so the step may be skipped. The bit comparison leaves a negative zero to the full
    // calculation.
    return cooling_only && w.brake_heat.bits == kZero.bits && is_zero(w.brake);
}

void brake_heat(Car& car, const BrakeHeatConsts& constants) {
    const PerAxle<F> full_force = full_brake_forces(car);
    const bool cooling_only = only_cools(constants, car.dt);
    for (int i = 0; i < kWheels; ++i) {
        Wheel& w = car.w[i];
        if (!stays_cold(w, cooling_only)) {
            w.brake_heat = heated(w, full_force[axle_of(i)], constants, car.dt);
        }
    }
}

void tire_wear(Car& car, const WearParams& wear) {
    if (is_zero(wear.wear_limit)) {
        return;
    }
    for (int i = 0; i < kWheels; ++i) {
        Wheel& w = car.w[i];
        // Cleared before the skip below, so a wheel that does not wear this tick reports zero
        // instead of its last rate. Its accumulated `wear` stays.
        w.wear_byte = 0;
        if ((car.x535 & kCarInPitLane) || w.surface == kSurfaceKerb || is_zero(w.load)) {
            continue;
        }
        const int axle = axle_of(i);
        // A negative offset can outweigh a light load: -100 with a gain of 0.1 and a load of 500
        // gives -50, which must not undo wear.
        const F load =
            non_negative(car.p.wear_load_offset[axle] + w.load * car.p.wear_load_gain[axle]);
        const F rate = at_most(w.slip_intensity, wear.slip_cap) * tyre_of(car, i).wear_rate;
        w.wear += (rate * load) * car.dt;
        // The byte shows the rate without the load, and rates of 1 or more all read 255.
        w.wear_byte = static_cast<std::uint8_t>(ee::to_int(at_most(rate * F(255), F(255))));
    }
}

void wear_flags(Car& car, const WearParams& wear, const PitMode& pit) {
    constexpr std::uint8_t kGateNoPitting = 3;
    // A car that already wants the pits needs no second verdict.
    if (pit.has_pits != 1 || (car.x535 & kCarWantsPit) || is_zero(wear.wear_limit)) {
        return;
    }
    const bool worn = std::ranges::any_of(
        car.w, [&](const Wheel& w) { return !negative(w.wear) && w.wear_grip < wear.pit_grip; });
    if (!worn) {
        return;
    }
    // The worn flag is set for every kind of driver, but only an AI car, or a shared one whose
    // gate allows it, asks for the pits by itself. Neither flag is cleared here.
    car.x535 |= kCarTyresWorn;
    if (car.control == kControlAi ||
        (car.control == kControlPadAndAi && pit.flow_gate != kGateNoPitting)) {
        car.x535 |= kCarWantsPit;
    }
}

}  // namespace trov::sim::exact
