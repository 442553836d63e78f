#pragma once

namespace trov {

/// A rotation in host floats, scalar first.
struct Quat {
    float w = 1;
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr bool operator==(const Quat&) const = default;
};

/// A quaternion without length gives the identity.
Quat normalize(Quat q);
/// Along the shorter arc.
Quat slerp(Quat a, Quat b, float t);
/// The rotation `b` followed by `a`.
Quat quat_mul(Quat a, Quat b);

}  // namespace trov
