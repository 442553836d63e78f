#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/table_id.h"

/// Typed views of single part records, built on demand by `CarDatabase`.
namespace trov::data {

constexpr float kKgfmRpmPerPs = 716.2f;

/// Where the records of a part table keep their price.
std::size_t price_offset(TableId table, std::size_t record_size);

/// What every part for sale has.
struct PartInfo {
    std::string label;
    std::string car;
    std::uint8_t stage = 0;  ///< shop order; a tyre's class; a muffler's sound variant
    std::uint32_t price = 0;
};

/// A racing_modify record.
struct Body {
    std::string label;
    std::string car;
    std::uint8_t stage = 0;  ///< not 0 for a racing modification
    std::string model;
    float body_front = 0;  ///< the collision outline, in mm
    float body_rear = 0;
    float body_width = 0;
    float body_height = 0;
    std::uint16_t weight_permille = 1000;
    std::uint16_t tread_front_mm = 0;
    std::uint16_t tread_rear_mm = 0;
    std::uint16_t width_mm = 0;
    std::uint8_t chassis_scale_pct = 100;
    float frontal_area = 0;  ///< square metres
};

struct Engine {
    std::string label;
    std::string car;
    std::string layout;
    std::string valvetrain;
    std::string aspiration;
    std::string displacement;
    std::uint16_t power_ps = 0;
    std::string power_rpm;
    float torque_kgfm = 0;
    std::string torque_rpm;
    std::uint8_t b42_scale = 0;  ///< torque scale in percent
    std::uint8_t b43 = 0;        ///< launch speed in tens of rpm
    std::uint8_t b44 = 0;        ///< idle speed in tens of rpm
    std::uint8_t b45 = 0;        ///< rev limit in hundreds of rpm
    std::uint8_t b46 = 0;        ///< upshift speed in hundreds of rpm
    std::vector<std::uint16_t> curve_rpm;
    std::vector<float> curve_torque;  ///< kgf m
    std::uint16_t sound_id = 0;

    /// The highest power at any point of the curve.
    float curve_peak_ps() const;
};

struct Chassis {
    std::string label;
    std::string car;
    std::uint8_t front_weight_pct = 0;
    std::uint16_t length_mm = 0;
    std::uint16_t height_mm = 0;
    std::uint16_t wheelbase_mm = 0;
    std::uint16_t weight_kg = 0;
    std::uint8_t yaw_inertia = 0;
    std::uint8_t cg_height = 0;
};

/// The values of a drive type byte.
enum DriveType : std::uint8_t { kDriveFR, kDriveFF, kDrive4WD, kDriveMR, kDriveRR };

/// "FR", "FF", "4WD", "MR", "RR" or "?".
const char* drive_type_name(std::uint8_t type);

struct Drivetrain : PartInfo {
    std::uint16_t drive = 0;
    std::uint8_t vcd_min = 0;
    std::uint8_t vcd_max = 0;
    std::uint8_t vcd_default = 0;
    std::uint16_t engine_friction = 0;
    std::uint16_t wheel_inertia_f = 0;
    std::uint16_t wheel_inertia_r = 0;
    std::uint16_t axle_inertia_f = 0;
    std::uint16_t axle_inertia_r = 0;
    std::uint16_t engine_inertia = 0;

    std::uint8_t drive_type() const { return drive & 0xFF; }
    /// How a four-wheel drive shares its torque.
    std::uint8_t drive_system() const { return drive >> 8; }
};

struct Gearbox : PartInfo {
    std::uint8_t gears = 0;
    float reverse = 0;
    std::vector<float> ratios;
    float final_drive = 0;
    float final_max = 0;
    float final_min = 0;
    bool gear_slider = false;  ///< the ratios are generated from `auto_level`
    std::uint8_t auto_level_default = 0;
    std::uint8_t auto_level_min = 0;
    std::uint8_t auto_level_max = 0;
};

struct Turbo : PartInfo {
    std::array<std::uint8_t, 16> raw{};  ///< the record from its boost limit on
    std::uint8_t low_end_pct = 0;
    std::uint16_t top_end_pct = 0;

    std::uint8_t boost_max() const { return raw[0]; }
};

/// The labels are named after their offsets: the size, four compounds, four force tables.
struct Tire : PartInfo {
    std::string t24, t32, t40, t48, t56, t64, t72, t80, t88;
};

struct EngineSoundPick {
    std::uint16_t sound_id = 0;
    std::uint8_t variant = 0;  ///< the muffler's stage, plus 4 with a turbo
    std::string bank;          ///< a mod car's own sounds
};

enum class DriverSide : std::uint8_t { left, right, unset };

bool country_drives_on_left(std::string_view country);
DriverSide country_driver_side(std::string_view country);

/// A car's catalogue figures.
struct CarSummary {
    std::string name;
    std::string maker;
    std::string model;
    std::string drive;
    std::string aspiration;
    std::string layout;
    std::string displacement;
    std::uint16_t year = 0;
    std::uint32_t price = 0;
    std::uint16_t power_ps = 0;
    float torque_kgfm = 0;
    std::string power_rpm;
    std::string torque_rpm;
    std::uint16_t weight_kg = 0;
    std::uint16_t length_mm = 0;
    std::uint16_t height_mm = 0;
    std::uint16_t width_mm = 0;
    std::uint16_t wheelbase_mm = 0;
    std::uint8_t front_weight_pct = 0;
    std::uint8_t gears = 0;
    float final_drive = 0;
    std::vector<float> ratios;
    std::string front_tire;
    std::string rear_tire;
};

}  // namespace trov::data
