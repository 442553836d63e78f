#pragma once

#include "sim/program/maths/vec3.h"

// The particles' vector sums, in the game's operand order.

namespace trov::sim::exact {

inline ee::F dot(const Vec3& a, const Vec3& b) {
    return (a.x * b.x + a.y * b.y) + a.z * b.z;
}

inline Vec3 advanced(const Vec3& from, const Vec3& rate, ee::F dt) {
    return {from.x + rate.x * dt, from.y + rate.y * dt, from.z + rate.z * dt};
}

/// The height of the plane normal . p + d = 0 over a point.
inline ee::F plane_height(const Vec3& normal, ee::F d, ee::F x, ee::F z) {
    return -((normal.x * x + normal.z * z) + d) / normal.y;
}

}  // namespace trov::sim::exact
