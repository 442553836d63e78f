#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "sim/car/tables/table.h"

namespace trov::sim::exact {

/// Wheels 0 and 1 are the front axle, 2 and 3 the rear; the even ones lie on the negative side of
/// the car's lateral axis.
constexpr int kWheels = 4;
constexpr int kAxles = 2;
constexpr int kSurfaceClasses = 16;
constexpr int kTireRecords = 6;
constexpr int kMaxGears = 7;

template <typename T>
using PerWheel = std::array<T, kWheels>;
template <typename T>
using PerAxle = std::array<T, kAxles>;
template <typename T>
using PerSurface = std::array<T, kSurfaceClasses>;

constexpr int axle_of(int wheel) {
    return wheel >> 1;
}

constexpr std::uint8_t kSurfaceKerb = 1;

/// A surface class as an index. Course files can hold any byte as a material.
constexpr int surface_slot(std::uint8_t surface) {
    return surface & (kSurfaceClasses - 1);
}

/// Values of `Driveline::layout`.
enum DriveLayout : std::uint8_t {
    kLayoutRear = 0,
    kLayoutFront = 1,
    kLayoutViscous = 2,      ///< Front drive; the rear is pulled along by the speed difference.
    kLayoutCentreDiff = 3,   ///< Half the torque to each axle.
    kLayoutFixedShare = 4,   ///< Rear drive; a lockable coupling passes a share to the front.
    kLayoutGripSensed = 5,   ///< The coupling follows slip and lateral acceleration.
    kLayoutSteerSensed = 6,  ///< The coupling opens with the steering angle.
    kLayoutHybrid = 7,  ///< The hybrid car; in the main game's programs the plain torque split.
    kLayoutSplit = 8,   ///< The plain torque split of the later programs.
};

/// Values of `Driveline::kind`; any other is a stepped gearbox too.
enum GearboxKind : std::uint8_t {
    kGearboxStepped = 0,
    kGearboxStepless = 1,
    kGearboxSteplessManual = 2,  ///< Stepless, travelling between fixed ratios.
};

/// Values of `Driveline::diff_type`.
enum DiffType : std::uint8_t {
    kDiffFreeWheels = 0,
    kDiffSpool = 1,
    kDiffOpen = 2,
    kDiffTorqueSensed = 3,
    kDiffTorqueSensedB = 4,
    kDiffViscous = 5,
    kDiffVectoring = 6,
    kDiffVectoringB = 7,
};

/// Values of `Params::special`.
enum SpecialKind : std::uint8_t {
    kSpecialNone = 0,
    kSpecialPod = 1,
    kSpecialWing = 2,
    kSpecialRide = 7,
    kSpecialWingHigh = 8,
    kSpecialWingGradual = 9,
    kSpecialWingWide = 10,
};

struct Engine {
    Table<16> torque;                           ///< N m over rad/s, at full throttle.
    std::uint16_t rev_limit = 0;                ///< rpm
    std::uint16_t idle = 0;                     ///< rpm
    ee::F friction;                             ///< N m per rad/s
    std::array<std::int16_t, 2> turbo_knee{};   ///< Per stage: the rpm of peak boost.
    std::array<std::uint8_t, 2> turbo_shape{};  ///< Per stage: the curve below the knee.
    std::uint8_t power_cap_on = 0;
    std::array<ee::F, 2> turbo_peak{};  ///< Zero: the stage is absent.
    std::array<ee::F, 2> turbo_rate{};
    std::array<ee::F, 2> turbo_coef{};
    ee::F boost_max;  ///< Zero: no turbo.
    ee::F power_cap;
    ee::F power_cap_soft;  ///< Width of the soft zone below the cap, as a fraction of it.
};

struct Driveline {
    std::uint8_t layout = kLayoutRear;
    std::uint8_t kind = kGearboxStepped;
    PerAxle<std::uint8_t> diff_type{};
    std::uint16_t up_rpm = 0;
    std::uint8_t gears = 0;
    std::uint8_t unequal = 0;  ///< The axles have different tyre sizes.
    ee::F awd_k;
    ee::F engine_inertia;
    PerAxle<ee::F> wheel_gain{};  ///< Rim acceleration per unit of wheel torque.
    PerAxle<ee::F> axle_inertia{};
    ee::F inv_axle_inertia;
    /// Overall; entry 0 is reverse. A tick reads its gear's, so the seventh alone lies past the
    /// first line of the cache, with what a tick reads only as it shifts, or never.
    std::array<ee::F, kMaxGears + 1> ratio{};
    std::uint8_t driven_axle = 0;
    std::uint16_t launch_rpm = 0;
    std::array<std::uint16_t, kMaxGears - 1> down_rpm{};  ///< Out of gears 2 to 7.
    std::array<ee::F, kMaxGears + 1> gear_speed{};        ///< Engine rad/s per m/s.
    ee::F awd_capacity;
    PerAxle<ee::F> diff_initial{}, diff_accel{}, diff_decel{};
    ee::F shift_clutch_torque;
    ee::F inv_engine_inertia;

    // A record from a mod, a replay or a peer can hold any byte; these keep it inside the arrays.
    int top_gear() const { return std::min<int>(gears, kMaxGears); }
    ee::F ratio_of(int gear) const { return ratio[std::min(gear, kMaxGears)]; }
    int main_axle() const { return driven_axle != 0 ? 1 : 0; }

