#pragma once

#include <array>
#include <cstdint>

#include "sim/car/driver.h"
#include "sim/car/params.h"
#include "sim/car/wheel.h"
#include "sim/course/ground.h"
#include "sim/program/behaviour.h"

namespace trov::sim::exact {

/// Values of `Car::clutch`.
enum ClutchState : std::uint8_t {
    kClutchOpen = 0,
    kClutchClosed = 1,
    kClutchLaunching = 2,  ///< Engaging from rest or across reverse.
    kClutchShifting = 3,   ///< Engaging after a change between forward gears.
};

constexpr std::uint8_t kReverseGear = 0;

/// Bits of `Car::x535`.
constexpr std::uint8_t kCarWrongWay = 0x01;
constexpr std::uint8_t kCarTyresWorn = 0x04;
constexpr std::uint8_t kCarWantsPit = 0x08;
constexpr std::uint8_t kCarInPitLane = 0x10;

/// Bits of `Car::course_out`.
constexpr std::uint8_t kCarTouched = 0x01;  ///< Met another car, or a wall hard.
constexpr std::uint8_t kCarLeftCourse = 0x02;

/// Values of `Car::tcs_status` and `Car::ascc_status`.
enum AidStatus : std::uint8_t { kAidOff = 0, kAidIdle = 1, kAidActing = 2 };

/// A point in the drawing axes: `h` is the height and `z` is the world's -y.
struct DrawPoint {
    ee::F x, h, z;
};

/// Last tick's pose, between which and the present one the drawing interpolates.
struct PreviousPose {
    struct Contact {
        ee::F x, ground, z;
    };

    ee::F pitch, roll, heading, ground_pitch, ground_roll;
    PerWheel<ee::F> susp{}, steer{}, camber{}, half_track{}, spin{}, brake_heat{};
    PerWheel<ee::F> attr_a{}, attr_b{};
    PerWheel<Contact> hub{};
    PerWheel<ee::F> flap{};
    ee::F steer_view, lag_heading_diff, lag_pitch_diff, f3e4;
};

/// One car's whole simulated state: a plain value that belongs to one race and is stepped on that
/// race's thread. Everything before `later` is mirrored in the record image (see image.h); a name
/// such as `x420` is the field's offset there. Each car of a field starts a line of the cache, so
/// that a tick reads the same lines of each.
struct alignas(64) Car {
    /// State that the later programs keep beside the record.
    struct Later {
        ee::F cvt_ratio;                        ///< The stepless gearbox's present ratio factor.
        std::array<std::uint8_t, 8> special{};  ///< By special kind; see special_state.h.

        /// Records and hashes leave it out while it is all zeros.
        bool in_use() const { return cvt_ratio.bits != 0 || special != decltype(special){}; }
    };

    Params p;
    Aids aids;   ///< The player's own settings.
    ee::F flow;  ///< How far the drawn pose lies back toward the previous tick; see drawn.h.
    Driver ai;
    ee::F dt;

    Vec3 pos, fwd, lat, up;
    Vec3 ground_pos, ground_fwd, ground_lat, ground_up;  ///< The road's plane under the car.

    PerWheel<Wheel> w{};
    PerWheel<TireForce> t{};

