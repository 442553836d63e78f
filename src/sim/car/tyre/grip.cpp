/*
 * Finds the most force each tyre can give. `peak_force` first has `wear_grip` refresh the wear
 * factors through `wear_state`, then multiplies them with load, axle, surface and camber factors.
 * `class_grip_scale` works apart from that, on `slip_fade` and `circle`, so it must follow the
 * steps that set them, and a second call in a tick would apply the factor twice.
 */
#include "sim/car/tyre/grip.h"

#include "sim/car/arithmetic.h"
#include "sim/car/units.h"
#include "sim/program/maths/rule_maths.h"

namespace trov::sim::exact {
namespace {

constexpr int kWearFloorSlot = 11;
constexpr F kLevels32 = ee::bits(0x41FF3333);        // 31.9
constexpr Paired kLevels64{0x427F999A, 0x427F9999};  // 63.9

struct WearState {
    F grip;
    int level;
};

// The scale lies just under a whole number, so a fraction below 1 stays short of the next stage's
// first level; the end itself takes `at_end`.
int level_within(F fraction, F levels, int at_end) {
    return fraction >= kOne ? at_end : ee::to_int(fraction * levels);
}

/// The game computes the two middle stages in doubles.
F grip_between(const Behaviour& b, F fraction, F lower_loss, F upper_loss) {
    constexpr ee::D kOneDouble{0x3FF0000000000000};
    const ee::D start = sub(b, kOneDouble, widen(b, lower_loss));
    return narrow(b, sub(b, start, widen(b, fraction * (upper_loss - lower_loss))));
}

// Stages are tested from the most worn down, so each test needs only its lower bound. With
// `low_wear` 10, `mid_wear` 20 and losses of 0.1 and 0.3, a wear of 15 lies halfway and gives a
// grip of 0.8.
WearState wear_state(const Behaviour& b, const WearParams& p, F wear) {
    if (wear >= p.wear_limit) {
        return {kOne - p.limit_loss, 127};
    }
    if (wear >= p.mid_wear) {
        const F f = (wear - p.mid_wear) / (p.wear_limit - p.mid_wear);
        return {grip_between(b, f, p.mid_loss, p.limit_loss),
                64 + level_within(f, kLevels64(b), 63)};
    }
    if (wear >= p.low_wear) {
        const F f = (wear - p.low_wear) / (p.mid_wear - p.low_wear);
        return {grip_between(b, f, p.low_loss, p.mid_loss), 32 + level_within(f, kLevels32, 32)};
    }
    if (!negative(wear)) {
        const F f = wear / p.low_wear;
        return {kOne - f * p.low_loss, level_within(f, kLevels32, 32)};
    }
    // Negative wear is a tyre not yet run in. With `fresh_wear` at -10, a wear of -5 costs half of
    // `fresh_loss`, and the level is negative.
    if (wear >= p.fresh_wear) {
        const F f = -wear / -p.fresh_wear;
        return {kOne - f * p.fresh_loss, -level_within(f, kLevels64(b), 63)};
    }
    return {kOne, -128};
}

}  // namespace

int wear_grip(Car& car, const WearParams& wear) {
    // The 0 tells `peak_force` to leave out the wear factor, so an old `wear_grip` has no effect
    // in the pit lane.
    if (is_zero(wear.wear_limit) || (car.x535 & kCarInPitLane)) {
        return 0;
    }
    for (int i = 0; i < kWheels; ++i) {
        Wheel& w = car.w[i];
        // The cap is written back, so wear does not pile up beyond the limit.
        w.wear = lesser(w.wear, wear.wear_limit);
        const WearState state = wear_state(car.behaviour, wear, w.wear);
        // This slot of the tyre's `mu` holds a floor for the wear factor, not a surface's grip.
        w.wear_grip = ee::max(state.grip, tyre_of(car, i).mu[kWearFloorSlot]);
        w.wear_level = static_cast<std::int8_t>(state.level);
    }
    return 1;
}

void peak_force(Car& car, const WearParams& wear) {
    const Params& p = car.p;
    const bool wears = wear_grip(car, wear) != 0;
    const F lean = car.roll - car.ground_roll;
    for (int i = 0; i < kWheels; ++i) {
        Wheel& w = car.w[i];
        const int axle = axle_of(i);
        const TireRecord& tyre = tyre_of(car, i);
        F force = w.load * lookup(tyre.load_curve, load_per_width(p, i, w.load));
        if (wears) {
            force *= w.wear_grip;
        }
        // Lean counts with opposite signs on the two sides: a lean of 0.05 and a camber of 0.02
        // give -0.03 on even wheels and 0.07 on odd ones.
        const F camber = negated_if(i % 2 == 0, lean) + p.camber[axle];
        force = (force * p.axle_grip[axle]) * tyre.mu[surface_slot(w.surface)];
        w.peak_force = force * lookup(p.camber_grip[axle], camber);
    }
}

void class_grip_scale(Car& car, const GripTable& grip_table) {
    const int percent = grip_table[car.p.drive_class & 3];
    if (!car.behaviour.late(Rule::soft_doubles) || !ai_drives(car) || percent == 0) {
        return;
    }
    // A table entry of 5 makes the factor 1.05, and a negative entry lowers the grip.
    const F factor = kOne + F(percent) * kHundredth;
    for (Wheel& w : car.w) {
        w.slip_fade *= factor;
        w.circle *= factor;
    }
}

}  // namespace trov::sim::exact
