/*
 * Fills the engine's share of a CarSpec: turbo, torque curve and engine speeds. fill_engine_sheet
 * starts a Tuning from the engine record, lets the fitted parts change it in a fixed order, and
 * only then converts it to floats. The steps depend on each other: the curve needs spec.turbo for
 * its boost limit, and the speeds need the curve's last point. The caller must have set spec.label
 * and left the curve vectors empty.
 */
#include "sim/spec/engine_sheet.h"

#include <algorithm>
#include <cmath>

#include "data/database/car_database.h"
#include "data/tables/part_layout.h"

namespace trov::sim {
namespace {

using namespace data;

/// A port polish acts twice, as it does in the game.
constexpr TableId kTuneOrder[] = {
    TableId::port_polish, TableId::engine_balance, TableId::displacement,
    TableId::computer,    TableId::na_tune,        TableId::turbine_kit,
    TableId::port_polish, TableId::muffler,        TableId::intercooler,
};

/// The integers that tuning parts act on; speeds are in hundreds of rpm.
struct Tuning {
    // Moves the whole curve along the rpm axis, in hundreds of rpm.
    std::uint8_t curve_shift = 0;
    std::uint32_t rev_limit = 0;
    std::uint32_t upshift = 0;
    // Parts multiply rather than add, and each step rounds down: 110 % and then 105 % take 1000 to
    // 1100 and then 1155. The order of the parts can therefore change the last digit.
    std::uint64_t top_end_permille = 1000;
    std::uint64_t low_end_percent = 100;

