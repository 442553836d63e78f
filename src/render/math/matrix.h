#pragma once

#include "core/maths/vec.h"
#include "model/scene/transform.h"

// Host-float matrices for drawing. Angles are in radians, and every function is pure.

namespace trov::render {

using Vec3 = trov::Vec3;
using scene::Float4;
using scene::to_array;
using scene::to_vec;

constexpr Vec3 xyz(const Float4& v) {
    return {v[0], v[1], v[2]};
}

constexpr Float4 with_w(Vec3 v, float w) {
    return {v.x, v.y, v.z, w};
}

/// A matrix row or a plane applied to a point.
constexpr float dot_point(const Float4& row, Vec3 p) {
    return dot(xyz(row), p) + row[3];
}

/// Column-major: row r of column c is m[4c + r]. Points are columns, so in a * b, b acts first.
/// The default is the identity.
struct Mat4 {
    scene::Matrix m = scene::kIdentity;

    Mat4 operator*(const Mat4& b) const { return {scene::multiply(m, b.m)}; }
    /// Without the division by w.
    Vec3 transform_point(Vec3 p) const { return scene::transform_point(m, p); }
    /// Without the translation.
    Vec3 transform_direction(Vec3 d) const { return scene::transform_direction(m, d); }

    constexpr Float4 row(int r) const { return {m[r], m[4 + r], m[8 + r], m[12 + r]}; }
    /// Columns 0 to 2 are the axes and column 3 is the translation.
    constexpr Vec3 column(int c) const { return {m[4 * c], m[4 * c + 1], m[4 * c + 2]}; }

    bool operator==(const Mat4&) const = default;
};

/// From three axes and an origin.
constexpr Mat4 from_columns(Vec3 x, Vec3 y, Vec3 z, Vec3 origin = {}) {
    return {
        {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, origin.x, origin.y, origin.z, 1}};
}

Mat4 translate(Vec3 v);
Mat4 scale(Vec3 v);
Mat4 rotate_x(float angle);
Mat4 rotate_y(float angle);
Mat4 rotate_z(float angle);
/// The scalar part comes first. The quaternion is not normalised.
Mat4 rotate_quat(float w, float x, float y, float z);

/// The eye looks down -z and clip w is the distance in front of it. Depth is reversed: 1 at
/// `near` and 0 at `far`, which spreads a float depth buffer's precision evenly.
Mat4 perspective(float fovy, float aspect, float near, float far);
/// Like `perspective`, off centre. The four sides are slopes at unit distance.
Mat4 frustum(float left, float right, float bottom, float top, float near, float far);
Mat4 look_at(Vec3 eye, Vec3 target, Vec3 up);

Mat4 transpose(const Mat4& a);
/// The identity when `a` is singular.
Mat4 inverse(const Mat4& a);

/// A view's extents at unit distance: x / -z at its left and right edges, y / -z at the others.
struct Frustum {
    float left = 0;
    float right = 0;
    float bottom = 0;
    float top = 0;
};

}  // namespace trov::render
