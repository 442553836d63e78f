#include "race/clock/quaternion.h"

namespace trov::race {

Quat quat_mul(Quat a, Quat b) {
    return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
            a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
}

Quat quat_from_yaw(float yaw) {
    return {std::cos(yaw / 2), 0, std::sin(yaw / 2), 0};
}

sim::Vec3 rotate(Quat q, sim::Vec3 v) {
    const sim::Vec3 axis{q.x, q.y, q.z};
    const sim::Vec3 t = 2 * cross(axis, v);
    return v + q.w * t + cross(axis, t);
}

}  // namespace trov::race
