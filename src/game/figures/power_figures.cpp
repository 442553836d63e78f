/*
 * Works out the power, torque and speed figures shown for a car. Peaks are sampled from a
 * CarSpec's torque curve, while the catalogue text comes from the database's engine record.
 * Numbers and unit names are fetched by separate calls, so both need the same Units to agree.
 */
#include "game/figures/power_figures.h"

#include <algorithm>
#include <bit>

#include "core/ee/ps2.h"
#include "core/maths/numeric.h"
#include "core/text/strings.h"
#include "data/database/car_database.h"
#include "data/tables/part_layout.h"
#include "sim/build/convert/car_build.h"
#include "sim/spec/car_spec.h"

namespace trov::game {
namespace {

constexpr int kScanStep = 100;
constexpr float kNewtonsPerKgf = 9.8f;
constexpr ee::F kFootPoundsPerKgfm = ee::bits(std::bit_cast<std::uint32_t>(7.2329f));
constexpr float kUnknownTopSpeed = 150;

float radians_a_second(float rpm) {
    return ps2::mul(rpm, sim::kOneRpm);
}

/// In N m. Unlike `CarSpec::torque_at` it works in rad/s, as the console does.
float curve_torque(const sim::CarSpec& spec, std::size_t points, float speed) {
    const auto speed_of = [&](std::size_t point) {
        return radians_a_second(spec.curve_rpm[point]);
    };
    const std::vector<float>& torque = spec.curve_torque;
    const std::size_t last = points - 1;
    // Written as a negated comparison so that a NaN speed also ends here, with the first torque.
    if (!(speed > speed_of(0))) {
        return torque[0];
    }
    if (!(speed < speed_of(last))) {
        return torque[last];
    }
    std::size_t above = 1;
    while (above < last && speed_of(above) < speed) {
        ++above;
    }
    const float span = speed_of(above) - speed_of(above - 1);
    // Two points at the same speed leave no span to divide by; the upper point's torque is then
    // taken.
    const float fraction = span > 0 ? (speed - speed_of(above - 1)) / span : 1;
    return std::fma(torque[above] - torque[above - 1], fraction, torque[above - 1]);
}

}  // namespace

PowerPeak spec_power_peak(const sim::CarSpec& spec, float factor) {
    const std::size_t points = std::min(spec.curve_rpm.size(), spec.curve_torque.size());
    if (points == 0) {
        return {};
    }
    const std::int64_t first = saturate_cast(spec.curve_rpm.front());
    const int rev_limit = saturate_cast(spec.redline_rpm);
    PowerPeak peak;
    // Sampling starts at the curve's first rpm rounded to the nearest 100: 1049 gives 1000 and
    // 1050 gives 1100. The 64-bit counter leaves room for the additions when an rpm was saturated.
    for (auto rpm = (first + kScanStep / 2) / kScanStep * kScanStep; rpm <= rev_limit;
         rpm += kScanStep) {
        const float newton_metres = curve_torque(spec, points, radians_a_second(rpm));
        const float torque = ps2::mul(newton_metres, factor) / kNewtonsPerKgf;
        const float power = ps2::mul(torque, rpm) / data::kKgfmRpmPerPs;
        // The strict comparison keeps the lowest rpm when several samples share the peak. If no
        // sample is above zero, the peak stays all zero.
        if (torque > peak.torque_kgfm) {
            peak.torque_kgfm = torque;
            peak.torque_rpm = rpm;
        }
        if (power > peak.power_ps) {
            peak.power_ps = power;
            peak.power_rpm = rpm;
        }
    }
    return peak;
}

float spec_power_ps(const sim::CarSpec& spec, float factor) {
    return spec_power_peak(spec, factor).power_ps;
}

int display_power(float power_ps, const Units& units) {
    return sim::exact::shown_power(ee::from_host(power_ps), units.horsepower);
}

const char* power_unit(const Units& units) {
    return units.power_name;
}

int display_torque(int hundredths, const Units& units) {
    // The result is still in hundredths: 3950, for 39.50 kgf.m, becomes about 28570, or some 285.7
    // ft.lb.
    const ee::F torque(hundredths);
    return ee::to_int(units.foot_pounds ? torque * kFootPoundsPerKgfm : torque);
}

const char* torque_unit(const Units& units) {
    return units.foot_pounds ? "ft.lb" : "kgf.m";
}

std::string catalog_torque_text(const data::CarDatabase& db, std::uint64_t engine_id,
                                const Units& units) {
    const data::RawRecord record = db.raw(data::TableId::engine, engine_id);
    if (record.size() < data::engine_field::kSize) {
        return {};
    }
    const int torque = display_torque(record.u16(data::engine_field::kTorque), units);
    // A torque of zero counts as no figure, so the engine is not even looked up and the text stays
    // empty.
    const std::optional<data::Engine> engine = torque != 0 ? db.engine(engine_id) : std::nullopt;
    if (!engine) {
        return {};
    }
    return strprintf("%d.%02d%s/%s", torque / 100, torque % 100, torque_unit(units),
                     engine->torque_rpm.c_str());
}

float geared_top_speed(const sim::CarSpec& spec) {
    const float radius = std::max({0.0f, spec.tire_radius_f, spec.tire_radius_r});
    // The longest gear has the smallest overall ratio, whatever its sign. The large start value
    // survives when there are no ratios, and the 1e8 test below then catches it.
    float longest = 1e9f;
    for (const float ratio : spec.ratios) {
        longest = std::min(longest, std::abs(ratio * spec.final_drive));
    }
    if (!(longest > 0 && longest < 1e8f && radius > 0 && spec.redline_rpm > 0)) {
        return kUnknownTopSpeed;
    }
    // With a radius of 0.3 m, 6000 rpm (about 628 rad/s) and an overall ratio of 3.2, this gives
    // about 59 m/s.
    return radius * (spec.redline_rpm * sim::kOneRpm / longest);
}

}  // namespace trov::game
