/*
 * Computes gear ratios from a wanted top speed. gear_generator gathers the engine, gearbox, drive
 * and tyre figures from the fitted parts, and generate_gear_ratios solves for the top gear that
 * reaches the speed at the rev limit, then works down to first with widening steps. The arithmetic
 * runs in the console's float type, so the grouping and order of operations are part of the
 * result.
 */
#include "sim/spec/gear_generator.h"

#include <algorithm>

#include "core/ee/float.h"
#include "core/maths/numeric.h"
#include "data/database/car_database.h"
#include "data/tables/part_layout.h"
#include "sim/spec/tire_size.h"

namespace trov::sim {
namespace {

using namespace data;
using ee::F;

// Constants are given as bit patterns so that no decimal conversion can alter their last bit.
constexpr F kOneKmh = ee::bits(0x3E8E38E4);      // 0.2777778 m/s
constexpr F kMillimetre = ee::bits(0x3A83126F);  // 0.001
constexpr F kInch = ee::bits(0x3CD013A9);        // 0.0254
constexpr F kAspectStep = ee::bits(0x3D4CCCCD);  // 0.05
constexpr F kOneRpm = ee::bits(0x3DD67750);      // 0.1047198 rad/s

// Not 0, so a car without a drivetrain record cannot pass for a four-wheel drive geared to its
// front tyres.
constexpr std::int32_t kNoDriveSystem = 254;
constexpr std::int32_t kMaxGears = gear_field::kMaxGears;

/// For up to five, six and seven gears, three pairs of divisors of 200: the step between the top
/// two gears, the growth of that step, and first gear's extra. The slider moves each between the
/// second value of its pair (at 150 km/h) and the first (at 400 km/h).
constexpr std::uint8_t kSteps[3][6] = {
    {155, 165, 188, 190, 190, 200},
    {165, 175, 190, 192, 190, 200},
    {170, 180, 192, 194, 190, 200},
};

bool geared_to_front_tires(const GearGenerator& car) {
    return car.drive_type == kDriveFF || (car.drive_type == kDrive4WD && car.drive_system == 0);
}

// Half the rim plus the sidewall. A 17 inch rim with width 45 (225 mm) and aspect 9 (45 %) gives
// 0.2159 + 0.1013, about 0.317 m.
F tire_radius(const GearGenerator& car) {
    std::int32_t millimetres = wrapping_mul(car.tire_width, 5);
    if (car.tire_width == 0 && !geared_to_front_tires(car)) {
        millimetres = 10;
    }
    const F width = F(millimetres) * kMillimetre;
    const F rim = (F(car.tire_rim) * kInch) * ee::kHalf;
    return rim + (width * F(car.tire_aspect)) * kAspectStep;
}

// Slider 0 gives 200 over the second divisor and 1 gives 200 over the first: for 155 and 165, from
// about 1.212 to 1.290. Nothing limits the slider, so speeds outside 150 to 400 km/h extend the
// line.
F step_factor(const std::uint8_t* pair, F slider) {
    const F fast = F(200) / F(pair[0]);
    const F slow = F(200) / F(pair[1]);
    return slider * (fast - slow) + slow;
}

}  // namespace

GearGenerator gear_generator(const CarDatabase& db, const PartIds& parts) {
    const RawRecord gear = db.fitted(parts, TableId::gear);
    const RawRecord engine = db.fitted(parts, TableId::engine);
    GearGenerator car;
    // Returns the default with valid false when the gear record is short or has no slider, or the
    // engine record is short.
    if (gear.size() <= gear_field::kAutoLevel.stock || gear.u8(gear_field::kSlider) == 0 ||
        engine.size() < engine_field::kSize) {
        return car;
    }
    car.gears = gear.u8(gear_field::kGears);
    car.rev_limit = engine.u8(engine_field::kRevLimit) +
                    db.fitted(parts, TableId::engine_balance).u8(rpm_tune_field::kRevLimit) +
                    db.fitted(parts, TableId::na_tune).u8(rpm_tune_field::kRevLimit) +
                    db.fitted(parts, TableId::turbine_kit).u8(turbo_field::kRevLimit);
    car.drive_system = kNoDriveSystem;
    if (const auto drivetrain = db.drivetrain(part_id(parts, TableId::drivetrain))) {
        car.drive_type = drivetrain->drive_type();
        car.drive_system = drivetrain->drive_system();
    }
    // The drive type and system must already be set, since they choose which axle's tyre is
    // measured.
    const TireSize tire = fitted_tire_size(
        db, parts, geared_to_front_tires(car) ? TableId::front_tire : TableId::rear_tire);
    car.tire_rim = tire.rim;
    car.tire_width = tire.width;
    car.tire_aspect = tire.aspect;
    car.valid = true;
    return car;
}

void generate_gear_ratios(const GearGenerator& car, std::int32_t final_ratio,
                          std::int32_t auto_level, GearRatios& out) {
    const std::int32_t gears = std::min(car.gears, kMaxGears);
    // Five gears or fewer use the first row, six the second.
    const std::uint8_t* steps = kSteps[std::max(gears, 5) - 5];
    const std::int32_t top_kmh = wrapping_mul(auto_level, 10);
    const F slider = F(wrapping_sub(top_kmh, 150)) / F(250);
    const F top_speed = F(top_kmh) * kOneKmh;
    const F final_drive = ee::from_host(static_cast<float>(final_ratio * 0.001));
    const F rev_limit = F(wrapping_mul(car.rev_limit, 100)) * kOneRpm;

    // This is the top gear. A limit of 7000 rpm, a radius of 0.317 m, 250 km/h and a final drive
    // of 4.1 give about 0.817.
    F ratio = ((rev_limit * tire_radius(car)) / top_speed) / final_drive;
    F step = step_factor(steps, slider);
    const F growth = step_factor(steps + 2, slider);
    for (std::int32_t gear = gears; gear >= 1; --gear) {
        if (gear == 1) {
            // First gear's extra is applied before the ratio is stored, and no other gear receives
            // it.
            ratio = step_factor(steps + 4, slider) * ratio;
        }
        out[gear] = static_cast<std::int16_t>(ee::to_int(ratio * F(1000)));
        ratio = ratio * step;
        step = step * growth;
    }
    // Reverse lies a quarter of the way from first to second, so it needs the finished loop: 3000
    // and 2000 give 2750.
    out[0] = static_cast<std::int16_t>((3 * out[1] + out[2]) / 4);
}

void generate_gear_ratios(std::int32_t gears, std::int32_t rev_limit, std::int32_t final_ratio,
                          std::int32_t tire_rim, std::int32_t tire_width, std::int32_t tire_aspect,
                          std::int32_t auto_level, GearRatios& out, std::int32_t drive_type,
                          std::int32_t drive_system) {
    const GearGenerator car{gears,       rev_limit,  tire_rim,     tire_width,
                            tire_aspect, drive_type, drive_system, true};
    generate_gear_ratios(car, final_ratio, auto_level, out);
}

}  // namespace trov::sim
