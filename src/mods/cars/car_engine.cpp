/*
 * Writes the powertrain of a mod car into its engine, drivetrain and gear clones. `choose_curve`
 * settles the torque curve, `write_curve` stores it and notes its peaks, and
 * `change_engine_limits` then adjusts limits and takes the car's power from those peaks, so these
 * three must run in that order. An empty `curve_` means that the donor's curve stays. Figures are
 * converted to the records' small integer units on the way, such as hundreds of rpm or thousandths
 * of a ratio.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/maths/numeric.h"
#include "data/tables/part_layout.h"
#include "mods/cars/car_builder.h"

namespace trov::data {
namespace {

constexpr double kPsPerKw = 1.35962;
constexpr double kNewtonMetresPerKgfm = 9.80665;
// Fills the rpm byte of curve places that hold no point.
constexpr std::uint8_t kNoPoint = 255;

/// Drivetrain values of a two-wheel drive car, a four-wheel drive car's centre, and a motor.
constexpr std::uint8_t kTwoWheelDrive = 254;
constexpr std::uint8_t kFourWheelCenter = 7;
constexpr std::uint16_t kMotorFriction = 12;
// In the stored unit, thousandths, so it stands for 0.060 in the definition's terms.
constexpr std::uint16_t kMotorInertia = 60;
constexpr std::uint8_t kFourWheelDrive = 2;

/// The first forward gear's ratio; reverse comes before it.
constexpr std::size_t kForwardRatios = gear_field::kRatios + 2;
/// A gearbox record that holds its three final drives.
constexpr std::size_t kFinalsEnd = gear_field::kFinal.low + 2;

std::string rpm_text(double rpm) {
    // Rounds to the nearest hundred: 6349 gives "6300rpm".
    return std::to_string(static_cast<long long>(std::round(rpm / 100) * 100)) + "rpm";
}

}  // namespace

// The definition's own curve comes first, then one made from an electric car's figures, then the
// donor's curve scaled to the wanted power. With none of these `curve_` stays empty.
void CarBuilder::choose_curve() {
    curve_ = def_.curve;
    if (curve_.empty() && def_.electric) {
        // An electric definition without a curve must have torque, power and top rpm set, as these
        // optionals are dereferenced unchecked.
        curve_ = electric_curve(*def_.torque_nm, *def_.power_kw, *def_.max_rpm,
                                def_.base_rpm.value_or(0));
    }
    if (!curve_.empty() || !def_.power_kw) {
        return;
    }
    // Looked up by the donor's part id, not the clone's, since the clones are not in the database
    // until `store`.
    const std::optional<Engine> engine = db_.engine(part_id(donor_->parts, TableId::engine));
    if (!engine) {
        return;
    }
    // Target PS over the donor's peak PS: 100 kW is 135.962 PS, so a donor with 100 PS gives about
    // 1.36. The floor of 1 avoids dividing by zero.
    const double scale = *def_.power_kw * kPsPerKw / std::max(engine->curve_peak_ps(), 1.0f);
    for (std::size_t point = 0; point < engine->curve_rpm.size(); ++point) {
        // The donor's torque is in kgf m and `curve_` in N m: 20 kgf m at a scale of 1.36 becomes
        // about 266.7 N m.
        const double torque = engine->curve_torque[point] * kNewtonMetresPerKgfm * scale;
        curve_.emplace_back(engine->curve_rpm[point], static_cast<float>(torque));
    }
}

void CarBuilder::write_curve() {
    MadeRecord& engine = *slot_clone(TableId::engine);
    if (curve_.empty()) {
        return;
    }
    std::vector<std::pair<float, float>> points = curve_;
    // Ascending rpm is needed by the duplicate test below, which compares a point with the last
    // one taken only.
    std::ranges::sort(points);
    std::size_t taken = 0;
    long last = -1;
    double peak_power_rpm = 0;
    double peak_torque_rpm = 0;
    for (const auto& [rpm, torque] : points) {
        const long hundreds = std::lround(rpm / 100);
        // Rpm is stored as a byte of hundreds, so each point must reach a new hundred. Points at
        // 1010 and 1040 both round to 10, and only the first is kept. Negative rpm, values too
        // large for the byte and points beyond the record's places are dropped.
        if (hundreds <= last || hundreds > 255 || taken >= engine_field::kMaxCurvePoints) {
            continue;
        }
        last = hundreds;
        engine.put<std::uint8_t>(engine_field::kCurveRpm + taken,
                                 static_cast<std::uint8_t>(hundreds));
        // Torque is stored in steps of 0.098 N m, about a hundredth of a kgf m: 98 N m becomes
        // 1000.
        engine.put<std::uint16_t>(engine_field::kCurveTorque + 2 * taken,
                                  saturate_round<std::uint16_t>(torque / 0.098));
        // Power is torque times angular speed, at the rounded rpm that was stored: 200 N m at 6000
        // rpm is about 125.7 kW.
        const double kw = torque * hundreds * 100 * 2 * std::numbers::pi / 60 / 1000;
        if (kw > peak_kw_) {
            peak_kw_ = static_cast<float>(kw);
            peak_power_rpm = hundreds * 100.0;
        }
        // The comparison is strict, so a flat stretch of torque reports its lowest rpm.
        if (torque > peak_torque_nm_) {
            peak_torque_nm_ = torque;
            peak_torque_rpm = hundreds * 100.0;
        }
        ++taken;
    }
    // Points have been written to the clone by now, but the throw ends `build` before `store`, so
    // the database does not get them.
    if (taken < 2) {
        throw BuildFault{"[powertrain] curve needs at least two distinct points (100 rpm apart)"};
    }
    // The donor's curve may have had more points; the places left over are cleared so that none of
    // its points remain.
    for (std::size_t point = taken; point < engine_field::kMaxCurvePoints; ++point) {
        engine.put<std::uint8_t>(engine_field::kCurveRpm + point, kNoPoint);
        engine.put<std::uint16_t>(engine_field::kCurveTorque + 2 * point, 0);
    }
    engine.put<std::uint8_t>(engine_field::kCurvePoints, static_cast<std::uint8_t>(taken));
    // Full output for the new curve. `change_engine_limits` runs later and may replace it with the
    // definition's percentage.
    engine.put<std::uint8_t>(engine_field::kScale, 100);
    const std::uint8_t redline =
        saturate_round<std::uint8_t>(def_.max_rpm.value_or(last * 100.0f) / 100.0);
    engine.put<std::uint8_t>(engine_field::kRevLimit, redline);
    // The upshift point is 500 rpm below the redline: 70 gives 65. Low redlines give 0, so the
    // subtraction cannot go below it.
    engine.put<std::uint8_t>(engine_field::kUpshift, redline < 6 ? 0 : redline - 5);
    // The stated power prefers the rated figure, then the given one, then the curve's peak.
    const float power = def_.rated_kw.value_or(def_.power_kw.value_or(peak_kw_));
    engine.put<std::uint16_t>(engine_field::kPower,
                              saturate_round<std::uint16_t>(power * kPsPerKw));
    const float torque = def_.torque_nm.value_or(peak_torque_nm_);
    // Stored in hundredths of a kgf m: 200 N m becomes 2039.
    engine.put<std::uint16_t>(engine_field::kTorque,
                              saturate_round<std::uint16_t>(torque / kNewtonMetresPerKgfm * 100));
    engine.put<std::uint16_t>(engine_field::kPowerRpm, unistring(rpm_text(peak_power_rpm)));
    engine.put<std::uint16_t>(engine_field::kTorqueRpm,
                              unistring(def_.electric ? "0rpm" : rpm_text(peak_torque_rpm)));
}

void CarBuilder::change_engine_limits() {
    MadeRecord& engine = *slot_clone(TableId::engine);
    // `write_curve` sets the redline itself when there is a curve, so this covers only the case
    // where it returned early.
    if (curve_.empty() && def_.max_rpm) {
        const std::uint8_t redline = saturate_round<std::uint8_t>(*def_.max_rpm / 100.0);
        engine.put<std::uint8_t>(engine_field::kRevLimit, redline);
        engine.put<std::uint8_t>(engine_field::kUpshift, redline < 6 ? 0 : redline - 5);
    }
    if (def_.output_pct) {
        engine.put<std::uint8_t>(engine_field::kScale, *def_.output_pct);
    }
    power_kw_ = peak_kw_;
    // No peak was found, as when the donor's curve stays, so the car's power comes from the
    // donor's engine, or is 0 without one.
    if (!(power_kw_ > 0)) {
        const std::optional<Engine> donor = db_.engine(part_id(donor_->parts, TableId::engine));
        power_kw_ = donor ? static_cast<float>(donor->curve_peak_ps() / kPsPerKw) : 0.0f;
    }
}

void CarBuilder::write_engine_texts() {
    MadeRecord& engine = *slot_clone(TableId::engine);
    // Used for electric cars, whose texts are always replaced so that the donor's engine is not
    // described. A combustion car keeps the donor's text wherever the definition gives none.
    const auto text_or = [&](const std::string& given, const char* fallback) {
        return given.empty() ? std::string(fallback) : game(given);
    };
    if (def_.electric) {
        engine.put<std::uint8_t>(engine_field::kIdle, 0);
        engine.put<std::uint16_t>(engine_field::kSound, 0);
        engine.put<std::uint16_t>(engine_field::kLayout,
                                  unistring(text_or(def_.layout, "Electric")));
        engine.put<std::uint16_t>(engine_field::kValvetrain, unistring("Motor"));
        engine.put<std::uint16_t>(engine_field::kAspiration,
                                  unistring(text_or(def_.aspiration, "EV")));
        engine.put<std::uint16_t>(engine_field::kDisplacement,
                                  plain_string(text_or(def_.displacement, "-")));
        return;
    }
    if (def_.idle_rpm) {
        // Idle speed is stored in tens of rpm: 850 becomes 85.
        engine.put<std::uint8_t>(engine_field::kIdle,
                                 saturate_round<std::uint8_t>(*def_.idle_rpm / 10.0));
    }
    if (def_.sound_id) {
        engine.put<std::uint16_t>(engine_field::kSound, *def_.sound_id);
    }
    if (!def_.layout.empty()) {
        engine.put<std::uint16_t>(engine_field::kLayout, unistring(game(def_.layout)));
    }
    if (!def_.aspiration.empty()) {
        engine.put<std::uint16_t>(engine_field::kAspiration, unistring(game(def_.aspiration)));
    }
    if (!def_.displacement.empty()) {
        engine.put<std::uint16_t>(engine_field::kDisplacement,
                                  plain_string(game(def_.displacement)));
    }
}

void CarBuilder::change_drivetrain() {
    using namespace drivetrain_field;
    MadeRecord& drivetrain = *slot_clone(TableId::drivetrain);
    drive_ = def_.drive.value_or(drivetrain.u8(kDriveType));
    drivetrain.put<std::uint8_t>(kDriveType, drive_);
    if (drive_ == kFourWheelDrive) {
        std::uint8_t share = def_.front_torque_pct.value_or(drivetrain.u8(kVcd.stock));
        // A share of 0 that came from the donor's record is replaced by 40, while a 0 given in the
        // definition is kept.
        share = share == 0 && !def_.front_torque_pct ? 40 : share;
        // A donor that already drives four wheels keeps its own centre unless the new car is
        // electric.
        if (def_.electric || drivetrain.u8(kDriveSystem) == kTwoWheelDrive) {
            drivetrain.put<std::uint8_t>(kDriveSystem, kFourWheelCenter);
        }
        if (def_.front_torque_pct || def_.electric) {
            // Low, high and stock get the same value, which leaves the torque split no range to be
            // adjusted in.
            for (const std::size_t at : {kVcd.low, kVcd.high, kVcd.stock}) {
                drivetrain.put<std::uint8_t>(at, share);
            }
        }
    } else {
        drivetrain.put<std::uint8_t>(kDriveSystem, kTwoWheelDrive);
    }
    if (def_.electric) {
        drivetrain.put<std::uint16_t>(kEngineFriction, kMotorFriction);
        // The definition's figure is converted to thousandths, so 0.05 becomes 50; the default is
        // already in that unit.
        const double inertia = def_.motor_inertia ? *def_.motor_inertia * 1000.0 : kMotorInertia;
        drivetrain.put<std::uint16_t>(kEngineInertia, saturate_round<std::uint16_t>(inertia));
    } else if (def_.motor_inertia) {
        drivetrain.put<std::uint16_t>(kEngineInertia,
                                      saturate_round<std::uint16_t>(*def_.motor_inertia * 1000.0));
    }
}

void CarBuilder::change_gearbox() {
    using gear_field::kFinal;
    if (!def_.electric && def_.gears.empty() && !def_.final_drive) {
        return;
    }
    MadeRecord& stock = *slot_clone(TableId::gear);
    std::vector<float> ratios = def_.gears;
    float final_drive = def_.final_drive.value_or(0);
    if (def_.electric) {
        if (ratios.empty()) {
            ratios = {1.0f};
        }
        // With no final drive, the first ratio takes its place and first gear becomes 1:1. A
        // single gear of 9.0 is stored as final 9.0 and gear 1.0, so the overall reduction is the
        // same.
        if (final_drive <= 0) {
            final_drive = ratios.front();
            ratios.front() = 1.0f;
        }
    }
    // Overall reduction in first gear: final 4.1 and ratio 3.5 give 14.35. It is 0 when either one
    // is not known.
    effective_final_ = !ratios.empty() && final_drive > 0 ? final_drive * ratios.front() : 0;
    if (!ratios.empty()) {
        stock.put<std::uint8_t>(part_field::kStage, 0);
        stock.put<std::uint8_t>(gear_field::kGears, static_cast<std::uint8_t>(ratios.size()));
        // Every forward place is written, with 0 past the last gear, so none of the donor's higher
        // gears remain. Ratios are in thousandths: 3.321 becomes 3321.
        for (std::size_t gear = 0; gear < gear_field::kMaxGears; ++gear) {
            const double ratio = gear < ratios.size() ? ratios[gear] * 1000.0 : 0.0;
            stock.put<std::int16_t>(kForwardRatios + 2 * gear, saturate_round<std::int16_t>(ratio));
        }
        stock.put<std::uint8_t>(gear_field::kSlider, 0);
    }
    if (final_drive > 0) {
        const std::int16_t final_value = saturate_round<std::int16_t>(final_drive * 1000.0);
        // Read before the stock record is overwritten below, as the other gearboxes' bounds are
        // compared with it.
        const auto old = static_cast<std::int16_t>(stock.u16(kFinal.stock));
        for (MadeRecord& made : clones_) {
            if (made.table != TableId::gear || &made == &stock || made.bytes.size() < kFinalsEnd) {
                continue;
            }
            const auto signed_at = [&](std::size_t at) {
                return static_cast<std::int16_t>(made.u16(at));
            };
            // A bound equal to the old stock final follows it to the new value. With old 4100 and
            // new 3700, an upgrade ranging from 4100 to 5500 now ranges from 3700 to 5500.
            if (signed_at(kFinal.high) == old) {
                made.put<std::int16_t>(kFinal.high, final_value);
            }
            if (signed_at(kFinal.low) == old) {
                made.put<std::int16_t>(kFinal.low, final_value);
            }
            made.put<std::int16_t>(kFinal.stock, final_value);
            // `signed_at` reads the record afresh, so this sees a bound moved just above. Widening
            // keeps the new final within the range: 6000 with a high of 5500 raises the high to
            // 6000.
            made.put<std::int16_t>(kFinal.high, std::max(signed_at(kFinal.high), final_value));
            made.put<std::int16_t>(kFinal.low, std::min(signed_at(kFinal.low), final_value));
        }
        // The stock gearbox gets one value for all three, so its final drive has no range.
        for (const std::size_t at : {kFinal.stock, kFinal.high, kFinal.low}) {
            stock.put<std::int16_t>(at, final_value);
        }
    }
    if (def_.reverse || def_.electric) {
        const float value = def_.reverse.value_or(ratios.empty() ? 1.0f : ratios.front());
        // The sign of the stored reverse ratio is kept, so it must be read before it is
        // overwritten. A ratio of 3.2 over a stored -3500 becomes -3200.
        const bool negative = static_cast<std::int16_t>(stock.u16(gear_field::kRatios)) < 0;
        const std::int16_t reverse = saturate_round<std::int16_t>(value * 1000.0);
        stock.put<std::int16_t>(gear_field::kRatios,
                                negative ? static_cast<std::int16_t>(-reverse) : reverse);
    }
}

}  // namespace trov::data
