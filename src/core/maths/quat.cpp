/*
 * Normalizes, blends and multiplies rotations held as quaternions. `slerp` reads the dot product
 * as the cosine of an angle, so it expects both inputs at unit length.
 */
#include "core/maths/quat.h"

#include "core/maths/vec.h"

namespace trov {
namespace {

/// Closer than this, the sine of the angle is too small to divide by.
constexpr float kNearlyParallel = 0.9995f;

float dot(Quat a, Quat b) {
    return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
}

}  // namespace

Quat normalize(Quat q) {
    const float length = std::sqrt(dot(q, q));
    return length == 0 ? Quat{} : Quat{q.w / length, q.x / length, q.y / length, q.z / length};
}

Quat slerp(Quat a, Quat b, float t) {
    float cosine = dot(a, b);
    // A quaternion and its negative are the same rotation, so flipping `b` turns a cosine of -0.5
    // into 0.5 and takes the shorter way.
    if (cosine < 0) {
        b = {-b.w, -b.x, -b.y, -b.z};
        cosine = -cosine;
    }
    // This also catches a cosine that rounding has pushed above 1, for which `acos` gives NaN.
    // Mixing the parts shortens the result, hence `normalize`.
    if (cosine > kNearlyParallel) {
        return normalize(
            Quat{mix(a.w, b.w, t), mix(a.x, b.x, t), mix(a.y, b.y, t), mix(a.z, b.z, t)});
    }
    const float angle = std::acos(cosine);
    const float from = std::sin((1 - t) * angle) / std::sin(angle);
    const float to = std::sin(t * angle) / std::sin(angle);
    return {a.w * from + b.w * to, a.x * from + b.x * to, a.y * from + b.y * to,
            a.z * from + b.z * to};
}

Quat quat_mul(Quat a, Quat b) {
    return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
            a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
}

}  // namespace trov
