/*
 * Turns a throttle into the engine's net torque, with the rev limiter, friction, the power cap and
 * the turbo's lag taken into account. `engine_torque` advances the turbo state by one step per
 * call and then passes an effective throttle to `engine_output`. Its order matters, because
 * spooling and the blow-off valve must still see the load of the previous call.
 */
#include "sim/car/drive/engine.h"

#include <functional>

#include "core/ee/quotient_use.h"
#include "sim/car/arithmetic.h"
#include "sim/car/drive/electric.h"
#include "sim/car/drive/turbo.h"
#include "sim/car/tables/condition.h"
#include "sim/car/units.h"

namespace trov::sim::exact {
namespace {

/// Cuts in at the rev limit and lets go 500 rpm below it.
bool update_rev_limiter(Car& car) {
    // With a limit of 7000 the cut starts at 7000 and lasts until the engine drops below 6500.
    const int threshold = car.rev_limiter ? car.p.e.rev_limit - 500 : car.p.e.rev_limit;
    if (car.rpm < threshold) {
        car.rev_limiter = 0;
    } else if (!car.rev_limiter) {
        car.rev_limiter = 1;
    }
    return car.rev_limiter != 0;
}

/// Each stage's speed follows the engine's, scaled by its load.
void spool_turbos(Car& car, F full_boost) {
    const Engine& e = car.p.e;
    // At full load the target is the engine's own rpm, the speed at which `boost` gives its full
    // value. A lighter load lowers it in proportion.
    const F target = (car.turbo_load * F(car.rpm)) / full_boost;
    for (int stage = 0; stage < 2; ++stage) {
        if (is_zero(e.turbo_peak[stage])) {
            continue;
        }
        std::int16_t& lag = car.turbo_lag[stage];
        const F change = ((target - F(lag)) * e.turbo_rate[stage]) * car.dt;
        // The change is cut to a whole number, so one of less than 1 moves nothing. The sum is
        // formed unsigned because that wraps where a signed one would overflow, and a negative
        // result ends at 0.
        const auto sum =
            static_cast<std::uint32_t>(ee::to_int(change)) + static_cast<std::uint32_t>(lag);
        lag = std::max<std::int16_t>(static_cast<std::int16_t>(sum), 0);
    }
}

void update_intake(Car& car, F throttle, F load) {
    constexpr F kLeastVacuum = ee::bits(0x3D800000);  // 0.0625
    // The share for a closed throttle falls from 0.5 at rest to 0.25 at 4096 rpm and stays at
    // 0.0625 from 7168 rpm.
    const F closed = ee::max(kHalf - (F(car.rpm) * kInv4096) * kQuarter, kLeastVacuum);
    car.intake = (car.intake + (load + (kOne - throttle) * closed)) * kHalf;
}

/// The valve blows once when the throttle closes and is armed again near full throttle.
void update_blowoff(Car& car, F throttle) {
    constexpr F kRearmThrottle = ee::bits(0x3F666666);  // 0.9
    constexpr F kInv256 = ee::bits(0x3B800000);
    // Cleared on each call, so a blow lasts for one call only.
    car.blowoff = kZero;
    if (car.blowoff_state == 1 && throttle > kRearmThrottle) {
        car.blowoff_state = 0;
    }
    if (car.blowoff_state == 0 && throttle < kThreeQuarters) {
        car.blowoff_state = 1;
        // `turbo_load` still holds the load from before the throttle closed. At 1.6 the blow is
        // 0.8 / 256, and at 0.8 or less it is zero although the valve has been used up.
        car.blowoff = non_negative(car.turbo_load - kFourFifths(car.behaviour)) * kInv256;
    }
}

std::uint8_t spool_loudness(const Car& car, F torque) {
    constexpr Paired kLoudTorque{0x44130000, 0x4412FFFF};  // 588 N m
    constexpr Paired kInvLoudTorque{0x3ADEE95C, 0x3ADEE95D};
    F level = car.turbo_load_prev - kThreeQuarters;
    if (!positive(level) || !positive(torque)) {
        return 1;
    }
    if (torque < kLoudTorque(car.behaviour)) {
        level = (level * torque) * kInvLoudTorque(car.behaviour);
    }
    // A previous load of 1.25 gives a level of 0.5 and a loudness of 32. At 294 N m, half the loud
    // torque, the level halves and the loudness falls to 8.
    return static_cast<std::uint8_t>(std::clamp(ee::to_int((level * level) * F(128)), 1, 127));
}

}  // namespace

F full_throttle_torque(const Car& car, const Condition& condition, F omega) {
    return lookup_bisect(car.p.e.torque, omega) *
           condition_factor(car.behaviour, condition, car.engine_wear, car.oil);
}

F friction_torque(const Car& car, F omega) {
    return car.p.e.friction * omega;
}

void engine_rpm(Car& car) {
    // The turns a minute are only cut to a whole number.
    const auto whole = [](F rpm) { return ee::to_int(rpm); };
    // A speed of 100 rad/s is 954.9 rpm and is stored as 954.
    const std::int32_t rpm =
        ee::with_quotient(car.omega * F(60), kFullTurn(car.behaviour), whole, std::equal_to<>());
    // The floor is one below idle, so an idle of 800 stores at least 799.
    car.rpm = static_cast<std::int16_t>(std::max(rpm, car.p.e.idle - 1));
}

F engine_output(Car& car, F throttle) {
    if (car.electric == 1) {
        return electric_motor_torque(car, throttle);
    }
    const bool cut = update_rev_limiter(car);
    // The throttle scales the torque before friction. With 300 at full throttle and a friction of
    // 20, half throttle gives 160 - 20 = 140, and a cut gives -20.
    const F gross = cut ? kZero : throttle * (car.torque_wot + car.torque_friction);
    return power_cap(car.p.e, gross - car.torque_friction, car.omega);
}

F engine_torque(Car& car, F throttle) {
    const Engine& e = car.p.e;
    // Without boost the load simply equals the throttle, and no lag is worked out.
    if (is_zero(e.boost_max)) {
        car.turbo_load = throttle;
        car.turbo_load_prev = throttle;
        car.turbo_spool = 0;
        return engine_output(car, throttle);
    }

    // The torque curve already includes full boost, so lag acts as a part throttle.
    const F full_boost = boost(e, car.rpm, car.rpm);
    car.turbo_load_prev = car.turbo_load;
    spool_turbos(car, full_boost);
    const F load = throttle * boost(e, car.turbo_lag[0], car.turbo_lag[1]);
    update_intake(car, throttle, load);
    update_blowoff(car, throttle);
    car.turbo_load = load;
    car.turbo_pitch = static_cast<std::uint16_t>(std::max(car.turbo_lag[0], car.turbo_lag[1]));

    // A load of 1.2 against a full boost of 1.6 acts as a throttle of 0.75.
    const F torque = engine_output(car, load < full_boost ? load / full_boost : kOne);
    // A negative `boost_max` still goes through the turbo's steps, but leaves `turbo_spool` as it
    // was.
    if (positive(e.boost_max)) {
        car.turbo_spool = spool_loudness(car, torque);
    }
    return torque;
}

}  // namespace trov::sim::exact