    /// Whether the ratio travels instead of stepping.
    bool follows_ratio() const {
        return kind == kGearboxStepless || kind == kGearboxSteplessManual;
    }
};

/// One axle's springs and dampers. The coordinate grows as the wheel extends.
struct Suspension {
    ee::F knee;        ///< Below it the progressive spring and the bump damping act.
    ee::F bump_limit;  ///< Full compression.
    ee::F droop;       ///< Beyond it the wheel hangs free.
    ee::F offset;
    ee::F x_static;
    ee::F k;                       ///< Spring rate.
    ee::F bump_t, bump_o, bump_g;  ///< Damper on compression: threshold, offset, gain.
    ee::F reb_t, reb_o, reb_g;     ///< The same on extension.
    ee::F anti_roll;
    ee::F k2;  ///< Progressive spring rate.
    ee::F preload;
    ee::F bump_damping;
};

/// The curves lie first, as a tick reads them: of the grips by surface a race reads one or two.
struct TireRecord {
    ee::F grip;
    ee::F wear_rate;
    Table<8> curve_a;  ///< Signed force over the folded slip angle.
    ee::F peak_slip;
    Table<6> curve_b;              ///< Unsigned force over the folded slip angle.
    Table<12> curve_c;             ///< Longitudinal force over the slip ratio.
    ee::F slip_drive, slip_brake;  ///< The slip ratios of the two peaks.
    ee::F brake_peak;
    std::array<ee::F, 12> curve_d{};  ///< The combined-force limit over `curve_c`'s abscissae.
    Table<4> load_curve;              ///< Grip over load per tyre width.
    PerSurface<ee::F> mu{};           ///< Entry 11 doubles as the floor of a worn tyre's grip.
};

/// What the car build derives from a car's parts and settings. Constant during a race. What an
/// AI-driven car reads every tick lies first, the engine and the driveline last among it, so that
/// what the driveline reads only as it shifts lies beside what a tick seldom or never reads: the
/// aids, the player's steering tables and what only the build reads.
struct Params {
    ee::F body_front, body_rear, body_width, body_height;
    ee::F dist_front, dist_rear;  ///< From the centre of gravity to each axle.
    ee::F wheelbase, track, rear_weight;
    PerAxle<ee::F> half_track{};
    std::uint8_t special = kSpecialNone;
    std::uint8_t drive_class = 0;
    ee::F lat_transfer, long_transfer;
    ee::F mass, inv_mass, inv_sprung_mass;
    ee::F x54;  ///< How far the centre of gravity lies ahead of the drawing origin.
    ee::F max_lock;
    std::array<ee::F, 2> steer_ratio{};  ///< Inner and outer front wheel.
    ee::F inv_yaw_inertia;
    PerAxle<ee::F> pitch_lever{}, roll_lever{}, pitch_tire{};
    PerAxle<ee::F> tire_radius{}, inv_tire_radius{}, width{};
    PerAxle<ee::F> wheel_mass{};  ///< Wheel inertia over radius squared.
    PerAxle<Suspension> susp{};
    PerAxle<Table<4>> camber_grip{};
    std::array<TireRecord, kTireRecords> tire{};
    std::array<std::uint8_t, kAxles * kSurfaceClasses> tire_index{};
    PerAxle<ee::F> axle_grip{};
    PerAxle<ee::F> camber{}, camber_gain{}, cam_offset{}, swing_arm{};
    ee::F steer_camber;
    PerAxle<ee::F> toe{};
    PerAxle<ee::F> brake_torque{};
    ee::F handbrake_torque, brake_coef;
    PerAxle<ee::F> brake_slip_scale{};
    ee::F weight;
    ee::F xe54;  ///< Static sprung load on the front axle.
    ee::F drag_coef;
    PerAxle<ee::F> downforce_coef{};
    Engine e;
    Driveline d;
    ee::F top_speed;
    PerAxle<ee::F> abs_gain{}, abs_peak_scale{};
    ee::F xe58;  ///< Static sprung load on the rear axle.
    PerAxle<ee::F> wear_load_offset{}, wear_load_gain{};

    Table<6> steer_b;  ///< Steering lock over speed: pads,
    Table<6> steer_a;  ///< steering wheels,
    Table<6> steer_c;  ///< and both on dirt.
    ee::F cog_height;
    PerAxle<ee::F> ride_height{};
    ee::F yaw_inertia;
};

/// The number of the tyre record that a wheel uses on a surface class.
[[gnu::always_inline]] inline std::uint8_t tire_record_index(const Params& p, int wheel,
                                                             std::uint8_t slot) {
    return p.tire_index[kSurfaceClasses * axle_of(wheel) + surface_slot(slot)];
}

[[gnu::always_inline]] inline const TireRecord& tire_record(const Params& p, int wheel,
                                                            std::uint8_t slot) {
    return p.tire[std::min<int>(tire_record_index(p, wheel, slot), kTireRecords - 1)];
}

inline ee::F load_per_width(const Params& p, int wheel, ee::F load) {
    return load / p.width[axle_of(wheel)];
}

}  // namespace trov::sim::exact
