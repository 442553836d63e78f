/*
 * Builds column-major matrices and applies them to points, directions and whole vertices. Matrices
 * chain through `multiply`, and `transformed` sends a position through `transform_point` but a
 * normal through `transform_direction`, so that a translation never reaches the normal.
 */
#include "model/scene/transform.h"

#include <cmath>

#include "core/maths/numeric.h"

namespace trov::scene {

Matrix multiply(const Matrix& a, const Matrix& b) {
    Matrix product{};
    for (std::size_t column = 0; column < 4; ++column) {
        for (std::size_t row = 0; row < 4; ++row) {
            for (std::size_t k = 0; k < 4; ++k) {
                // Sums row `row` of `a` against column `column` of `b`, which needs `product` to
                // start at zero.
                product[4 * column + row] += a[4 * k + row] * b[4 * column + k];
            }
        }
    }
    return product;
}

Matrix translation(Vec3 offset) {
    Matrix m = kIdentity;
    m[12] = offset.x;
    m[13] = offset.y;
    m[14] = offset.z;
    return m;
}

Matrix scaling(Vec3 factors) {
    Matrix m = kIdentity;
    m[0] = factors.x;
    m[5] = factors.y;
    m[10] = factors.z;
    return m;
}

// The axis must have unit length, or the result also scales. About z by 90 degrees c = 0, s = 1
// and t = 1, so the first column is (0, 1, 0) and x turns to y.
Matrix rotation(Vec3 axis, float angle) {
    const auto [x, y, z] = axis;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float t = 1 - c;
    // clang-format off
    return {c + x * x * t,     x * y * t + z * s, x * z * t - y * s, 0,
            x * y * t - z * s, c + y * y * t,     y * z * t + x * s, 0,
            x * z * t + y * s, y * z * t - x * s, c + z * z * t,     0,
            0,                 0,                 0,                 1};
    // clang-format on
}

Matrix turn_about(int axis, float angle_in_degrees) {
    Vec3 direction;
    direction[axis] = 1;
    return rotation(direction, angle_in_degrees * kPi / 180);
}

Vec3 transform_direction(const Matrix& m, Vec3 v) {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Vec3 transform_point(const Matrix& m, Vec3 v) {
    return transform_direction(m, v) + Vec3{m[12], m[13], m[14]};
}

Vertex transformed(Vertex vertex, const Matrix& m) {
    const Vec3 normal = transform_direction(m, to_vec(vertex.normal));
    vertex.position = to_array(transform_point(m, to_vec(vertex.position)));
    // A normal that is zero, or that `m` flattens to zero, has no direction to normalize and stays
    // zero.
    vertex.normal = dot(normal, normal) > 0 ? to_array(normalize(normal)) : Float3{};
    return vertex;
}

}  // namespace trov::scene
