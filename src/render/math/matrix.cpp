/*
 * Fills column-major matrices cell by cell, over the identity for rotations and views and over
 * zeros for projections. The axis rotations share one helper, and both projections take their
 * depth and w cells from another. The inverse comes from row reduction of a 4 by 8 table: as its
 * left half turns into the identity, its right half turns into the result.
 */
#include "render/math/matrix.h"

#include <cmath>
#include <utility>

namespace trov::render {
namespace {

/// A rotation that takes axis `from` towards axis `to`.
Mat4 rotation(int from, int to, float angle) {
    // Cells not written keep the identity, so the third axis and w pass through. With axes 0 and 1
    // and a quarter turn, column 0 becomes (0, 1, 0): x goes to y.
    Mat4 r;
    r.m[4 * from + from] = std::cos(angle);
    r.m[4 * from + to] = std::sin(angle);
    r.m[4 * to + from] = -std::sin(angle);
    r.m[4 * to + to] = std::cos(angle);
    return r;
}

Mat4 reversed_depth(float near, float far) {
    // The inner braces give zeros, as the identity's 1 in m[15] would add to w. With near 1 and
    // far 3, m[10] is 0.5 and m[14] is 1.5, so z = -1 gives depth 1 and z = -3 gives 0. The two
    // distances must differ.
    Mat4 r{{}};
    r.m[10] = near / (far - near);
    r.m[11] = -1;
    r.m[14] = near * far / (far - near);
    return r;
}

/// A matrix with the identity to its right.
using Augmented = std::array<std::array<float, 8>, 4>;

int pivot_row(const Augmented& rows, int column) {
    int pivot = column;
    for (int r = column + 1; r < 4; ++r) {
        if (std::abs(rows[r][column]) > std::abs(rows[pivot][column])) {
            pivot = r;
        }
    }
    return pivot;
}

void eliminate(Augmented& rows, int column) {
    // Taken before the loop, which overwrites this cell. `factor` below is a copy for the same
    // reason.
    const float reciprocal = 1 / rows[column][column];
    for (float& value : rows[column]) {
        value *= reciprocal;
    }
    for (int r = 0; r < 4; ++r) {
        const float factor = rows[r][column];
        if (r == column || factor == 0) {
            continue;
        }
        for (int c = 0; c < 8; ++c) {
            rows[r][c] -= factor * rows[column][c];
        }
    }
}

}  // namespace

Mat4 translate(Vec3 v) {
    return {scene::translation(v)};
}

Mat4 scale(Vec3 v) {
    return {scene::scaling(v)};
}

Mat4 rotate_x(float angle) {
    return rotation(1, 2, angle);
}

Mat4 rotate_y(float angle) {
    return rotation(2, 0, angle);
}

Mat4 rotate_z(float angle) {
    return rotation(0, 1, angle);
}

Mat4 rotate_quat(float w, float x, float y, float z) {
    Mat4 r;
    r.m[0] = 1 - 2 * (y * y + z * z);
    r.m[1] = 2 * (x * y + w * z);
    r.m[2] = 2 * (x * z - w * y);
    r.m[4] = 2 * (x * y - w * z);
    r.m[5] = 1 - 2 * (x * x + z * z);
    r.m[6] = 2 * (y * z + w * x);
    r.m[8] = 2 * (x * z + w * y);
    r.m[9] = 2 * (y * z - w * x);
    r.m[10] = 1 - 2 * (x * x + y * y);
    return r;
}

Mat4 perspective(float fovy, float aspect, float near, float far) {
    const float focal = 1 / std::tan(fovy / 2);
    Mat4 r = reversed_depth(near, far);
    r.m[0] = focal / aspect;
    r.m[5] = focal;
    return r;
}

Mat4 frustum(float left, float right, float bottom, float top, float near, float far) {
    Mat4 r = reversed_depth(near, far);
    r.m[0] = 2 / (right - left);
    r.m[8] = (left + right) / (right - left);
    r.m[5] = 2 / (top - bottom);
    r.m[9] = (bottom + top) / (top - bottom);
    return r;
}

Mat4 look_at(Vec3 eye, Vec3 target, Vec3 up) {
    // `up` must not be parallel to the line of sight, or the cross product is zero and there is no
    // right axis.
    const Vec3 forward = normalize(target - eye);
    const Vec3 right = normalize(cross(forward, up));
    const Vec3 rows[] = {right, cross(right, forward), -forward};
    Mat4 view;
    for (int r = 0; r < 3; ++r) {
        view.m[r] = rows[r].x;
        view.m[4 + r] = rows[r].y;
        view.m[8 + r] = rows[r].z;
        view.m[12 + r] = -dot(rows[r], eye);
    }
    return view;
}

Mat4 transpose(const Mat4& a) {
    Mat4 turned;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            turned.m[4 * c + r] = a.m[4 * r + c];
        }
    }
    return turned;
}

// Gauss-Jordan elimination with partial pivoting.
Mat4 inverse(const Mat4& a) {
    Augmented rows{};
    for (int r = 0; r < 4; ++r) {
        rows[r] = {a.m[r], a.m[4 + r], a.m[8 + r], a.m[12 + r]};
        rows[r][4 + r] = 1;
    }
    for (int c = 0; c < 4; ++c) {
        const int pivot = pivot_row(rows, c);
        // Tested before `eliminate` divides by the pivot. The limit is absolute, so a uniform
        // scale of 1e-13 counts as singular too.
        if (std::abs(rows[pivot][c]) < 1e-12f) {
            return {};
        }
        std::swap(rows[pivot], rows[c]);
        eliminate(rows, c);
    }
    Mat4 result;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            result.m[4 * c + r] = rows[r][4 + c];
        }
    }
    return result;
}

}  // namespace trov::render
