#pragma once

#include <array>
#include <cstdint>

#include "core/ee/float.h"

namespace trov::sim::exact {

/// Values of `Car::control`.
enum Control : std::int8_t {
    kControlPad = 0,
    kControlPadAndAi = 1,  ///< The AI drives while the pad feeds the display.
    kControlAi = 2,
};

/// Values of `Car::driver_kind`: the task for which the AI has taken a car over.
enum DriverKind : std::uint8_t {
    kDriverOwn = 0,
    kDriverDriveOn = 1,
    kDriverPitEntry = 2,
    kDriverPitStop = 3,
    kDriverPitExit = 4,
    kDriverStopAfterLap = 5,
    kDriverStopOnLine = 6,
    kDriverStopStraight = 7,
    kDriverParked = 8,
};

/// Values of `Car::pedal_style`.
enum PedalStyle : std::uint8_t {
    kStyleAutomatic = 0,
    kStyleManual = 1,
    kStyleKickdown = 2,
    kStyleClutchPedal = 3,  ///< Sequential; the brake pedal works the clutch.
    kStyleSequential = 4,
    kStyleSequentialReverse = 5,  ///< First gear steps down into reverse.
    kStyleClutchOnShift = 6,      ///< Sequential; the clutch is open while a shift is held.
};

/// Settings of the driving aids. Stability control has four parts: `a` adds brake against
/// oversteer and `c` against understeer; under braking `d` and `e` release it against the same.
/// Each acts on the front and/or the rear wheel of one side, as its `_wheels` flags say. Traction
/// control, which every car reads every tick, comes last, beside what follows the record.
struct Aids {
    ee::F a_gain, a_thr, d_gain;
    std::array<std::uint8_t, 2> a_wheels{}, d_wheels{};
    ee::F c_gain, c_thr, e_gain;
    std::array<std::uint8_t, 2> c_wheels{}, e_wheels{};
    ee::F tcs_gain;              ///< Zero: traction control is off.
    ee::F tcs_lat_a, tcs_lat_b;  ///< Slope and threshold of the lateral relief.
    ee::F tcs_scale;
    std::array<std::uint8_t, 4> on{};  ///< Switches of a, d, c and e.
};

/// The AI's figures, state and outputs for one car.
struct Driver {
    // First what an AI-driven car reads seldom or never, beside the car's own cold figures before
    // it; the aids' traction control, which it reads every tick, ends their record.
    ee::F sat_throttle, sat_brake;  ///< Pedal change per unit of steering beyond the peak slip.
    ee::F pit_speed;
    std::uint8_t x99 = 0;       ///< Scratch byte of the AI.
    std::int8_t gear_hint = 0;  ///< -1: none.
    std::uint8_t gear_braking = 0;
    std::int8_t stop = 0;
    Aids aids;  ///< In force while the AI drives.
    ee::F brake_factor, speed_scale, speed_offset;
    ee::F yaw_gain;
    ee::F look_speed, look_min, look_max;
    ee::F front_weight, corner_bonus, steer_rate;
    std::int32_t bonus_ticks = 0;
    ee::F throttle_scale, downforce;
    std::uint8_t state = 0;
    std::uint8_t line = 0, next = 0, mode = 0, next_kind = 0;
    std::uint8_t pit_limit = 0;
    std::uint8_t prev_line = 0;
    std::uint16_t arc_ticks = 0;  ///< Steps spent in the current corner.
    ee::F v_cur, v_next, blend;
    std::int8_t trim = 0;
    std::int16_t cooldown = 0;
    ee::F steer, throttle, brake;
    std::uint8_t reverse = 0;
    std::uint8_t xa9 = 0;  ///< Scratch byte of the AI.
    std::int8_t status = 0;
    std::int16_t shift_lock = 0;
    ee::F contact;
    std::array<std::uint8_t, 8> zone{};
};

}  // namespace trov::sim::exact
