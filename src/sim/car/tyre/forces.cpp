/*
 * Turns slip and `peak_force` into the forces at each wheel. `tyre_curves` splits the grip by slip
 * ratio into a lengthwise share and the `circle` that is left. `tyre_long_force` then scales the
 * first share, and `tyre_slip_force` uses `circle` to cap the two forces from the slip angle, so
 * both need the curves read in the same tick.
 */
#include "sim/car/tyre/forces.h"

#include "sim/car/angles.h"
#include "sim/car/arithmetic.h"
#include "sim/car/units.h"

namespace trov::sim::exact {
namespace {

/// In this slip-gain mode the gain softens the force on the car too, not only that on the wheel.
constexpr std::uint8_t kGainOnCar = 2;

void wheel_slip_force(const Behaviour& behaviour, const TireRecord& tyre, Wheel& w, TireForce& t) {
    // A wheel rolling backwards is measured from its opposite heading, so that reversing straight
    // does not read as a slide of half a turn.
    const F facing = negative(w.hub_vx) ? w.steer + kHalfTurn(behaviour) : w.steer;
    t.slip_angle = angle_diff(facing, w.slip_dir, behaviour.follows(Rule::angle_wrap));

    F direction;
    // The fold also sets `direction`, so it must run before `across` uses it.
    const F folded = slip_angle_fold(behaviour, t.slip_angle, direction);
    F across = (direction * lookup(tyre.curve_a, folded)) * w.slip_fade;
    F against = lookup(tyre.curve_b, folded) * w.slip_fade;
    const F length = planar_length(across, against);
    // Both parts shrink by one factor, which keeps the force's direction: with a circle of 0.6,
    // parts of 0.8 and 0.6 have length 1 and become 0.48 and 0.36.
    if (w.circle < length) {
        const F scale = w.circle / length;
        across *= scale;
        against *= scale;
    }
    w.force_a = across * w.peak_force;
    w.force_b = against * w.peak_force;
}

}  // namespace

F rolling_resistance(Car& car, const Statics& statics) {
    car.drive_sum = kZero;
    car.x4d0 = kZero;
    car.a_x = kZero;

    F load = kZero;
    for (const Wheel& w : car.w) {
        load += w.load * statics.surface_roll[surface_slot(w.surface)];
    }
    const bool forward = positive(car.speed);
    // The curve is read at the speed's size and the sign is put back afterwards: with positive
    // loads and coefficients, a speed of 10 gives a negative `rolling` and -10 a positive one.
    const F coefficient = lookup(statics.roll_count, statics.roll_speed.data(),
                                 statics.roll_coef.data(), negated_if(!forward, car.speed));
    car.rolling = negated_if(forward, coefficient) * load;
    return car.rolling;
}

void tyre_curves(Car& car) {
    for (int i = 0; i < kWheels; ++i) {
        const TireRecord& tyre = tyre_of(car, i);
        // Both curves lie over curve_c's points.
        const CurvePlace place = place_among(tyre.curve_c, car.w[i].slip_ratio);
        car.t[i].long_frac = value_at(place, tyre.curve_c);
        car.w[i].circle = value_at(place, tyre.curve_c.x.data(), tyre.curve_d.data());
    }
}

void tyre_long_force(Car& car, const Statics& statics) {
    for (int i = 0; i < kWheels; ++i) {
        Wheel& w = car.w[i];
        TireForce& t = car.t[i];
        // One of each drive and brake pair is always zero, so later sums can take both without
        // counting a force twice.
        const bool driving = t.slip_state > 0;
        const F force = negated_if(t.slip_sign < 0, t.long_frac * w.peak_force);
        const F on_wheel = w.slip_gain * force;
        // The wheel always feels the force softened by the slip gain; the car feels the full force
        // unless the mode for this slip state is 2.
        const F on_car = statics.slip_gain_mode[driving ? 1 : 0] == kGainOnCar ? on_wheel : force;
        t.react_drive = driving ? on_wheel : kZero;
        t.react_brake = driving ? kZero : on_wheel;
        w.fx_drive = driving ? on_car : kZero;
        w.fx_brake = driving ? kZero : on_car;
    }
}

void tyre_slip_force(Car& car) {
    for (int i = 0; i < kWheels; ++i) {
        Wheel& w = car.w[i];
        // With no fade both forces would be zero anyway, so the angle and the curve lookups are
        // skipped and last tick's values are cleared.
        if (is_zero(w.slip_fade)) {
            car.t[i].slip_angle = kZero;
            w.force_a = kZero;
            w.force_b = kZero;
        } else {
            wheel_slip_force(car.behaviour, tyre_of(car, i), w, car.t[i]);
        }
    }
}

}  // namespace trov::sim::exact
