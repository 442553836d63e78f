// What the driver works: brakes, driving aids and steering.
#include "sim/build/convert/conversion.h"
#include "sim/program/maths/rule_maths.h"

namespace trov::sim::exact {
namespace {

/// One of the four stability aids' two wheel bits.
std::array<std::uint8_t, 2> aid_wheels(const SpecBlock& spec, int aid) {
    // Each aid owns two neighbouring bits: aid 2 reads bits 4 and 5, so a mode byte of 0x30
    // switches on both of its wheel entries and no other aid's.
    return {static_cast<std::uint8_t>(spec.ascc_modes >> (2 * aid) & 1),
            static_cast<std::uint8_t>(spec.ascc_modes >> (2 * aid + 1) & 1)};
}

// An aid needs both a gain and at least one wheel entry, so convert_aids can ask only after it has
// filled the two.
std::uint8_t aid_is_on(F gain, const std::array<std::uint8_t, 2>& wheels) {
    return !is_zero(gain) && (wheels[0] || wheels[1]);
}

Table<6> lock_curve(const Conversion& c, const SpecCurve<6>& spec) {
    Table<6> curve;
    curve.n = static_cast<std::int16_t>(spec.points());
    for (std::size_t i = 0; i < spec.points(); ++i) {
        // Speeds come in km/h and angles in fifths of a degree: a y of 100 is 20 degrees, stored
        // in radians.
        curve.x[i] = F(spec.x[i]) * c.k.kmh;
        curve.y[i] = (F(spec.y[i]) * c.k.fifth) * c.k.degree;
    }
    return curve;
}

}  // namespace

void convert_brakes(Conversion& c) {
    const SpecBlock& spec = c.spec;
    Params& p = c.p;
    for (int axle = 0; axle < kAxles; ++axle) {
        p.brake_torque[axle] = F(10 * spec.brake_torque[axle]) * c.k.g;
        // Without brake torque the scale keeps its earlier value, which avoids a division by zero.
        // The tyre radius comes from the driveline step.
        if (spec.brake_torque[axle] != 0) {
            p.abs_peak_scale[axle] = p.tire_radius[axle] / p.brake_torque[axle];
        }
        p.abs_gain[axle] = F(spec.brake_balance[axle]) * c.k.tenth;
        p.brake_slip_scale[axle] = percent(spec.brake_slip[axle]);
    }
    p.handbrake_torque = F(10 * spec.handbrake_torque) * c.k.g;
}

void convert_aids(Conversion& c) {
    const SpecBlock& spec = c.spec;
    Aids& aids = c.aids;
    aids.a_gain = percent(spec.ascc_level);
    aids.a_thr = percent(spec.ascc_19);
    aids.d_gain = percent(spec.ascc_level_2);
    aids.c_gain = percent(spec.ascc_level_3);
    aids.c_thr = percent(spec.ascc_34);
    aids.e_gain = percent(spec.ascc_level_4);
    aids.a_wheels = aid_wheels(spec, 0);
    aids.d_wheels = aid_wheels(spec, 1);
    aids.c_wheels = aid_wheels(spec, 2);
    aids.e_wheels = aid_wheels(spec, 3);
    aids.on = {aid_is_on(aids.a_gain, aids.a_wheels), aid_is_on(aids.d_gain, aids.d_wheels),
               aid_is_on(aids.c_gain, aids.c_wheels), aid_is_on(aids.e_gain, aids.e_wheels)};

    aids.tcs_gain = F(spec.tcsc_19) * c.k.tenth;
    aids.tcs_lat_a = F(spec.tcsc_20) * c.k.tenth;
    aids.tcs_lat_b = percent(spec.tcsc_23);
    // Both 0 and 100 mean full scale and take kOne itself, because 100 times the rounded hundredth
    // need not come out as exactly 1. A level of 50 gives 0.5.
    aids.tcs_scale = or_default(spec.tcsc_level, 100) == 100 ? kOne : percent(spec.tcsc_level);
}

void convert_steering(Conversion& c) {
    const SpecBlock& spec = c.spec;
    Params& p = c.p;
    p.max_lock = F(spec.max_lock) * c.k.degree;
    p.steer_a = lock_curve(c, spec.steer_curve_a);
    p.steer_b = lock_curve(c, spec.steer_curve_b);
    p.steer_c = lock_curve(c, spec.steer_curve_c);

    // Ackermann geometry, taken at a steering angle of 45 degrees.
    const F inner = atan2(c.behaviour, p.wheelbase, p.wheelbase - p.half_track[0]);
    const F outer = atan2(c.behaviour, p.wheelbase, p.wheelbase + p.half_track[0]);
    p.steer_ratio = {inner / c.k.eighth_turn, outer / c.k.eighth_turn};
    p.steer_camber = ee::sin(F(spec.steering_axis) * c.k.degree);
}

}  // namespace trov::sim::exact
