#pragma once

#include <array>
#include <cstdint>

#include "core/maths/vec.h"

namespace trov::sim {

/// What a car looks like and how its engine is scaled, in the body frame of `VehicleState`. It
/// does not change during a race.
struct VehicleSetup {
    struct Wheel {
        float x = 0;
        float hub_y = 0;
        float z = 0;
        float x_static = 0;  ///< suspension travel at rest
        float ride_height = 0;
        float radius = 0.3f;
        float tyre_width = 0.2f;
    };

    std::array<Wheel, 4> wheels{};
    trov::Vec3 cog;  ///< the centre of gravity
    float body_front = 2.25f;
    float body_rear = 2.25f;
    float wheelbase = 2.6f;
    float length = 4.5f;
    float width = 1.75f;
    float height = 1.35f;
    float pivot_height =
        0;  ///< Of the cameras' pivot above the position; not positive when unknown.
    float max_lock = 0.55f;
    std::int32_t gears = 5;
    float idle_rpm = 900;
    float rev_limit = 7000;
    float tach_max = 8000;
    float shift_rpm = 6800;
    bool turbo = false;
    float boost_max = 0;
};

}  // namespace trov::sim
