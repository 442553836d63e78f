#pragma once

#include <array>
#include <cstdint>

#include "sim/car/params.h"

// The blocks that a race derives once from the disc program's tables and its configuration, and
// that the steps of a tick only read.

namespace trov::sim::exact {

/// The centre coupling that senses grip.
struct Awd3 {
    ee::F fade_start;  ///< Lateral g above which the coupling fades.
    ee::F fade_floor;  ///< The factor kept at 1 g and above.
    std::uint8_t overrun_free = 0;
};

/// How fast the stepless gearboxes change their ratio.
struct Stepless {
    ee::F rate_open, rate_closed;     ///< At full and at no throttle.
    ee::F rate_falling, rate_rising;  ///< Between the fixed ratios of the manual kind.
};

/// The hybrid car's motors and energy store.
struct Hybrid {
    std::uint8_t enabled = 0;
    ee::F front_power, rear_power;
    ee::F front_drive_torque, rear_drive_torque;
    ee::F front_regen_torque, rear_regen_torque;
    ee::F front_torque_scale;
    ee::F capacity;
    ee::F front_regen_power, rear_regen_power;
    ee::F charge_rpm, charge_gain, charge_share, charge_power;
    ee::F level_low, level_high;  ///< Store contents at which the level reads 0 and 1.
    ee::F front_share_base;       ///< The front motors' command with an empty store.
    std::uint8_t assist_gear_low = 0, assist_gear_high = 0, assist_gear_min = 0;
    ee::F front_split;
    ee::F drive_lateral_actual, drive_lateral_wanted, drive_lateral_band;
    ee::F regen_lateral_actual, regen_lateral_wanted, regen_lateral_band;
    ee::F flow_scale;
};

/// What a slip ratio reads of the slip bytes for one reference, made from them once a race.
struct SlipSpeeds {
    ee::F fade_speed;  ///< Below it the ratio fades towards zero.
    ee::F full_speed;  ///< From it up the slip gain is one.
    ee::F base;        ///< The slip gain at a standstill.
    ee::F rest;        ///< One less `base`.
};

/// The static physics block. The byte pairs are indexed by what a slip ratio refers to: 0 the
/// ground speed (braking), 1 the rim speed (driving). What every car reads every tick comes
/// first; the hybrid's motors, the grip-sensing coupling and the stepless gearboxes after it.
struct Statics {
    std::array<std::uint8_t, 2> slip_fade_kmh{}, slip_gain_mode{};
    std::array<std::uint8_t, 2> slip_gain_base{}, slip_gain_kmh{};
    std::int16_t roll_count = 0;  ///< Points of the rolling-resistance curve, 1 to 8.
    std::array<ee::F, 8> roll_speed{}, roll_coef{};
    PerSurface<ee::F> surface_roll{};
    /// The slip bytes' speeds in the earlier programs' units (0) and the later ones' (1), each by
    /// reference (`derive_slip_speeds`).
    std::array<std::array<SlipSpeeds, 2>, 2> slip_speeds{};
    Hybrid hybrid;
    Awd3 awd;
    Stepless stepless;
};

struct SurfaceBumps {
    PerSurface<ee::F> amplitude{};
    PerSurface<std::uint32_t> soft{};  ///< By raw material.
    PerSurface<ee::F> frequency{};
    PerSurface<std::uint8_t> speed_scaled{};
    PerSurface<std::int8_t> wave_kind{};  ///< 1: the wave's signed square.
};

struct Slipstream {
    ee::F drag_factor, downforce_factor;  ///< The shares left in a full slipstream.
    ee::F rise_rate, fall_rate;
};

/// How an engine's mileage and the age of its oil change its power.
struct Condition {
    ee::F wear_low, wear_low_loss;
    ee::F wear_knee, wear_high, wear_high_loss;
    ee::F oil_low, oil_low_gain, oil_high;
    ee::F r8_limit;  ///< The record's last figure; the dynamics do not read it.
};

/// The stages of tyre wear in rising order, each with the grip lost there.
struct WearParams {
    ee::F fresh_wear, fresh_loss;  ///< A cold tyre starts at a negative wear.
    ee::F low_wear, low_loss;
    ee::F mid_wear, mid_loss;
    ee::F wear_limit, limit_loss;  ///< A zero limit turns tyre wear off.
    ee::F pit_grip;                ///< Below this grip a car wants new tyres.
    ee::F slip_cap;
};

struct AsccSwitches {
    std::uint8_t has_switches = 0;
    std::uint8_t understeer_counts = 0;
    std::uint8_t c_on_throttle = 0;
    std::uint8_t e_uncounted = 0;
};

constexpr std::uint8_t kDirtCourse = 2;

struct AidInputs {
    std::uint8_t course_category = 0;
    std::uint8_t slip_angle_slow = 0, slip_angle_fast = 0;          ///< Degrees.
    std::uint8_t oversteer_gain_slow = 0, oversteer_gain_fast = 0;  ///< Tenths.
    std::uint8_t dirt_full_steer = 0;                               ///< Degrees; 0 is off.
    std::uint8_t dirt_front_cut = 0, dirt_rear_cut = 0;             ///< Percent.
    AsccSwitches switches;
};

/// The automatic gearbox. The last three move its downshift speed, in hundreds of rpm.
struct GearSettings {
    std::uint8_t request_mode = 0;
    std::uint8_t throttle_lower = 0, coast_raise = 0, brake_raise = 0;
};

struct BrakeHeatConsts {
    ee::F heat_gain, cool_gain, cool_speed, cool_offset;
};

/// A response curve: kind 1 is a parabola, kind 2 a square root, any other the identity.
struct PedalCurve {
    std::uint32_t kind = 0;
    ee::F offset, base, scale;
};

/// What a force-feedback wheel feels.
struct SteerFeel {
    ee::F align_gain, force_gain, rate_gain;
    ee::F steer_gain, steer_limit;
    ee::F slip_gain, slip_limit;
    std::uint8_t scale_by_x420 = 0;
    std::uint8_t filter_mode = 0;
    PedalCurve curve;
};

struct PadConstants {
    ee::F throttle_up, throttle_down;  ///< Per-step ramps of the digital pedals.
    ee::F brake_up, brake_down;
    ee::F handbrake_up, handbrake_down;
    ee::F steer_spring, steer_damping, return_spring;
    ee::F lock_rate;
    std::array<ee::F, 4> min_lock{};
    ee::F pedal_floor;
    std::array<ee::F, 3> follow_in{}, follow_out{}, follow_slow{};  ///< By rate set.
    PedalCurve throttle_curve, brake_curve;
    PerSurface<std::uint8_t> surface_set{};  ///< The rate set on dirt courses.
};

/// The ride of special kind 7, which lowers itself with speed.
struct Kind7Ride {
    std::uint8_t present = 0;
    ee::F engage_span, engage_force;
    PerAxle<ee::F> axle_div{};
    ee::F drop, drop_start, drop_full;
};

struct EffectRecord {
    Table<8> curve_a;  ///< Over sideways slip.
    Table<8> curve_b;  ///< Over longitudinal slip.
    ee::F base_level, ramp_start, ramp_gain;
};

/// Tyre noise and smoke. The arrays are indexed by 3 * block + surface group; the blocks are slip
/// intensity, skid pitch and smoke.
struct EffectTables {
    std::array<EffectRecord, 9> records{};
    std::array<std::uint8_t, 9> input_a{};  ///< Nonzero: slip speed; zero: slip angle.
    std::array<std::uint8_t, 9> input_b{};  ///< Nonzero: slip speed; zero: slip ratio.
    ee::F rim_intensity;                    ///< The `rim_` figures are for kerbs.
    ee::F rim_speed_lo, rim_pitch_lo;
    ee::F rim_speed_hi, rim_pitch_hi;
    /// Whether a record's curve has the same points, and reads the same input, as the first
    /// block's of its surface group, so that a wheel finds where its input lies among them once.
    /// False leaves the record to a lookup of its own.
    std::array<bool, 9> shares_a{}, shares_b{};
};

using SoundScales = std::array<ee::F, 4>;

/// Extra grip of AI cars in percent, by drive class.
using GripTable = std::array<std::int8_t, 4>;

/// When a player's car counts as having left the course. Level 0 does nothing.
struct CourseOut {
    std::uint8_t active = 0;
    std::int32_t stretch_level = 0;  ///< With all four wheels in the pit stretch.
    std::int32_t soft_level = 0;     ///< With all four wheels on soft ground.
    std::uint8_t has_stretch = 0;
    ee::F lap_length, stretch_start, stretch_end;
};

/// How far time runs slower for a car ahead and faster for a car behind.
struct RubberBand {
    ee::F down, down_near, down_far;
    ee::F up, up_near, up_far;
    ee::F base;
};

/// Per mood of the pod: ticks it lasts, how the body bobs, and the face shown.
struct MoodTables {
    std::array<std::uint8_t, 16> hold{}, motion{}, face{};
};

}  // namespace trov::sim::exact
