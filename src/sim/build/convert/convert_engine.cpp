/*
 * Turns an engine's raw specification numbers into the values the simulation runs on: idle and
 * limit speeds, a torque curve, up to two turbo stages and a soft power cap. `convert_engine` runs
 * the steps on one shared `Conversion`, reading `c.spec` and filling `c.p.e`. The torque curve and
 * the turbo stages have to be in place before `apply_boost_cap`, which works out the boost at the
 * curve's own speeds and rescales the curve with it.
 */
#include <algorithm>

#include "sim/build/convert/conversion.h"

namespace trov::sim::exact {
namespace {

constexpr std::uint32_t kCapKneeByte = 8;

enum TurboShape : std::uint8_t { kParabola = 0, kSquare = 1, kLinear = 2 };

int curve_points(const SpecBlock& spec) {
    return std::min<int>(spec.curve_points, spec.curve_rpm.size());
}

void convert_speeds(Conversion& c) {
    const SpecBlock& spec = c.spec;
    const int points = curve_points(spec);
    const int last_point = points > 0 ? spec.curve_rpm[points - 1] : 0;
    const int limit = 100 * or_default(spec.rev_limit, last_point);
    c.p.e.idle = static_cast<std::uint16_t>(10 * spec.idle);
    // The limit stays at least 200 rpm above the upshift speed: with an upshift of 70 and a limit
    // of 71, 7200 wins over 7100.
    c.p.e.rev_limit = static_cast<std::uint16_t>(std::max(limit, 100 * spec.upshift_rpm + 200));
}

/// A curve that ends in 0 repeats the word before it. With a single point, what the console finds
/// there is the end of the list of speeds.
void complete_last_point(SpecBlock& spec, int points) {
    std::uint16_t& last = spec.curve_torque[points - 1];
    if (last == 0) {
        const int before_list = spec.curve_rpm[14] | spec.curve_rpm[15] << 8;
        last = static_cast<std::uint16_t>(points > 1 ? spec.curve_torque[points - 2] : before_list);
    }
}

/// Tuning scales the curve by a factor that runs in a straight line from its bottom to its top.
void convert_torque_curve(Conversion& c) {
    SpecBlock& spec = c.spec;
    Table<16>& curve = c.p.e.torque;
    const int points = curve_points(spec);
    curve.n = static_cast<std::int16_t>(points);
    if (points == 0) {
        return;
    }
    // Has to follow the check for an empty curve, since it indexes `points - 1`. It edits the spec
    // itself, so the loop below reads the completed word.
    complete_last_point(spec, points);
    for (int i = 0; i < points; ++i) {
        curve.x[i] = F(100 * spec.curve_rpm[i]) * c.k.rpm;
    }

    // A stored 0 stands for a factor of 1. With 110 percent at the bottom and 1200 permille at the
    // top, `bottom` is 1.1 and `rise` is 0.1, so a point halfway along the speeds is scaled by
    // 1.15.
    const auto thousandths = [&](int value) { return value ? F(value) * c.k.thousandth : kOne; };
    const F bottom = spec.power_percent ? percent(spec.power_percent) : kOne;
    const F rise = thousandths(spec.power_permille) - bottom;
    const F scale = thousandths(spec.engine_66x10) * kHundredth;
    const F span = curve.x[points - 1] - curve.x[0];
    for (int i = 0; i < points; ++i) {
        const F gained = (rise * (curve.x[i] - curve.x[0])) / span;
        const int torque = spec.curve_torque[i] == 0xFFFF ? -1 : spec.curve_torque[i];
        curve.y[i] = (F(torque) * c.k.g) * (scale * (bottom + gained));
    }
    c.p.e.friction = ((F(spec.engine_friction) * c.k.tenth) * c.k.g) / curve.x[points - 1];
}

// The knee must be non-zero for another reason too: `convert_turbo` divides by its square.
bool has_stage(const SpecBlock& spec, int stage) {
    return spec.turbo_knee[stage] && spec.turbo_peak[stage] && spec.turbo_rate[stage];
}

void convert_turbo(Conversion& c) {
    const SpecBlock& spec = c.spec;
    Engine& engine = c.p.e;
    if (spec.boost_max == 0 || !has_stage(spec, 0)) {
        return;
    }
    engine.boost_max = F(spec.boost_max) * c.k.tenth;
    for (int stage = 0; stage < 2 && has_stage(spec, stage); ++stage) {
        const int knee = 100 * spec.turbo_knee[stage];
        const std::uint8_t shape = spec.turbo_shape[stage];
        engine.turbo_shape[stage] = shape > kLinear ? std::uint8_t{kParabola} : shape;
        engine.turbo_knee[stage] = static_cast<std::int16_t>(knee);
        engine.turbo_peak[stage] = F(spec.turbo_peak[stage]) * c.k.tenth;
        engine.turbo_rate[stage] = F(spec.turbo_rate[stage]) * c.k.tenth;
        engine.turbo_coef[stage] = engine.turbo_peak[stage] / (F(knee) * F(knee));
    }
}

/// The curve is the engine's output at full boost; the boost cap takes its share off again.
void apply_boost_cap(Conversion& c) {
    Engine& engine = c.p.e;
    for (int i = 0; i < engine.torque.n; ++i) {
        const F boost = steady_boost(engine, 100 * c.spec.curve_rpm[i]);
        // With a boost of 1.8 and a `boost_max` of 0.5, the point is multiplied by 1.5 / 1.8. When
        // both stages have a peak of zero the boost is 1, and the torque stays as it was.
        engine.torque.y[i] *= min(boost, kOne + engine.boost_max) / boost;
    }
}

/// Stored higher than `cap`, so that the soft knee levels off at it.
void convert_power_cap(Conversion& c, int cap) {
    if (cap == 0) {
        return;
    }
    Engine& engine = c.p.e;
    const F power = ((F(cap) * c.k.g) * c.k.ps_divisor) * c.k.full_turn;
    engine.power_cap_on = 1;
    engine.power_cap_soft = percent(c.physics(kCapKneeByte));
    // `capped_torque` levels off at `power_cap * (1 - soft / 2)`, so dividing by that factor here
    // makes the level equal the requested cap. A softness of 0.2 stores the cap divided by 0.9.
    engine.power_cap = (power / F(60)) / (kOne - engine.power_cap_soft * kHalf);
}

F stage_boost(const Engine& engine, int stage, int rpm) {
    const F peak = engine.turbo_peak[stage];
    const F coef = engine.turbo_coef[stage];
    const int knee = engine.turbo_knee[stage];
    const F drop = (coef * F(rpm - knee)) * F(rpm - knee);
    if (is_zero(peak)) {
        return kZero;
    }
    if (rpm >= knee) {
        // Past the knee the parabola is four times flatter and reaches zero at three times the
        // knee, where the drop is `coef * (2 * knee) * (2 * knee) / 4`, the whole peak. The
        // cut-off there therefore causes no jump.
        return rpm < 3 * knee ? peak - drop * kQuarter : kZero;
    }
    // At half the knee speed, a peak of 0.8 gives 0.6 for the parabola, 0.2 for the square and 0.4
    // for the line. The three shapes start at zero and meet the peak at the knee.
    switch (engine.turbo_shape[stage]) {
    case kParabola:
        return peak - drop;
    case kSquare:
        return (coef * F(rpm)) * F(rpm);
    case kLinear:
        return (F(rpm) * peak) / F(knee);
    default:
        return kZero;
    }
}

}  // namespace

F steady_boost(const Engine& engine, int rpm) {
    return kOne + (stage_boost(engine, 0, rpm) + stage_boost(engine, 1, rpm));
}

void convert_engine(Conversion& c, int cap) {
    convert_speeds(c);
    convert_torque_curve(c);
    convert_turbo(c);
    apply_boost_cap(c);
    convert_power_cap(c, cap);
}

}  // namespace trov::sim::exact
