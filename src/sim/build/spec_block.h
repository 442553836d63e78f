// A car's parts and settings gathered into one record, still in the database's own units. The
// layout is the console's.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "sim/car/params.h"

namespace trov::data {
class CarDatabase;
}

namespace trov::sim::exact {

struct Equipment;
struct ProgramData;

/// Each axle has a tyre for each of three kinds of ground.
constexpr int kTireVariants = kTireRecords / kAxles;

template <std::size_t N>
using SpecBytes = std::array<std::uint8_t, N>;

template <std::size_t N>
struct SpecCurve {
    std::uint8_t count;
    SpecBytes<N> x;
    SpecBytes<N> y;

    std::size_t points() const { return std::min<std::size_t>(count, N); }
};

/// One side of a tyre's curves over the slip ratio.
struct SpecSlipCurve {
    SpecCurve<6> force;
    SpecBytes<6> limit;  ///< of the combined force, over the same x
};

/// One tyre variant. An x of 255 is the curve's whole range, a y of 200 is 1.
struct SpecTire {
    std::uint8_t grip_scale;  ///< percent
    std::uint8_t slip_angle;  ///< the range of `curve_a`, degrees
    SpecCurve<8> curve_a;     ///< side force over the slip angle
    SpecSlipCurve curve_b;    ///< driving
    SpecSlipCurve curve_c;    ///< braking
    SpecCurve<4> curve_d;     ///< grip over load
    SpecBytes<9> unused_66;
    SpecBytes<kSurfaceClasses> force;  ///< percent of grip on each surface
    SpecBytes<3> unused_91;
    SpecCurve<6> curve_e;    ///< the second curve over the slip angle
    std::uint8_t wear_rate;  ///< percent
    SpecBytes<4> unused_108;
};

/// Two points of a damper's curve: speeds in cm/s, forces in units of 5 kgf.
struct SpecDamper {
    std::uint8_t speed_1, force_1, speed_2, force_2;
};

struct SpecSuspension {
    std::uint8_t rate;  ///< tenths of kgf/mm
    std::uint8_t stabilizer;
    std::uint8_t rate2;
    std::uint8_t unsprung;  ///< quarter kilograms
    SpecDamper bound;
    SpecDamper rebound;
    std::uint8_t bump_stop;  ///< mm
    std::uint8_t bump_stop_damping;
    SpecBytes<2> unused;
};

/// Values of `SpecBlock::drive_type`.
enum DriveType : std::uint8_t {
    kDriveRear = 0,
    kDriveFront = 1,
    kDriveAll = 2,
    kDriveMidEngine = 3,
    kDriveRearEngine = 4,
};

/// Values of `SpecBlock::drive_system`, for four-wheel drive. See `DriveLayout`.
enum DriveSystem : std::uint8_t {
    kSystemViscous = 0,
    kSystemCentreDiff = 1,
    kSystemFixedShare = 2,
    kSystemGripSensed = 3,
    kSystemSteerSensed = 4,
    kSystemHybrid = 5,
    kSystemSplit = 7,
};

struct SpecBlock {
    using Byte = std::uint8_t;

    /// The understeer aid `e` in `ascc_modes`.
    static constexpr Byte kAsccModesE = 0xC0;

    SpecBytes<15> unused_0;
    Byte fixed_15, fixed_16;
    Byte special_car_kind;
    Byte fixed_18;  ///< when set, the rear axle has tyre variants of its own
    SpecBytes<3> unused_19;

    // The body, in mm and kg.
    std::int16_t frontal_area;  ///< cm2; 0 stands for width times height
    Byte steering_axis;         ///< degrees; no part sets it
    Byte unused_25;
    std::int16_t length, body_front, body_rear, body_width, body_height, wheelbase;
    PerAxle<std::int16_t> track;
    std::int16_t weight;
    Byte front_weight_pct;
    Byte modify_flag;
    Byte yaw_inertia, pitch_stiffness, roll_stiffness;  ///< hundreds
    Byte cg_height;
    Byte drag_coef_pct;
    PerAxle<Byte> aero;
    Byte max_lock;       ///< degrees
    PerAxle<Byte> grip;  ///< thousandths above 0.9
    PerAxle<Byte> swing_arm;

