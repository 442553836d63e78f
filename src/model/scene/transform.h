#pragma once

// Moving scene geometry by matrices, and the bridge between scene arrays and host vectors.

#include "core/maths/vec.h"
#include "model/scene/scene.h"

namespace trov::scene {

constexpr Vec3 to_vec(const Float3& v) {
    return {v[0], v[1], v[2]};
}

constexpr Float3 to_array(Vec3 v) {
    return {v.x, v.y, v.z};
}

/// The product a x b: `b` acts on a point first.
Matrix multiply(const Matrix& a, const Matrix& b);
Matrix translation(Vec3 offset);
Matrix scaling(Vec3 factors);
/// Right-handed, by `angle` radians about a unit axis.
Matrix rotation(Vec3 axis, float angle);
/// The same in degrees, about axis 0, 1 or 2: x, y or z.
Matrix turn_about(int axis, float angle_in_degrees);

/// By the upper 3 x 3 block only.
Vec3 transform_direction(const Matrix& m, Vec3 v);
Vec3 transform_point(const Matrix& m, Vec3 v);
/// The vertex moved by `m`. Its normal comes out of unit length, or zero.
Vertex transformed(Vertex vertex, const Matrix& m);

}  // namespace trov::scene
