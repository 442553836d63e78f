/*
 * Trims the throttle and each wheel's brake after the controls are set. Traction control scales
 * the throttle by the worst driven wheel; stability control then brakes or releases one side, and
 * anti-lock has the last word on each braked wheel. One array of slip limits is filled in
 * `brakes`, lowered by stability control and read by anti-lock, so that order matters. `aids`
 * chooses between the car's own settings and the AI's by who is in control. Wheel `2 * axle +
 * side` is used throughout.
 */
#include "sim/car/control/aids.h"

#include "sim/car/arithmetic.h"
#include "sim/car/control/indicators.h"
#include "sim/car/control/pad.h"
#include "sim/car/units.h"

namespace trov::sim::exact {
namespace {

// These index `Aids::on`; the matching settings begin with a, d, c and e, in this order.
enum AsccPart { kAddOnOversteer, kReleaseOnOversteer, kAddOnUndersteer, kReleaseOnUndersteer };

using AxleFlags = std::array<std::uint8_t, 2>;

bool tcs_watches(const Car& car, int axle) {
    const std::uint8_t layout = car.p.d.layout;
    if (axle == 1) {
        return layout != kLayoutFront;
    }
    const bool hybrid = layout == kLayoutHybrid && car.behaviour.vexlin(Rule::drive_layout);
    return layout != kLayoutRear && layout != kLayoutGripSensed && layout != kLayoutSteerSensed &&
           !hybrid;
}

struct Wheelspin {
    // These ones stand when no watched, loaded wheel has a slip ratio below 1.
    F ratio = kOne, peak = kOne, gain = kOne;
};

/// Driving slip is negative, so the lowest ratio is the worst.
Wheelspin worst_wheelspin(const Car& car) {
    Wheelspin worst;
    for (int i = 0; i < kWheels; ++i) {
        const Wheel& w = car.w[i];
        if (tcs_watches(car, axle_of(i)) && !is_zero(w.load) && w.slip_ratio < worst.ratio) {
            worst = {w.slip_ratio, tyre_of(car, i).slip_drive, w.slip_gain};
        }
    }
    return worst;
}

void cut_brakes_on_dirt(Car& car, const AidInputs& inputs) {
    const F full = F(inputs.dirt_full_steer) * kDegree(car.behaviour);
    const F steering = magnitude(car.steer_cmd);
    // With full steer at 20 degrees and a front cut of 40 per cent, 10 degrees of steering gives a
    // share of 0.5 and leaves 0.8 of the front brake.
    const F share = steering < full ? steering / full : kOne;
    for (int i = 0; i < kWheels; ++i) {
        const int percent = axle_of(i) == 0 ? inputs.dirt_front_cut : inputs.dirt_rear_cut;
        car.w[i].brake *= kOne - share * (F(percent) * kHundredth);
    }
}

/// A braked wheel never drops to no brake at all, which would let it roll freely.
void anti_lock(Car& car, int wheel, F slip_limit) {
    Wheel& w = car.w[wheel];
    const int axle = axle_of(wheel);
    // Slip 0.15 against a limit of 0.10 with a combined gain of 10 gives an excess of 0.5; a
    // scaled peak force of 1.2 then allows 0.6 of the brake. Slip below the limit raises the
    // allowance, but the clamp keeps the brake from rising above what was asked.
    const F excess = (w.slip_ratio - slip_limit) * (car.p.abs_gain[axle] * w.slip_gain);
    const F allowed = (w.peak_force * car.p.abs_peak_scale[axle]) * (kOne - excess);
    const F level = clamp_unit(allowed) * w.brake;
    w.brake = is_zero(level) ? kThousandth(car.behaviour) : level;
}

/// Releases the brakes of one side. Returns whether it acts.
bool release_side(Car& car, PerWheel<F>& slip_limits, int side, const AxleFlags& axles, F excess,
                  F gain) {
    // An excess of 0.2 with gain 2 leaves a factor of 0.6. A negative excess gives a factor above
    // one, which counts as not acting.
    const F factor = non_negative(kOne - excess * gain);
    if (factor >= kOne) {
        return false;
    }
    for (int axle = 0; axle < kAxles; ++axle) {
        if (axles[axle]) {
            // The limit falls along with the brake, so `anti_lock` also steps in earlier on this
            // wheel.
            slip_limits[2 * axle + side] *= factor;
            car.w[2 * axle + side].brake *= factor;
        }
    }
    return true;
}

/// Adds brake on one side. Returns whether it acts.
bool brake_side(Car& car, int side, const AxleFlags& axles, F excess, F gain) {
    const F amount = excess * gain;
    if (!positive(amount)) {
        return false;
    }
    for (int axle = 0; axle < kAxles; ++axle) {
        if (axles[axle]) {
            brake_add(car.w[2 * axle + side], amount);
        }
    }
    return true;
}

// A yaw rate of zero counts as side 0.
int outer_side(const Car& car) {
    return positive(car.yaw_rate) ? 1 : 0;
}

bool understeer_counts(const AsccSwitches& switches) {
    return switches.has_switches && switches.understeer_counts;
}

bool ascc_while_braking(Car& car, const Aids& a, PerWheel<F>& slip_limits,
                        const AsccSwitches& switches) {
    const F margin = kTenth(switches.has_switches && car.behaviour.late(Rule::ascc));
    const int outer = outer_side(car);
    // Less brake on the inner side leaves the outer side to turn the car out of the corner,
    // against oversteer; understeer is met by releasing the outer side. Both may act in one tick.
    bool acting = a.on[kReleaseOnOversteer] && release_side(car, slip_limits, 1 - outer, a.d_wheels,
                                                            car.oversteer - margin, a.d_gain);
    if (a.on[kReleaseOnUndersteer] &&
        release_side(car, slip_limits, outer, a.e_wheels, car.understeer - margin, a.e_gain)) {
        // The release has already happened here; the switches only decide whether it shows as
        // acting.
        acting |= understeer_counts(switches) && !switches.e_uncounted;
    }
    return acting;
}

bool ascc_off_the_brake(Car& car, const Aids& a, const AsccSwitches& switches) {
    const int outer = outer_side(car);
    bool acting = a.on[kAddOnOversteer] &&
                  brake_side(car, outer, a.a_wheels, car.oversteer - a.a_thr, a.a_gain);
    // Braking the inner wheels against understeer waits for a released throttle, unless the
    // switches let it work under power.
    const bool throttle_allows =
        is_zero(car.throttle_pedal) || (switches.has_switches && switches.c_on_throttle);
    if (a.on[kAddOnUndersteer] && throttle_allows &&
        brake_side(car, 1 - outer, a.c_wheels, car.understeer - a.c_thr, a.c_gain)) {
        acting |= understeer_counts(switches);
    }
    return acting;
}

// Has to run after `scripted_aids`, whose statuses it overwrites, so that the display follows the
// car's own settings and not what the AI's aids are doing.
void show_own_settings(Car& car, const AidInputs& inputs) {
    car.tcs_status = tcs_on(car.aids);
    car.ascc_status = ascc_on(car.aids, inputs.switches);
}

}  // namespace

bool tcs_on(const Aids& settings) {
    return !is_zero(settings.tcs_gain);
}

bool ascc_on(const Aids& settings, const AsccSwitches& switches) {
    if (settings.on[kAddOnOversteer] || settings.on[kReleaseOnOversteer]) {
        return true;
    }
    // The understeer parts count here under the same switches as in the acting flags, so the idle
    // and acting statuses agree on what belongs to the aid.
    return understeer_counts(switches) &&
           (settings.on[kAddOnUndersteer] ||
            (!switches.e_uncounted && settings.on[kReleaseOnUndersteer]));
}

// With threshold 0.5 and slope 2, 0.75 g gives a relief of 0.5 and returns 0.5; from 1 g up it
// returns 0. `tcs` multiplies its slip target by this, so less wheelspin is tolerated in a corner.
F tcs_lateral(F lateral_g, F slope, F threshold) {
    const F excess = magnitude(lateral_g) - threshold;
    if (negative(excess)) {
        return kOne;
    }
    const F relief = excess * slope;
    return relief > kOne ? kZero : kOne - relief;
}

void tcs(Car& car, const Aids& settings) {
    car.tcs_status = tcs_on(settings) ? kAidIdle : kAidOff;
    if (!tcs_on(settings) || !positive(car.torque_wot) || is_zero(car.throttle)) {
        return;
    }
    const Wheelspin spin = worst_wheelspin(car);
    const F lateral = tcs_lateral(car.lat_g, settings.tcs_lat_a, settings.tcs_lat_b);
    const F target = (spin.peak * lateral) * settings.tcs_scale;
    // With a target of -0.1, a ratio of -0.15 and a combined gain of 10, the factor is -0.05 * 10
    // + 1 = 0.5. Slip milder than the target would give more than one, and the clamp keeps the
    // throttle from being raised.
    const F factor = clamp_unit((spin.ratio - target) * (settings.tcs_gain * spin.gain) + kOne);
    if (factor < kOne) {
        car.tcs_status = kAidActing;
    }
    car.throttle *= factor;
}

void brake_add(Wheel& w, F amount) {
    w.brake = at_most(w.brake + amount, kOne);
}

void ascc(Car& car, const Aids& settings, PerWheel<F>& slip_limits, bool allowed,
          const AsccSwitches& switches) {
    for (int i = 0; i < kWheels; ++i) {
        // Done before the `allowed` test, because anti-lock needs the scaled limits even when
        // stability control is barred.
        slip_limits[i] *= car.p.brake_slip_scale[axle_of(i)];
    }
    if (!allowed) {
        return;
    }
    const bool acting = is_zero(car.brake_pedal)
                            ? ascc_off_the_brake(car, settings, switches)
                            : ascc_while_braking(car, settings, slip_limits, switches);
    if (acting) {
        car.ascc_status = kAidActing;
    } else if (ascc_on(settings, switches)) {
        car.ascc_status = kAidIdle;
    }
}

void brakes(Car& car, const Aids& settings, bool allow_ascc, const AidInputs& inputs) {
    if (inputs.course_category == kDirtCourse && inputs.dirt_full_steer != 0) {
        cut_brakes_on_dirt(car, inputs);
    }
    PerWheel<F> slip_limits;
    for (int i = 0; i < kWheels; ++i) {
        // Taken afresh from the tyres on each call, so a release does not carry over into the next
        // one.
        slip_limits[i] = tyre_of(car, i).slip_brake;
    }
    ascc(car, settings, slip_limits, allow_ascc, inputs.switches);
    for (int i = 0; i < kWheels; ++i) {
        // A wheel without brake has to be skipped, since `anti_lock` would turn its zero into a
        // slight drag.
        if (!is_zero(car.w[i].brake)) {
            anti_lock(car, i, slip_limits[i]);
        }
    }
}

void driver_aids(Car& car, const AidInputs& inputs) {
    tcs(car, car.aids);
    // A handbrake pulled to a tenth or more bars stability control, which would otherwise work
    // against a deliberate slide; anti-lock still runs.
    brakes(car, car.aids, car.handbrake < kTenth(car.behaviour), inputs);
}

void scripted_aids(Car& car, const AidInputs& inputs) {
    tcs(car, car.ai.aids);
    brakes(car, car.ai.aids, true, inputs);
}

void aids(Car& car, const AidInputs& inputs) {
    steer_indicators(car, inputs);
    // Cleared first because `ascc` leaves its status alone when it is barred or switched off, and
    // a control kind that matches no branch below gets no aids at all.
    car.ascc_status = kAidOff;
    car.tcs_status = kAidOff;
    if (on_pad_path(car)) {
        driver_aids(car, inputs);
    } else if (car.control == kControlPad) {
        scripted_aids(car, inputs);
        show_own_settings(car, inputs);
    } else if (car.control == kControlPadAndAi || car.control == kControlAi) {
        scripted_aids(car, inputs);
        // Under full AI control only the later programs show the car's own settings; the earlier
        // ones keep the statuses that the AI's aids left.
        if (car.control == kControlAi &&
            car.behaviour.follows(Rule::aids_choice) >= Program::vexlin3) {
            show_own_settings(car, inputs);
        }
    }
}

}  // namespace trov::sim::exact
