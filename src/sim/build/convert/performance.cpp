// What the conversion works out from a finished car: its engine's peaks and its top speed.
#include <algorithm>

#include "sim/build/convert/conversion.h"
#include "sim/car/tables/condition.h"

namespace trov::sim::exact {
namespace {

constexpr std::size_t kEngineWearWord = 1;
constexpr std::size_t kOilWord = 2;
constexpr F kKmhPerMs = ee::bits(0x40666666);  // 3.6

F torque_at(const Conversion& c, F omega) {
    // The condition words hold the bit patterns of floats, so they are reinterpreted and not
    // converted.
    const F wear = ee::bits(c.inputs.condition[kEngineWearWord]);
    const F oil = ee::bits(c.inputs.condition[kOilWord]);
    return lookup_bisect(c.p.e.torque, omega) *
           condition_factor(c.behaviour, c.engine_condition, wear, oil);
}

// Leaves the torque alone up to `cap * (1 - soft)`, then bends the power over in a parabola that
// is level from `cap` on. With a cap of 100 and a softness of 0.2, a power of 80 passes unchanged,
// 90 becomes 87.5, and 100 or more becomes 90.
F capped_torque(const Engine& engine, F torque, F omega) {
    const F power = torque * omega;
    const F cap = engine.power_cap;
    const F soft = engine.power_cap_soft;
    if (!engine.power_cap_on || cap * (kOne - soft) >= power) {
        return torque;
    }
    F allowed = cap * (kOne - soft * kHalf);
    if (power < cap) {
        // A softness of zero does not get here: a power up to the cap has already returned, and a
        // higher one fails the test above.
        allowed -= ((cap - power) * (cap - power)) / (cap * doubled(soft));
    }
    return min(torque, allowed / omega);
}

F full_torque(const Conversion& c, F omega) {
    return capped_torque(c.p.e, torque_at(c, omega), omega);
}

F resistance(const Conversion& c, F speed) {
    const Params& p = c.p;
    const F speed_sq = speed * speed;
    const F load = (p.downforce_coef[0] * speed_sq + p.weight) + p.downforce_coef[1] * speed_sq;
    const F rolling = (lookup(c.inputs.rolling, speed) * c.inputs.rolling_scale) * load;
    return rolling + p.drag_coef * speed_sq;
}

/// A stepless gearbox holds the engine at one speed for as long as its range lasts.
F stepless_ratio(const Conversion& c, F omega_in_first) {
    const Driveline& d = c.p.d;
    const F held = F(d.down_rpm[0]) * kRpmToRad(c.behaviour.late(Rule::parameter_converter));
    // The ratio is relative to the first gear. If that gear would turn the engine at 9000 rpm and
    // 6000 is held, the result is 2/3, but it does not go below the last entry of `ratio`.
    return omega_in_first < held ? kOne : max(held / omega_in_first, d.ratio[d.gears]);
}

/// Drives up through the gears and keeps the last speed at which there is force to spare.
void sweep_top_speed(Conversion& c, bool stepless) {
    const Driveline& d = c.p.d;
    // Wider than the limit, which saturates for a car whose gearing is zero.
    const std::int64_t limit_kmh = to_int(c.p.top_speed * kKmhPerMs);
    int gear = 1;
    // The step grows with the limit to keep the sweep near 500 rounds or fewer: a limit of 300
    // goes up by 1 km/h, one of 1200 by 3.
    for (std::int64_t kmh = 0; kmh < limit_kmh; kmh += limit_kmh / 500 + 1) {
        const F speed = F(static_cast<std::int32_t>(kmh)) * c.k.kmh;
        const F ratio = stepless ? stepless_ratio(c, speed * d.gear_speed[gear]) : kOne;
        const F omega = (speed * d.gear_speed[gear]) * ratio;
        // `gear_speed` is engine speed per road speed, so by equal power it also turns torque into
        // force at the road.
        const F drive = (full_torque(c, omega) * d.gear_speed[gear]) * ratio;
        if (resistance(c, speed) < drive) {
            // If no speed leaves force to spare, the limit set by `estimate_top_speed` remains.
            c.p.top_speed = speed;
        }
        if (!stepless && gear < d.gears && d.up_rpm < c.to_rpm(omega)) {
            ++gear;
        }
    }
}

}  // namespace

EnginePeak engine_peak_of(const Conversion& c) {
    const Engine& engine = c.p.e;
    EnginePeak peak;
    if (engine.torque.n <= 0) {
        return peak;
    }
    const int first = std::clamp(c.to_rpm(engine.torque.x[0]), 0, 1 << 16);
    // Starts at the nearest hundred, so 1040 begins at 1000 and 1050 at 1100. Ties go to the lower
    // speed because the comparisons below are strict.
    for (int rpm = (first + 50) / 100 * 100; rpm <= engine.rev_limit; rpm += 100) {
        const F torque = full_torque(c, F(rpm) * c.k.rpm) / c.k.g;
        const F power = (F(rpm) * torque) / c.k.ps_divisor;
        if (peak.torque < torque) {
            peak.torque = torque;
            peak.torque_rpm = static_cast<std::uint32_t>(rpm);
        }
        if (peak.power < power) {
            peak.power = power;
            peak.power_rpm = static_cast<std::uint32_t>(rpm);
        }
    }
    return peak;
}

void estimate_top_speed(Conversion& c) {
    Driveline& d = c.p.d;
    // The speed at the rev limit in the last gear. It bounds the sweep, which reads it before
    // overwriting it.
    c.p.top_speed = (F(c.p.e.rev_limit) * c.k.rpm) / d.gear_speed[d.gears];

    const bool stepless =
        c.behaviour.vexlin(Rule::parameter_converter) && d.kind == kGearboxStepless;
    if (stepless) {
        const auto best_rpm = static_cast<int>(engine_peak_of(c).power_rpm);
        // Must be set before the sweep, because `stepless_ratio` takes the held speed from here.
        // It is the speed of peak power, kept at least 500 rpm below the upshift.
        d.down_rpm[0] = static_cast<std::uint16_t>(std::min(d.up_rpm - 500, best_rpm));
    }
    sweep_top_speed(c, stepless);
}

}  // namespace trov::sim::exact
