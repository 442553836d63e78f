#pragma once

#include <cmath>

#include "render/math/matrix.h"
#include "sim/view/vehicle_state.h"

namespace trov::race::test {

/// A car driving round a circle of 80 m at 30 m/s, `t` seconds in.
inline sim::VehicleState circling_car(float t) {
    constexpr float kRadius = 80;
    constexpr float kSpeed = 30;
    const float angle = kSpeed * t / kRadius;
    sim::VehicleState state;
    state.position = {kRadius * std::cos(angle), 0, -kRadius * std::sin(angle)};
    // Forward is the tangent (-sin, 0, -cos) of the angle: -z turned by the angle about +y.
    const float yaw = angle;
    state.orientation = {std::cos(yaw / 2), 0, std::sin(yaw / 2), 0};
    state.velocity = Vec3{-std::sin(angle), 0, -std::cos(angle)} * kSpeed;
    state.speed_kmh = kSpeed * 3.6f;
    return state;
}

/// Whether a point lies inside a view with the given vertical field of view (on a 4:3 picture).
inline bool in_view(const render::Mat4& view, float fov, Vec3 point) {
    const Vec3 p = view.transform_point(point);
    if (p.z >= -0.05f) {
        return false;
    }
    const float half = std::tan(fov / 2);
    return std::abs(p.y / -p.z) <= half * 1.01f && std::abs(p.x / -p.z) <= half * 4 / 3 * 1.01f;
}

}  // namespace trov::race::test
