#pragma once

#include <cstdint>

#include "sim/program/maths/vec3.h"

namespace trov::sim::exact {

/// Bits of `Wheel::flags`, rebuilt every tick. A wheel with none of them rolls freely.
constexpr std::uint8_t kWheelUnloaded = 0x01;
constexpr std::uint8_t kWheelBraked = 0x02;
constexpr std::uint8_t kWheelCoupled = 0x04;  ///< Driven through the centre coupling.
constexpr std::uint8_t kWheelDriven = 0x08;

/// One wheel's running state.
struct Wheel {
    ee::F ground0, ground;  ///< The road height under the wheel; latched while the query misses.
    ee::F load;
    ee::F steer, camber, half_track;
    ee::F susp;      ///< The suspension coordinate, within its limits.
    ee::F damper_v;  ///< Its speed.
    ee::F rim_speed;
    std::uint8_t surface = 0;
    std::uint8_t x25 = 0;  ///< Copy of the ground sample's `x32`.
    std::uint8_t surface_flags = 0;
    std::uint8_t x28 = 0, x29 = 0;  ///< Set when a car starts; the dynamics do not read them.
    std::uint8_t smoke_count = 0;   ///< Ticks for which effects go on without ground contact.
    ee::F smoke_emit, slip_intensity, skid_pitch;
    ee::F spin;
    Vec3 hub;  ///< From the centre of gravity, in world axes.
    ee::F slip_gain;
    ee::F hub_vx, hub_vy;  ///< Along and across the car.
    ee::F peak_force;
    ee::F wear_grip;
    std::uint8_t wear_byte = 0;
    std::int8_t wear_level = 0;  ///< For the display: negative while the tyre warms up.
    std::uint8_t flags = 0;
    ee::F bump;
    ee::F circle;  ///< The side force left at this slip ratio, as a share of the peak force.
    ee::F slip_ratio;
    ee::F speed_ramp;  ///< Hub speed over 50 m/s, at most 1.
    ee::F spring_f, damper_f;
    ee::F slip_dir, slip_fade;
    ee::F force_a, force_b;  ///< Across and against the direction of travel.
    ee::F fx_drive, fx_brake;
    ee::F brake, brake_heat;
    ee::F flap, flap_v;
    ee::F wear;
};

/// One tyre's torques and slip terms within a tick.
struct TireForce {
    ee::F brake_torque;
    ee::F react_drive, react_brake;  ///< The road's force as the wheel feels it.
    ee::F torque;                    ///< Net of road and brake.
    std::int8_t slip_state = 0;      ///< 1 driving, -1 braking.
    std::int8_t slip_sign = 0;       ///< Sign of rim speed minus ground speed.
    ee::F long_frac;
    ee::F steer_sin, steer_cos;
    ee::F slip_angle;
};

}  // namespace trov::sim::exact
