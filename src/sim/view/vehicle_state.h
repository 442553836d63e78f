#pragma once

#include <array>
#include <cstdint>

#include "core/maths/quat.h"
#include "core/maths/vec.h"
#include "sim/view/special_look.h"

// A car as the screen, the cameras and the scene see it: host floats, y upwards, the car's front
// towards its -z. Nothing here feeds back into the simulation.
namespace trov::sim {

using trov::Quat;
using trov::Vec3;

struct WheelState {
    Vec3 contact;          ///< where it meets the road
    float steer = 0;       ///< radians
    float spin = 0;        ///< angle about the axle, radians
    float spin_delta = 0;  ///< how far it turned in the last tick
    float rate = 0;        ///< radians a second
    float susp = 0;        ///< suspension travel
    float slip_ratio = 0;
    float slip_dir = 0;
    float load = 0;
    bool grounded = false;
    std::uint32_t surface = 0;  ///< the ground's flags * 256 + its material
    float flap = 0;
    float camber = 0;
    float brake_heat = 0;
};

/// A car's pose and motion after a tick.
struct VehicleState {
    Vec3 position;
    Quat orientation;
    Vec3 velocity;
    Vec3 angular_velocity;
    std::array<WheelState, 4> wheels{};  ///< the front axle first, left before right
    float rpm = 0;
    std::int32_t gear = 0;  ///< negative for reverse
    float throttle = 0;
    float speed_kmh = 0;
    bool rev_limiter = false;
    float steer = 0;
    exact::SpecialLook look;
};

}  // namespace trov::sim
