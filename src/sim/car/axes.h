#pragma once

#include "sim/car/car.h"

namespace trov::sim::exact {

/// The body axes of an attitude. With all angles zero `fwd` is +y, `lat` +x and `up` +z; a positive
/// heading turns toward -x, a positive pitch raises the nose, a positive roll lowers the +x side.
void euler_axes(ee::F pitch, ee::F roll, ee::F heading, Vec3& fwd, Vec3& lat, Vec3& up);

/// Rebuilds a car's axes from its own angles.
void body_axes(Car& car);

/// The game's dot product: it starts from +0 and adds x, y and z in turn.
inline ee::F summed_dot(const Vec3& a, const Vec3& b) {
    return ((ee::kZero + a.x * b.x) + a.y * b.y) + a.z * b.z;
}

}  // namespace trov::sim::exact
