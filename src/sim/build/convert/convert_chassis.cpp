/*
 * Derives the suspension, mass, load transfer and inertia figures from the spec and from what the
 * body, driveline and brake steps left behind. Within convert_chassis the order matters too:
 * spring rates and unsprung masses come first, ride heights give the bare transfer levers, the
 * mass step scales those levers and finds the sprung load on each axle, and the travel step needs
 * that load to find where the springs rest.
 */
#include "sim/build/convert/conversion.h"
#include "sim/program/maths/rule_maths.h"

namespace trov::sim::exact {
namespace {

// Bytes of the static physics block.
constexpr std::uint32_t kDriverKgByte = 3;
constexpr std::uint32_t kFuelKgByte = 4;
constexpr std::uint32_t kPitchTireByte = 7;

/// The force at speed v is gain * sqrt(v - threshold) + offset.
struct DamperCurve {
    F threshold;
    F offset;
    F gain;
};

/// The curve through the origin and two points; none unless they rise and bend downwards.
DamperCurve damper_fit(F speed_1, F force_1, F speed_2, F force_2) {
    if (is_zero(speed_1) || is_zero(force_1) || force_1 >= force_2 || speed_1 >= speed_2) {
        return {};
    }
    const F bend = force_1 * speed_2 - force_2 * speed_1;
    const F bend_of_squares = (force_1 * force_1) * speed_2 - (force_2 * force_2) * speed_1;
    // A positive bend means that force grows more slowly than speed. A positive bend_of_squares
    // would mean that it grows more slowly even than the square root, which this shape cannot
    // follow.
    if (bend <= kZero || bend_of_squares > kZero) {
        return {};
    }
    const F shift = bend_of_squares / doubled(bend);
    const F gain_sq = ((force_1 * force_2) * (force_2 - force_1)) / bend;
    const F gain = sqrt(gain_sq);
    const F threshold = -(shift * shift) / gain_sq;
    return {threshold, -gain * sqrt(-threshold), gain};
}

DamperCurve convert_damper(const Conversion& c, const SpecDamper& spec, int leverage_percent) {
    // Leverage divides the damper speeds but multiplies the spring rate in spring_block: at 80%, a
    // speed byte of 40 becomes 0.4 * 1.25 = 0.5.
    const F speed_scale = F(100) / F(leverage_percent);
    const auto speed = [&](int byte) { return percent(byte) * speed_scale; };
    const auto force = [&](int byte) { return (F(byte) * F(5)) * c.k.g; };
    return damper_fit(speed(spec.speed_1), force(spec.force_1), speed(spec.speed_2),
                      force(spec.force_2));
}

void spring_block(Conversion& c, int axle) {
    const SpecSuspension& spec = c.spec.suspension[axle];
    const int leverage = c.spec.susp_set[axle];
    Suspension& s = c.p.susp[axle];
    s.k = (F(spec.rate) * c.k.g_x100) * percent(leverage);
    s.anti_roll = (F(spec.stabilizer) * F(10)) * c.k.g;
    s.k2 = (F(spec.rate2) * F(10000)) * c.k.g;
    s.bump_damping = (F(spec.bump_stop_damping) * F(10)) * c.k.g;
    c.unsprung_mass[axle] = F(spec.unsprung) * kQuarter;
    s.preload = c.unsprung_mass[axle] * c.k.g;

    const DamperCurve bump = convert_damper(c, spec.bound, leverage);
    s.bump_t = bump.threshold;
    s.bump_o = bump.offset;
    s.bump_g = bump.gain;
    const DamperCurve rebound = convert_damper(c, spec.rebound, leverage);
    s.reb_t = rebound.threshold;
    s.reb_o = rebound.offset;
    s.reb_g = rebound.gain;
}

void convert_alignment(Conversion& c, int axle) {
    const SpecBlock& spec = c.spec;
    Params& p = c.p;
    // The toe byte is centred on 128 in steps of half a millimetre: 130 gives 0.001 m and 126
    // gives -0.001 m, which the tyre radius then turns into an angle.
    const F toe_offset = (F(spec.toe[axle] - 128) * kHalf) * c.k.thousandth;
    p.toe[axle] = atan2(c.behaviour, toe_offset, p.tire_radius[axle]);
    p.camber[axle] = -((F(spec.camber[axle]) * c.k.tenth) * c.k.degree);
    p.camber_gain[axle] = F(spec.camber_gain[axle]) * c.k.degree;
    // Needs the camber from above and a camber_grip table that is already filled.
    p.cam_offset[axle] = lookup_bisect(p.camber_grip[axle], p.camber[axle]);
    p.swing_arm[axle] = percent(spec.swing_arm[axle]);
}

void convert_ride_heights(Conversion& c) {
    const SpecBlock& spec = c.spec;
    Params& p = c.p;
    // Until the second Vexlin release the rear took the front's height.
    const bool own_rear = c.behaviour.follows(Rule::parameter_converter) >= Program::vexlin2;
    p.ride_height[0] = F(spec.height[0]) * c.k.thousandth;
    p.ride_height[1] = F(spec.height[own_rear ? 1 : 0]) * c.k.thousandth;
    p.cog_height = p.ride_height[0] * c.front_weight + p.ride_height[1] * p.rear_weight;

    // So far these are pure geometry, half the height over the wheelbase or the track;
    // convert_mass brings in the sprung mass.
    const F lever = (p.cog_height + F(spec.cg_height) * c.k.thousandth) * kHalf;
    p.long_transfer = lever / p.wheelbase;
    p.lat_transfer = lever / p.track;
}

void convert_mass(Conversion& c) {
    Params& p = c.p;
    // A spec without a weight leaves the mass fields and both transfer levers as they were.
    if (c.spec.weight == 0) {
        return;
    }
    const bool hybrid =
        c.behaviour.vexlin(Rule::parameter_converter) && p.d.layout == kLayoutHybrid;
    // The driver always counts, but a hybrid under the Vexlin rules carries no fuel mass. A weight
    // of 1200 with bytes of 70 and 30 makes 1300 kg, or 1270 for such a hybrid.
    p.mass = F(c.spec.weight) + F(c.physics(kDriverKgByte) + (hybrid ? 0 : c.physics(kFuelKgByte)));
    p.inv_mass = kOne / p.mass;
    p.weight = p.mass * c.k.g;

    const F sprung = p.mass - (c.unsprung_mass[0] + c.unsprung_mass[1]);
    if (sprung > kZero) {
        p.inv_sprung_mass = kOne / sprung;
        // The two levers end in different units: the lateral one is multiplied by the sprung mass
        // itself, the longitudinal one only by the sprung share of the whole mass.
        p.lat_transfer = sprung * p.lat_transfer;
        p.long_transfer = (sprung / p.mass) * p.long_transfer;
        p.xe54 = (sprung * c.k.g) * c.front_weight;
        p.xe58 = (sprung * c.k.g) * p.rear_weight;
    }
}

void convert_inertias(Conversion& c) {
    const SpecBlock& spec = c.spec;
    Params& p = c.p;
    p.yaw_inertia = F(or_default(spec.yaw_inertia, 60)) * F(100);
    p.inv_yaw_inertia = kOne / p.yaw_inertia;

    const F pitch = F(or_default(spec.pitch_stiffness, 40)) * F(100);
    const F roll = F(or_default(spec.roll_stiffness, 20)) * F(100);
    const bool rides_level = c.behaviour.follows(Rule::parameter_converter) == Program::vexlin3 &&
                             spec.special_car_kind == kSpecialRide;
    const F tire_share = rides_level ? kZero : percent(c.physics(kPitchTireByte)) * c.k.full_turn;
    for (int axle = 0; axle < kAxles; ++axle) {
        const F distance = axle == 0 ? p.dist_front : p.dist_rear;
        p.pitch_lever[axle] = (distance * c.k.full_turn) / pitch;
        p.roll_lever[axle] = (p.half_track[axle] * c.k.full_turn) / roll;
        p.pitch_tire[axle] = tire_share / ((p.mass * distance) * distance + pitch);
    }
}

void convert_travel(Conversion& c, int axle) {
    const Params& p = c.p;
    Suspension& s = c.p.susp[axle];
    if (!is_zero(s.k)) {
        // Each wheel carries half the axle's sprung load, and compression is negative: 6000 N on a
        // spring of 50000 N/m rests at -0.06 m.
        s.x_static = (-(axle == 0 ? p.xe54 : p.xe58) * kHalf) / s.k;
    }
    const F height = p.ride_height[axle];
    s.offset = (p.tire_radius[axle] - height) + s.x_static;

    const F grounded = s.x_static - height;
    const F clearance = min(F(c.spec.travel[axle]) * c.k.thousandth, height);
    const F bump_stop = F(c.spec.suspension[axle].bump_stop) * c.k.thousandth;
    s.bump_limit = grounded + clearance;
    // At rest at -0.06 m, with a height of 0.12 and a travel of 0.10, the limit is -0.18 + 0.10 =
    // -0.08. A 10 mm bump stop puts the knee at -0.07, before the limit; a 30 mm one no longer
    // fits in the height, so the knee falls on the limit.
    s.knee = height < clearance + bump_stop ? s.bump_limit : (grounded + height) - bump_stop;
    s.droop = min(s.x_static + F(c.spec.droop[axle]) * c.k.thousandth, s.preload / s.k);
}

}  // namespace

void convert_chassis(Conversion& c) {
    Params& p = c.p;
    for (int axle = 0; axle < kAxles; ++axle) {
        convert_alignment(c, axle);
        spring_block(c, axle);
    }
    convert_ride_heights(c);
    convert_mass(c);
    convert_inertias(c);
    for (int axle = 0; axle < kAxles; ++axle) {
        convert_travel(c, axle);
    }
    // Has to follow convert_mass, which sets the mass.
    p.brake_coef = p.mass / doubled(p.brake_torque[0] * p.inv_tire_radius[0]);
}

}  // namespace trov::sim::exact