    std::int8_t reverse_req = 0, shift_req = 0;
    std::uint8_t throttle_state = 0;  ///< A digital throttle is ramping: 1 forward, 2 reverse.
    std::uint8_t steer_class = 0;     ///< 0 steering wheel, 1 buttons, 2 stick.
    PerAxle<ee::F> drive_torque{};
    ee::F clutch_engine, clutch_wheel;  ///< The clutch's two sides at the start of the tick.
    ee::F inv_mass_eff;
    ee::F rolling;
    ee::F understeer, oversteer;
    ee::F terrain;
    PerWheel<ee::F> susp_x{};  ///< Suspension coordinates before their limits.
    PerWheel<ee::F> body_force{};
    ee::F f3e4;  ///< Distance along the lap.
    std::uint8_t index = 0;
    std::int8_t control = kControlPad;
    std::uint8_t ghost = 0;
    std::int8_t wheel_type = 0;
    std::int32_t road_seg = 0;
    ee::F dist_total, odo_carry;
    std::uint32_t odometer = 0;  ///< In units of two metres.
    ee::F engine_wear, oil, dirt;
    PerWheel<ee::F> x408{};  ///< Set when a car starts; the dynamics do not read it.
    ee::F clutch_req, steer_cmd;
    ee::F x420;  ///< Scale of the tyres' share in the steering-wheel force.
    ee::F steer_rate;
    ee::F throttle_pedal, brake_pedal, handbrake;
    std::int16_t laps = 0;
    std::uint8_t gear = kReverseGear;
    std::uint8_t clutch = kClutchOpen;
    PerAxle<std::uint8_t> diff_lock{};
    std::uint8_t shift_lockout = 0, rev_limiter = 0;
    ee::F turbo_load_prev, turbo_load;
    std::array<std::int16_t, 2> turbo_lag{};  ///< Per stage: the rpm to which it has spooled.
    ee::F omega;                              ///< Engine speed in rad/s.
    Vec3 vel;
    PerAxle<ee::F> axle_speed{};
    std::uint8_t centre_locked = 0;
    std::uint8_t pedal_style = kStyleAutomatic;
    std::uint16_t antihunt = 0;
    std::uint8_t kickdown = 0, kickdown_timer = 0, kickdown_count = 0;
    std::uint8_t lap_base = 0;
    ee::F pitch, roll, heading;
    ee::F lat_g, yaw_accel, yaw_rate, pitch_rate, roll_rate;
    ee::F speed, lat_speed;
    std::int16_t rpm = 0;
    std::uint8_t sector = 0;
    std::uint8_t x493 = 0;  ///< Written by the race flow.
    ee::F ground_pitch, ground_roll;
    ee::F countersteer;
    ee::F inv_dt;
    ee::F throttle;  ///< The pedal after traction control and rev matching.
    ee::F lock_lo, lock_hi;
    ee::F torque_wot, torque_friction;
    ee::F drag;
    PerAxle<ee::F> downforce{};
    ee::F a_x, a_y, heave_acc;
    ee::F x4d0, x4d4;  ///< Outside forces along and across the car.
    ee::F drive_sum;
    std::uint8_t race_hold = 0;  ///< The start countdown is running.
    std::uint8_t bump_mask = 0;  ///< Wheels on their bump stops; the previous check in bits 4-7.
    std::int8_t pit_box = 0;
    std::uint8_t off_count = 0, finished = 0;
    std::int8_t rank = 0;
    std::uint16_t turbo_pitch = 0;
    std::uint8_t x4e4 = 0, x4e5 = 0;  ///< Smoothed engine sound levels.
    std::uint8_t turbo_spool = 0, blowoff_state = 0;
    ee::F blowoff, intake, hit_rumble, clutch_torque;
    ee::F lag_heading_diff, lag_pitch_diff;  ///< The `lag_` fields trail the body, for the camera.
    ee::F lag_heading, lag_heading_rate, lag_heading_acc;
    ee::F lag_pitch, lag_pitch_rate;
    ee::F ffb;  ///< Memory of the steering force's filter.
    std::int32_t ffb_count = 0;
    std::uint8_t x51c = 0;  ///< State of the race flow's notice to the driver.
    std::uint8_t x51d = 0;  ///< A countdown in ticks; 255 stays.
    std::uint8_t course_out = 0, blip = 0;
    std::uint8_t ascc_status = kAidOff, tcs_status = kAidOff;
    std::uint8_t full_throttle = 0;
    std::int8_t steer_pct = 0;
    ee::F time_scale;
    ee::F slip_target, slip_filter;  ///< The slipstream's strength, raw and smoothed.
    std::uint32_t x530 = 0;          ///< Written by the race flow.
    std::uint8_t driver_kind = kDriverOwn;
    std::uint8_t x535 = 0;   ///< The kCar... bits.
    std::uint16_t hold = 0;  ///< Ticks left in the pit box.

    PerWheel<Ground> g{};

    DrawPoint draw_pos, draw_ground;
    ee::F steer_view;
    DrawPoint draw_pos_prev, draw_ground_prev;
    PreviousPose prev;
    std::int16_t wheel_pos = 0, wheel_pos_prev = 0;
    ee::F speed_abs, max_speed;
    std::uint32_t best_lap = 0;
    ee::F feedback;  ///< The strongest hit of the tick.
    std::uint8_t hit_kind = 0, hit_part = 0;
    std::uint16_t ai_hold = 0;
    std::uint8_t x16d0 = 0, x16d1 = 0;  ///< Written by the race start and the AI.
    std::uint8_t x16d4 = 0;             ///< The pad's second motor.
    std::uint8_t rumble = 0;
    std::uint8_t steer_force = 0;  ///< 128 is no force.
    ee::F speedo;

    Later later;
    Behaviour behaviour;

    std::uint8_t electric = 0;
    ee::F electric_torque, electric_power;
    std::uint8_t direction_held = 0;  ///< The gearbox refuses to change direction while rolling.
};

/// The tyre record of a wheel on the surface it stands on.
[[gnu::always_inline]] inline const TireRecord& tyre_of(const Car& car, int wheel) {
    return tire_record(car.p, wheel, car.w[wheel].surface);
}

/// Whether the AI has the wheel, by the car's control or by taking it over.
inline bool ai_drives(const Car& car) {
    return car.control == kControlPadAndAi || car.control == kControlAi ||
           car.driver_kind != kDriverOwn;
}

/// The gearbox style in force: the automatic one while the AI drives in a player's place.
inline std::uint8_t active_style(const Car& car) {
    if (car.control == kControlPadAndAi || car.driver_kind != kDriverOwn) {
        return kStyleAutomatic;
    }
    return car.pedal_style;
}

}  // namespace trov::sim::exact
