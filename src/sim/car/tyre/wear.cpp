#include "sim/car/tyre/wear.h"

#include "sim/car/arithmetic.h"

namespace trov::sim::exact {

void brake_heat(Car& car, const BrakeHeatConsts& constants) {
    for (int i = 0; i < kWheels; ++i) {
        Wheel& w = car.w[i];
        const F effort = (car.p.brake_torque[axle_of(i)] * car.p.tire_radius[axle_of(i)]) * w.brake;
        const F speed = magnitude(w.rim_speed);
        const F heating = (effort * speed) * constants.heat_gain;
        const F cooling = ((speed + constants.cool_speed) * constants.cool_gain) *
                          (w.brake_heat + constants.cool_offset);
        w.brake_heat = clamp_unit(w.brake_heat + (heating - cooling) * car.dt);
    }
}

void tire_wear(Car& car, const WearParams& wear) {
    if (is_zero(wear.wear_limit)) {
        return;
    }
    for (int i = 0; i < kWheels; ++i) {
        Wheel& w = car.w[i];
        w.wear_byte = 0;
        if ((car.x535 & kCarInPitLane) || w.surface == kSurfaceKerb || is_zero(w.load)) {
            continue;
        }
        const int axle = axle_of(i);
        const F load =
            non_negative(car.p.wear_load_offset[axle] + w.load * car.p.wear_load_gain[axle]);
        const F rate = at_most(w.slip_intensity, wear.slip_cap) * tyre_of(car, i).wear_rate;
        w.wear += (rate * load) * car.dt;
        w.wear_byte = static_cast<std::uint8_t>(ee::to_int(at_most(rate * F(255), F(255))));
    }
}

void wear_flags(Car& car, const WearParams& wear, const PitMode& pit) {
    constexpr std::uint8_t kGateNoPitting = 3;
    if (pit.has_pits != 1 || (car.x535 & kCarWantsPit) || is_zero(wear.wear_limit)) {
        return;
    }
    const bool worn = std::ranges::any_of(
        car.w, [&](const Wheel& w) { return !negative(w.wear) && w.wear_grip < wear.pit_grip; });
    if (!worn) {
        return;
    }
    car.x535 |= kCarTyresWorn;
    if (car.control == kControlAi ||
        (car.control == kControlPadAndAi && pit.flow_gate != kGateNoPitting)) {
        car.x535 |= kCarWantsPit;
    }
}

}  // namespace trov::sim::exact
