/*
 * Builds rotations for a matrix of axes from a polynomial sine. Sine and cosine both come from
 * cosine_of, which folds the angle into a quarter turn either side of zero before sine_series
 * evaluates it. The matrix methods then pass pairs of rows to turn, which updates them in place.
 */
#include "sim/program/maths/vu0.h"

#include "core/ee/maths.h"

namespace trov::sim::exact {
namespace {

using ee::F;
using ee::kOne;
using ee::kZero;

constexpr F kRightAngle{90};
constexpr F kPerHalfTurn = ee::bits(0x3BB60B61);       // 1/180
constexpr F kRadiansPerDegree = ee::bits(0x3C8EFA35);  // pi/180
constexpr std::array kComponents = {&Vec3::x, &Vec3::y, &Vec3::z};

F sine_series(F x) {
    const F x2 = x * x;
    const F x4 = x2 * x2;
    const F x3 = x2 * x;
    const F x5 = x4 * x;
    const F x7 = x4 * x3;
    const F x9 = x4 * x5;
    // The x term is added fourth, not first. Float sums depend on their order, so regrouping
    // changes the last bits.
    F acc = x3 * ee::kSine3;
    acc = madd(acc, x5, ee::kSine5);
    acc = madd(acc, x7, ee::kSine7);
    acc = madd(acc, x, kOne);
    return madd(acc, x9, ee::kSine9);
}

F cosine_of(F degrees) {
    const bool negative = ee::sign_bit(degrees);
    const std::int32_t half_turns = ee::to_int(degrees * kPerHalfTurn);
    const F complement = (kRightAngle - degrees) * kRadiansPerDegree;
    const F reduced = (complement - (negative ? ee::kPi : kZero)) + F(half_turns) * ee::kPi;
    // Each half turn flips the sign. For 200 degrees, half_turns is 1, the complement of -110
    // becomes 70, and the flip gives sin(-70), which equals cos(200).
    const bool odd = ((half_turns & 1) != 0) != negative;
    return sine_series(odd ? reduced * ee::kMinusOne : reduced);
}

void rotate(Vec3& a, Vec3& b, F degrees, bool sine_first) {
    F sine;
    F cosine;
    vu0_sin_cos(degrees, sine, cosine);
    turn(a, b, sine, cosine, sine_first);
}

}  // namespace

void vu0_sin_cos(F degrees, F& sine, F& cosine) {
    sine = cosine_of(degrees - kRightAngle);
    cosine = cosine_of(degrees);
}

void turn(Vec3& a, Vec3& b, F sine, F cosine, bool sine_first) {
    const F minus_sine = ee::is_zero(sine) ? kZero : -sine;
    for (const auto k : kComponents) {
        // Both old values are read first, because each new component needs the two of them.
        const F u = a.*k;
        const F v = b.*k;
        a.*k = sine_first ? madd(v * sine, u, cosine) : madd(u * cosine, v, sine);
        b.*k = madd(v * cosine, u, minus_sine);
    }
}

Vu0Matrix Vu0Matrix::identity() {
    Vu0Matrix matrix;
    matrix.rows[0].x = kOne;
    matrix.rows[1].y = kOne;
    matrix.rows[2].z = kOne;
    return matrix;
}

Vec3 Vu0Matrix::point(F x, F y, F z) const {
    Vec3 result;
    for (const auto k : kComponents) {
        F sum = rows[0].*k * x;
        sum = madd(sum, y, rows[1].*k);
        sum = madd(sum, z, rows[2].*k);
        result.*k = madd(sum, rows[3].*k, kOne);
    }
    return result;
}

void Vu0Matrix::translate(F x, F y, F z) {
    // The offset is taken along the current axes and added to the old translation, so turning
    // before or after moving gives different results.
    rows[3] = point(x, y, z);
}

void Vu0Matrix::rotate_x(F degrees) {
    rotate(rows[1], rows[2], degrees, false);
}

void Vu0Matrix::rotate_y(F degrees) {
    rotate(rows[2], rows[0], degrees, true);
}

void Vu0Matrix::rotate_z(F degrees) {
    rotate(rows[0], rows[1], degrees, false);
}

}  // namespace trov::sim::exact
