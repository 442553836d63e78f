#include <algorithm>
#include <cmath>
#include <numbers>

#include "mods/cars/car_builder.h"

namespace trov::data {
namespace {

constexpr double kPsPerKw = 1.35962;
constexpr double kNewtonMetresPerKgfm = 9.80665;
constexpr std::size_t kCurvePoints = 16;
constexpr std::uint8_t kNoPoint = 255;

namespace engine_at {
constexpr std::size_t kLayout = 16;
constexpr std::size_t kValves = 18;
constexpr std::size_t kAspiration = 20;
constexpr std::size_t kSound = 22;
constexpr std::size_t kTorques = 24;  // 16 u16, in 0.098 N m
constexpr std::size_t kDisplacement = 56;
constexpr std::size_t kPowerPs = 58;
constexpr std::size_t kPowerRpmText = 60;
constexpr std::size_t kTorqueKgfm = 62;  // hundredths
constexpr std::size_t kTorqueRpmText = 64;
constexpr std::size_t kOutput = 66;
constexpr std::size_t kIdle = 68;
constexpr std::size_t kRedline = 69;
constexpr std::size_t kShiftLight = 70;
constexpr std::size_t kRpms = 71;  // 16 bytes, in hundreds
constexpr std::size_t kPointCount = 87;
}  // namespace engine_at

namespace drivetrain_at {
constexpr std::size_t kFrontShares[] = {17, 18, 19};
constexpr std::size_t kDrive = 20;
constexpr std::size_t kCenter = 21;
constexpr std::size_t kKind = 22;
constexpr std::size_t kInertia = 32;
constexpr std::uint8_t kTwoWheelDrive = 254;
constexpr std::uint8_t kFourWheelCenter = 7;
constexpr std::uint16_t kMotorKind = 12;
constexpr std::uint16_t kMotorInertia = 60;
}  // namespace drivetrain_at

namespace gear_at {
constexpr std::size_t kAutomatic = 16;
constexpr std::size_t kCount = 17;
constexpr std::size_t kReverse = 18;
constexpr std::size_t kRatios = 20;  // 7 s16, thousandths
constexpr std::size_t kFinal = 34;
constexpr std::size_t kFinalHigh = 36;
constexpr std::size_t kFinalLow = 38;
constexpr std::size_t kSetting = 40;
}  // namespace gear_at

constexpr std::uint8_t kFourWheelDrive = 2;

std::uint8_t byte_of(double value) {
    return static_cast<std::uint8_t>(std::clamp(std::round(value), 0.0, 255.0));
}

std::uint16_t u16_of(double value) {
    return static_cast<std::uint16_t>(std::clamp(std::round(value), 0.0, 65535.0));
}

std::int16_t s16_of(double value) {
    return static_cast<std::int16_t>(std::clamp(std::round(value), -32768.0, 32767.0));
}

std::string rpm_text(double rpm) {
    return std::to_string(static_cast<long long>(std::round(rpm / 100) * 100)) + "rpm";
}

}  // namespace

void CarBuilder::choose_curve() {
    curve_ = def_.curve;
    if (curve_.empty() && def_.electric) {
        curve_ = electric_curve(*def_.torque_nm, *def_.power_kw, *def_.max_rpm,
                                def_.base_rpm.value_or(0));
    }
    if (!curve_.empty() || !def_.power_kw) {
        return;
    }
    const std::optional<Engine> engine = db_.engine(part_id(donor_->parts, TableId::engine));
    if (!engine) {
        return;
    }
    const double scale = *def_.power_kw * kPsPerKw / std::max(engine->curve_peak_ps(), 1.0f);
    for (std::size_t point = 0; point < engine->curve_rpm.size(); ++point) {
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
    std::ranges::sort(points);
    std::size_t taken = 0;
    long last = -1;
    double peak_power_rpm = 0;
    double peak_torque_rpm = 0;
    for (const auto& [rpm, torque] : points) {
        const long hundreds = std::lround(rpm / 100);
        if (hundreds <= last || hundreds > 255 || taken >= kCurvePoints) {
            continue;
        }
        last = hundreds;
        engine.put<std::uint8_t>(engine_at::kRpms + taken, static_cast<std::uint8_t>(hundreds));
        engine.put<std::uint16_t>(engine_at::kTorques + 2 * taken, u16_of(torque / 0.098));
        const double kw = torque * hundreds * 100 * 2 * std::numbers::pi / 60 / 1000;
        if (kw > peak_kw_) {
            peak_kw_ = static_cast<float>(kw);
            peak_power_rpm = hundreds * 100.0;
        }
        if (torque > peak_torque_nm_) {
            peak_torque_nm_ = torque;
            peak_torque_rpm = hundreds * 100.0;
        }
        ++taken;
    }
    if (taken < 2) {
        throw BuildFault{"[powertrain] curve needs at least two distinct points (100 rpm apart)"};
    }
    for (std::size_t point = taken; point < kCurvePoints; ++point) {
        engine.put<std::uint8_t>(engine_at::kRpms + point, kNoPoint);
        engine.put<std::uint16_t>(engine_at::kTorques + 2 * point, 0);
    }
    engine.put<std::uint8_t>(engine_at::kPointCount, static_cast<std::uint8_t>(taken));
    engine.put<std::uint8_t>(engine_at::kOutput, 100);
    const std::uint8_t redline = byte_of(def_.max_rpm.value_or(last * 100.0f) / 100.0);
    engine.put<std::uint8_t>(engine_at::kRedline, redline);
    engine.put<std::uint8_t>(engine_at::kShiftLight, redline < 6 ? 0 : redline - 5);
    const float power = def_.rated_kw.value_or(def_.power_kw.value_or(peak_kw_));
    engine.put<std::uint16_t>(engine_at::kPowerPs, u16_of(power * kPsPerKw));
    const float torque = def_.torque_nm.value_or(peak_torque_nm_);
    engine.put<std::uint16_t>(engine_at::kTorqueKgfm, u16_of(torque / kNewtonMetresPerKgfm * 100));
    engine.put<std::uint16_t>(engine_at::kPowerRpmText, unistring(rpm_text(peak_power_rpm)));
    engine.put<std::uint16_t>(engine_at::kTorqueRpmText,
                              unistring(def_.electric ? "0rpm" : rpm_text(peak_torque_rpm)));
}

void CarBuilder::change_engine_limits() {
    MadeRecord& engine = *slot_clone(TableId::engine);
    if (curve_.empty() && def_.max_rpm) {
        const std::uint8_t redline = byte_of(*def_.max_rpm / 100.0);
        engine.put<std::uint8_t>(engine_at::kRedline, redline);
        engine.put<std::uint8_t>(engine_at::kShiftLight, redline < 6 ? 0 : redline - 5);
    }
    if (def_.output_pct) {
        engine.put<std::uint8_t>(engine_at::kOutput, *def_.output_pct);
    }
    power_kw_ = peak_kw_;
    if (!(power_kw_ > 0)) {
        const std::optional<Engine> donor = db_.engine(part_id(donor_->parts, TableId::engine));
        power_kw_ = donor ? static_cast<float>(donor->curve_peak_ps() / kPsPerKw) : 0.0f;
    }
}

void CarBuilder::write_engine_texts() {
    MadeRecord& engine = *slot_clone(TableId::engine);
    const auto text_or = [&](const std::string& given, const char* fallback) {
        return given.empty() ? std::string(fallback) : game(given);
    };
    if (def_.electric) {
        engine.put<std::uint8_t>(engine_at::kIdle, 0);
        engine.put<std::uint16_t>(engine_at::kSound, 0);
        engine.put<std::uint16_t>(engine_at::kLayout, unistring(text_or(def_.layout, "Electric")));
        engine.put<std::uint16_t>(engine_at::kValves, unistring("Motor"));
        engine.put<std::uint16_t>(engine_at::kAspiration,
                                  unistring(text_or(def_.aspiration, "EV")));
        engine.put<std::uint16_t>(engine_at::kDisplacement,
                                  plain_string(text_or(def_.displacement, "-")));
        return;
    }
    if (def_.idle_rpm) {
        engine.put<std::uint8_t>(engine_at::kIdle, byte_of(*def_.idle_rpm / 10.0));
    }
    if (def_.sound_id) {
        engine.put<std::uint16_t>(engine_at::kSound, *def_.sound_id);
    }
    if (!def_.layout.empty()) {
        engine.put<std::uint16_t>(engine_at::kLayout, unistring(game(def_.layout)));
    }
    if (!def_.aspiration.empty()) {
        engine.put<std::uint16_t>(engine_at::kAspiration, unistring(game(def_.aspiration)));
    }
    if (!def_.displacement.empty()) {
        engine.put<std::uint16_t>(engine_at::kDisplacement, plain_string(game(def_.displacement)));
    }
}

void CarBuilder::change_drivetrain() {
    using namespace drivetrain_at;
    MadeRecord& drivetrain = *slot_clone(TableId::drivetrain);
    drive_ = def_.drive.value_or(drivetrain.u8(kDrive));
    drivetrain.put<std::uint8_t>(kDrive, drive_);
    if (drive_ == kFourWheelDrive) {
        std::uint8_t share = def_.front_torque_pct.value_or(drivetrain.u8(19));
        share = share == 0 && !def_.front_torque_pct ? 40 : share;
        if (def_.electric || drivetrain.u8(kCenter) == kTwoWheelDrive) {
            drivetrain.put<std::uint8_t>(kCenter, kFourWheelCenter);
        }
        if (def_.front_torque_pct || def_.electric) {
            for (const std::size_t at : kFrontShares) {
                drivetrain.put<std::uint8_t>(at, share);
            }
        }
    } else {
        drivetrain.put<std::uint8_t>(kCenter, kTwoWheelDrive);
    }
    if (def_.electric) {
        drivetrain.put<std::uint16_t>(kKind, kMotorKind);
        const double inertia = def_.motor_inertia ? *def_.motor_inertia * 1000.0 : kMotorInertia;
        drivetrain.put<std::uint16_t>(kInertia, u16_of(inertia));
    } else if (def_.motor_inertia) {
        drivetrain.put<std::uint16_t>(kInertia, u16_of(*def_.motor_inertia * 1000.0));
    }
}

void CarBuilder::change_gearbox() {
    using namespace gear_at;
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
        if (final_drive <= 0) {
            final_drive = ratios.front();
            ratios.front() = 1.0f;
        }
    }
    effective_final_ = !ratios.empty() && final_drive > 0 ? final_drive * ratios.front() : 0;
    if (!ratios.empty()) {
        stock.put<std::uint8_t>(kAutomatic, 0);
        stock.put<std::uint8_t>(kCount, static_cast<std::uint8_t>(ratios.size()));
        for (std::size_t gear = 0; gear < 7; ++gear) {
            const double ratio = gear < ratios.size() ? ratios[gear] * 1000.0 : 0.0;
            stock.put<std::int16_t>(kRatios + 2 * gear, s16_of(ratio));
        }
        stock.put<std::uint8_t>(kSetting, 0);
    }
    if (final_drive > 0) {
        const std::int16_t final_value = s16_of(final_drive * 1000.0);
        const auto old = static_cast<std::int16_t>(stock.u16(kFinal));
        for (MadeRecord& made : clones_) {
            if (made.table != TableId::gear || &made == &stock || made.bytes.size() < 40) {
                continue;
            }
            const auto signed_at = [&](std::size_t at) {
                return static_cast<std::int16_t>(made.u16(at));
            };
            if (signed_at(kFinalHigh) == old) {
                made.put<std::int16_t>(kFinalHigh, final_value);
            }
            if (signed_at(kFinalLow) == old) {
                made.put<std::int16_t>(kFinalLow, final_value);
            }
            made.put<std::int16_t>(kFinal, final_value);
            made.put<std::int16_t>(kFinalHigh, std::max(signed_at(kFinalHigh), final_value));
            made.put<std::int16_t>(kFinalLow, std::min(signed_at(kFinalLow), final_value));
        }
        for (const std::size_t at : {kFinal, kFinalHigh, kFinalLow}) {
            stock.put<std::int16_t>(at, final_value);
        }
    }
    if (def_.reverse || def_.electric) {
        const float value = def_.reverse.value_or(ratios.empty() ? 1.0f : ratios.front());
        const bool negative = static_cast<std::int16_t>(stock.u16(kReverse)) < 0;
        const std::int16_t reverse = s16_of(value * 1000.0);
        stock.put<std::int16_t>(kReverse, negative ? static_cast<std::int16_t>(-reverse) : reverse);
    }
}

}  // namespace trov::data