    /// A percentage of 0 leaves its end alone.
    void scale(unsigned top_end, unsigned low_end) {
        if (top_end != 0) {
            top_end_permille = top_end_permille * top_end / 100;
        }
        if (low_end != 0) {
            low_end_percent = low_end_percent * low_end / 100;
        }
    }
};

TurboSpec turbo_spec(RawRecord kit, const CarSettings& settings) {
    const std::uint8_t boost = kit.u8(turbo_field::kBoostMax);
    // Peaks and rates are in tenths and knees in hundreds of rpm: a knee of 45 is 4500 rpm, and a
    // boost of 8 caps the multiplier at 1.8. A stage counts as on only if its peak, knee and rate
    // are all set.
    return {
        .boost_on =
            boost && settings.turbo_knee_0 && settings.turbo_peak_0 && settings.turbo_rate_0,
        .boost_cap = std::fma(static_cast<float>(boost), 0.1f, 1.0f),
        .kit_fitted = 1,
        .peak_0 = settings.turbo_peak_0 * 0.1f,
        .knee_0 = settings.turbo_knee_0 * 100.0f,
        .rate_0 = settings.turbo_rate_0 * 0.1f,
        .stage1_on = settings.turbo_peak_1 && settings.turbo_knee_1 && settings.turbo_rate_1,
        .peak_1 = settings.turbo_peak_1 * 0.1f,
        .knee_1 = settings.turbo_knee_1 * 100.0f,
        .rate_1 = settings.turbo_rate_1 * 0.1f,
    };
}

bool is_whole_kit(RawRecord kit) {
    // The top end figure is two bytes long. A shorter kit neither tunes the engine nor fills
    // spec.turbo.
    return kit.size() >= turbo_field::kTopEnd + 2;
}

void apply_part(Tuning& tuning, TableId table, RawRecord part) {
    if (table == TableId::engine_balance || table == TableId::na_tune) {
        tuning.curve_shift += part.u8(rpm_tune_field::kCurveShift);
        tuning.rev_limit += part.u8(rpm_tune_field::kRevLimit);
        tuning.scale(part.u8(rpm_tune_field::kTopEnd), part.u8(rpm_tune_field::kLowEnd));
    } else if (table != TableId::turbine_kit) {
        tuning.scale(part.u8(output_field::kTopEnd), part.u8(output_field::kLowEnd));
    } else if (is_whole_kit(part)) {
        // A turbine kit's top end is read as 16 bits, where the other parts give a single byte.
        tuning.scale(part.u16(turbo_field::kTopEnd), part.u8(turbo_field::kLowEnd));
        tuning.rev_limit += part.u8(turbo_field::kRevLimit);
        tuning.upshift += part.u8(turbo_field::kUpshift);
    }
}

// Zero at standstill, `peak` at the knee and zero again at three times the knee, so the fall is
// half as steep as the rise. With a knee of 4000 and a peak of 0.8, both 2000 and 8000 rpm give
// 0.6.
float stage_boost(float rpm, float knee, float peak) {
    if (!(knee > 0) || rpm > 3 * knee) {
        return 0;
    }
    if (rpm < knee) {
        const float below = (knee - rpm) / knee;
        return std::fma(-below, below, 1.0f) * peak;
    }
    const float above = (rpm - knee) / knee;
    return std::fma(peak * -0.25f * above, above, peak);
}

/// The curve holds the torque at full boost; the kit's cap takes some of that away.
float boost_limit(const TurboSpec& turbo, float rpm) {
    const float first = turbo.kit_fitted ? stage_boost(rpm, turbo.knee_0, turbo.peak_0) : 0;
    const float second = turbo.stage1_on ? stage_boost(rpm, turbo.knee_1, turbo.peak_1) : 0;
    const float multiplier = first + 1 + second;
    // The share of full boost torque that the cap lets through. A multiplier of 1.8 under a cap of
    // 1.5 leaves 0.83; one below the cap leaves the torque unchanged.
    return turbo.boost_on && multiplier > 0 ? std::min(turbo.boost_cap, multiplier) / multiplier
                                            : 1.0f;
}

void build_torque_curve(CarSpec& spec, RawRecord engine, const Tuning& tuning) {
    using namespace engine_field;
    const auto rpm_at = [&](std::size_t point) {
        // The shifted value is cut to a byte before scaling: 70 with a shift of 2 gives 7200 rpm.
        return static_cast<std::uint8_t>(engine.u8(kCurveRpm + point) + tuning.curve_shift) *
               100.0f;
    };
    const std::size_t points = std::clamp<std::size_t>(engine.u8(kCurvePoints), 1, kMaxCurvePoints);
    const int scale_permille = engine.u8(kScale) * 10;
    const auto top_permille =
        static_cast<int>(std::min<std::uint64_t>(tuning.top_end_permille, 65535));
    const auto low_percent = static_cast<int>(std::min<std::uint64_t>(tuning.low_end_percent, 255));
    // A scale byte of 100 gives 0.01, the same as the fallback for 0.
    const float scale = scale_permille != 0 ? scale_permille * 1e-5f : 0.01f;
    const float low_end = low_percent != 0 ? low_percent * 0.01f : 1.0f;
    // The tuning factor runs in a straight line from low_end at the first point to the top end at
    // the last: 1.1 and 1.2 give 1.15 halfway.
    const float gain = (top_permille != 0 ? top_permille * 0.001f : 1.0f) - low_end;
    const float first = rpm_at(0);
    const float last = rpm_at(points - 1);

    for (std::size_t point = 0; point < points; ++point) {
        const float rpm = rpm_at(point);
        // Keeps curve_rpm strictly increasing by dropping points that do not advance. The first
        // point is always kept, so the curve is never empty when set_engine_speeds reads its end.
        if (!spec.curve_rpm.empty() && rpm <= spec.curve_rpm.back()) {
            continue;
        }
        const float along = last > first ? (rpm - first) / (last - first) : 0;
        const float torque = std::fma(gain, along, low_end) *
                             (scale * (engine.u16(kCurveTorque + 2 * point) * 9.8f));
        spec.curve_rpm.push_back(rpm);
        spec.curve_torque.push_back(torque * boost_limit(spec.turbo, rpm));
    }
}

void set_engine_speeds(CarSpec& spec, RawRecord engine, const Tuning& tuning,
                       const CarDatabase& db) {
    const float curve_end = spec.curve_rpm.back();
    const int idle = engine.u8(engine_field::kIdle);
    spec.shift_rpm = tuning.upshift * 100.0f;
    // The redline stays at least 200 rpm above the shift point: an upshift of 70 and a limit of 71
    // give 7200 rpm.
    spec.redline_rpm = std::max(tuning.rev_limit != 0 ? tuning.rev_limit * 100.0f : curve_end,
                                spec.shift_rpm + 200);
    spec.idle_rpm = std::clamp(idle != 0 ? idle * 10.0f : 900.0f, 500.0f, 2500.0f);
    // A motor turns from standstill: it has no idle speed.
    if (const ModCar* mod = db.mod_car(spec.label); mod && mod->electric) {
        spec.electric = 1;
        spec.idle_rpm = 0;
    }
    // A redline less than 1500 rpm above idle is taken as unusable, and the end of the curve
    // replaces it.
    if (spec.redline_rpm < spec.idle_rpm + 1500) {
        spec.redline_rpm = curve_end;
    }
}

}  // namespace

void fill_engine_sheet(CarSpec& spec, RawRecord engine, const CarDatabase& db, const PartIds& parts,
                       const CarSettings& settings) {
    Tuning tuning;
    tuning.rev_limit = engine.u8(engine_field::kRevLimit);
    tuning.upshift = engine.u8(engine_field::kUpshift);
    for (const TableId table : kTuneOrder) {
        apply_part(tuning, table, db.fitted(parts, table));
    }
    // Without a whole kit spec.turbo keeps its defaults, and boost_limit then returns 1 at every
    // speed.
    if (const RawRecord kit = db.fitted(parts, TableId::turbine_kit); is_whole_kit(kit)) {
        spec.turbo = turbo_spec(kit, settings);
    }
    build_torque_curve(spec, engine, tuning);
    set_engine_speeds(spec, engine, tuning, db);
}

}  // namespace trov::sim
