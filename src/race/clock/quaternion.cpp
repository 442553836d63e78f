/*
 * Builds and applies quaternions stored with w first; rotate needs unit length, or it distorts the
 * vector.
 */
#include "race/clock/quaternion.h"

namespace trov::race {

Quat quat_from_yaw(float yaw) {
    return {std::cos(yaw / 2), 0, std::sin(yaw / 2), 0};
}

sim::Vec3 rotate(Quat q, sim::Vec3 v) {
    const sim::Vec3 axis{q.x, q.y, q.z};
    const sim::Vec3 t = 2 * cross(axis, v);
    return v + q.w * t + cross(axis, t);
}

}  // namespace trov::race
