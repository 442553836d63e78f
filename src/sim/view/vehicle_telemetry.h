#pragma once

#include <array>
#include <cstdint>

namespace trov::sim {

/// What the HUD, the data logger, rumble and the sounds read of a car after a tick. Arrays of four
/// are per wheel, the front axle first and left before right.
struct VehicleTelemetry {
    using PerWheel = std::array<float, 4>;

    float clutch_torque = 0;
    float clutch_closed = 1;
    bool clutch_one = true;
    std::int32_t clutch = 1;
    float pitch = 0;
    float roll = 0;
    float pitch_rate = 0;
    float roll_rate = 0;
    float front_steer = 0;
    float steer_rate = 0;
    float lat_g = 0;
    float yaw_accel = 0;
    PerWheel slip_angle{};
    PerWheel long_force{};
    PerWheel force_a{};
    PerWheel peak_force{};
    PerWheel slip_gain{};
    PerWheel brake{};
    PerWheel brake_torque{};
    float drag = 0;
    float downforce = 0;
    float brake_limit = 0;  ///< 0 far from locking a wheel, 1 well past it
    float drive_limit = 0;  ///< the same for wheelspin
    bool tcs_active = false;
    float understeer = 0;
    float oversteer = 0;
    float throttle = 0;
    float boost = 0;
    float slip_filter = 0;
    float turbo_load = 0;
    std::array<std::int32_t, 2> turbo_lag{};
    PerWheel wear{};
    PerWheel wear_grip{1, 1, 1, 1};
    std::array<std::int32_t, 4> wear_level{};
    PerWheel slip_intensity{};
    PerWheel smoke_emit{};
    PerWheel skid_pitch{1, 1, 1, 1};
    PerWheel brake_heat{};
    bool flag_bit2 = false;  ///< bits 2 and 4 of the car's race flags
    bool flag_bit4 = false;
    std::array<bool, 2> diff_lock{};
    float wall_impulse = 0;
    std::int32_t tcs_status = -1;
    std::int32_t ascc_status = -1;
    std::int32_t rumble = -1;       ///< the game's own level for the large motor
    std::int32_t steer_force = -1;  ///< the game's own wheel force: 0..255, 128 for none
    std::int32_t steer_pct = -1000;
    float throttle_pedal = 0;
    float brake_pedal = 0;
    bool pad_driven = false;  ///< a player is driving, not the AI or a replay
    bool wear_on = false;
    float dirt = -1;
};

}  // namespace trov::sim