    PerAxle<SpecSuspension> suspension;
    PerAxle<Byte> camber;  ///< tenths of a degree, negative camber
    PerAxle<Byte> height;
    PerAxle<Byte> susp_set;  ///< the spring's leverage, percent
    PerAxle<Byte> toe;       ///< half millimetres from 128
    PerAxle<std::int8_t> camber_gain;
    PerAxle<Byte> travel, droop, track_offset;

    // The engine. Speeds are in hundreds of rpm unless they say otherwise.
    std::uint16_t engine_inertia, engine_friction;
    Byte idle;  ///< tens of rpm
    Byte rev_limit, upshift_rpm;
    Byte curve_points;
    SpecBytes<16> curve_rpm;
    std::array<std::uint16_t, 16> curve_torque;  ///< hundredths of kgf m
    std::uint16_t engine_66x10;                  ///< scale of the whole curve, thousandths
    std::uint16_t power_permille;                ///< what tuning gives at the top of the curve
    Byte power_percent;                          ///< and at its bottom
    Byte boost_max;
    SpecBytes<2> turbo_shape, turbo_knee, turbo_peak, turbo_rate;  ///< by stage
    SpecBytes<2> unused_176;

    Byte drive_type, drive_system, awd_coupling, awd_capacity;
    std::array<std::int16_t, kMaxGears + 1> gear_ratio;  ///< thousandths; entry 0 is reverse
    std::int16_t final_ratio;
    Byte gear_count;
    Byte launch_rpm;  ///< tens of rpm
    Byte fixed_202, auto_level, clutch_21, shift_clutch_torque;
    PerAxle<std::int16_t> axle_inertia, wheel_inertia;
    PerAxle<Byte> diff_type;  ///< a letter
    PerAxle<Byte> lsd_init, lsd_accl, lsd_decl;

    PerAxle<Byte> brake_torque;  ///< tens of kgf m
    Byte handbrake_torque;
    Byte gearbox_kind;
    SpecCurve<6> steer_curve_b, steer_curve_c, steer_curve_a;  ///< fifths of a degree over km/h

    // The driving aids; a number in a name is the part record's byte.
    Byte ascc_modes;  ///< two wheel bits for each of the four stability aids
    PerAxle<Byte> brake_balance;
    Byte ascc_level, ascc_19, tcsc_20, tcsc_23;
    Byte tcsc_19;  ///< the traction control's gain; 0 switches it off
    Byte ascc_level_2;
    PerAxle<Byte> brake_slip;
    Byte ascc_level_3, ascc_34, ascc_level_4, tcsc_level;
    SpecBytes<2> unused_280;

    PerAxle<Byte> tire_width;   ///< units of 5 mm
    PerAxle<Byte> tire_rim;     ///< inches
    PerAxle<Byte> tire_aspect;  ///< units of 5 percent
    PerAxle<Byte> camber_grip_n;
    PerAxle<SpecBytes<4>> camber_grip_x, camber_grip_y;
    SpecBytes<kSurfaceClasses> tire_class;    ///< the tyre variant used on each surface
    std::array<SpecTire, kTireRecords> tire;  ///< three for the front axle, three for the rear
};

static_assert(sizeof(SpecBlock) == 994 && offsetof(SpecBlock, suspension) == 58 &&
              offsetof(SpecBlock, drive_type) == 178 && offsetof(SpecBlock, ascc_modes) == 265);

/// Never fails: a missing record reads as zeros. A dirt course switches the driving aids off.
SpecBlock build_spec(const data::CarDatabase& database, const ProgramData& program,
                     const Equipment& equipment, int course_category);

/// Takes out the aids that the driver has switched off.
void keep_aids(SpecBlock& spec, const ProgramData& program, bool keep_ascc, bool keep_tcs);

}  // namespace trov::sim::exact
