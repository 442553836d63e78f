#include "sim/course/tri_test.h"

#include <algorithm>
#include <cmath>

#include "core/ee/zero_sums.h"

namespace trov::sim::exact {
namespace {

constexpr float kRelativeMargin = 0x1p-14f;
constexpr float kAbsoluteMargin = 0x1p-100f;
constexpr float kLimitSlack = 1.0001221f;

// A triangle whose area is at least this share of the square of its longest edge (each edge
// measured as |dx| + |dz|) is round enough for its box.
constexpr double kRoundShare = 0x1p-8;
// The box's margin, as a share of that longest edge.
constexpr double kBoxMargin = 0x1p-6;
// Below this area the console's flushes of tiny products could move a weight too far.
constexpr double kLeastArea = 0x1p-60;

/// For small values that came out of the arithmetic, whose zeros have no fraction bits.
float host(ee::F value) {
    return std::bit_cast<float>(value.bits);
}

float area_limit(const TriTest& t) {
    const double p = double{ee::to_host(t.e1x)} * ee::to_host(t.e2z);
    const double q = double{ee::to_host(t.e1z)} * ee::to_host(t.e2x);
    const double area = ee::sign_bit(t.inv_det) ? q - p : p - q;
    const double margin = (std::abs(p) + std::abs(q)) * kRelativeMargin + kAbsoluteMargin;
    if (area <= margin || area + margin >= 0x1p100) {
        return INFINITY;
    }
    return std::nextafter(static_cast<float>(area + margin), INFINITY);
}

float below(double value) {
    return std::nextafter(static_cast<float>(value), -INFINITY);
}

float above(double value) {
    return std::nextafter(static_cast<float>(value), INFINITY);
}

// Where `hit` accepts a point, its weights u and v are positive with a sum below one (the adder's
// sum of two positives is at least the larger, and within 2^-22 of the exact sum). Each lies
// within 2^-10 of itself, and 2^-20 (|dx| |e2z| + |e2x| |dz|) / det more, of the point's exact
// weight in the console's triangle (x0, z0 and the edges as the console holds them): the
// differences, the products and their difference are each within 2^-22 of their exact values,
// the determinant, whose terms lie below the square of the longest edge L, within 2^-12 of its
// own for a triangle whose area is at least 2^-8 L^2, and its reciprocal and the product with it
// within 2^-22. With that area, the second share is at most 2^-12 D / L for a point D from the
// first corner, so the point lies within 2^-9 (L + D) of the triangle's box, and D below 1.01 L:
// a margin of 2^-6 L is four times what the arithmetic can take. Products flushed to zero
// move a weight by 2^-126 / det at most, which an area of 2^-60 keeps far below the margin.
void keep_box(TriTest& t) {
    const double e1x = ee::to_host(t.e1x), e1z = ee::to_host(t.e1z);
    const double e2x = ee::to_host(t.e2x), e2z = ee::to_host(t.e2z);
    const double longest = std::max({std::abs(e1x) + std::abs(e1z), std::abs(e2x) + std::abs(e2z),
                                     std::abs(e2x - e1x) + std::abs(e2z - e1z)});
    const double area = std::abs(e1x * e2z - e2x * e1z);
    if (!t.small() || area < kLeastArea || area < kRoundShare * longest * longest) {
        return;
    }
    const double margin = longest * kBoxMargin + kAbsoluteMargin;
    const double x0 = ee::to_host(t.x0), z0 = ee::to_host(t.z0);
    t.box_low_x = below(x0 + std::min({0.0, e1x, e2x}) - margin);
    t.box_high_x = above(x0 + std::max({0.0, e1x, e2x}) + margin);
    t.box_low_z = below(z0 + std::min({0.0, e1z, e2z}) - margin);
    t.box_high_z = above(z0 + std::max({0.0, e1z, e2z}) + margin);
}

}  // namespace

TriTest::TriTest(Vec3 a, Vec3 b, Vec3 c)
    : x0(a.x),
      z0(a.z),
      e1x(b.x - a.x),
      e1z(b.z - a.z),
      e2x(c.x - a.x),
      e2z(c.z - a.z),
      inv_det(ee::kOne / (e1x * e2z - e2x * e1z)),
      y0(a.y),
      dy1(b.y - a.y),
      dy2(c.y - a.y) {
    level = ee::is_zero(dy1) && ee::is_zero(dy2) && ee::keeps_zero_sums(y0);
    limit = area_limit(*this) * kLimitSlack;
    keep_box(*this);
}

std::optional<TriTest::Hit> TriTest::hit(ee::F x, ee::F z) const {
    const ee::F dx = x - x0;
    const ee::F dz = z - z0;
    const ee::F u = (dx * e2z - e2x * dz) * inv_det;
    if (u <= ee::kZero) {
        return std::nullopt;
    }
    const ee::F v = (e1x * dz - dx * e1z) * inv_det;
    if (v <= ee::kZero || u + v >= ee::kOne) {
        return std::nullopt;
    }
    return Hit{u, v, level ? y0 : (dy1 * u + dy2 * v) + y0};
}

bool TriTest::small() const {
    return std::ranges::all_of(std::initializer_list<ee::F>{x0, z0, e1x, e1z, e2x, e2z}, is_small);
}

unsigned maybe_inside(const TriTest& t, const float (&xs)[4], const float (&zs)[4], unsigned mask) {
    const float x0 = host(t.x0), z0 = host(t.z0);
    const float e1x = host(t.e1x), e1z = host(t.e1z);
    const float e2x = host(t.e2x), e2z = host(t.e2z);
    // The sign of the determinant, and the magnitudes of the first corner and of the edges.
    const float sign = ee::sign_bit(t.inv_det) ? -1.0f : 1.0f;
    const float size_x0 = std::fabs(x0), size_z0 = std::fabs(z0);
    const float size_e1x = std::fabs(e1x), size_e1z = std::fabs(e1z);
    const float size_e2x = std::fabs(e2x), size_e2z = std::fabs(e2z);
    const float limit = t.limit;

    // Without branches, so that the four points go through one vector register.
    unsigned dropped[4];
    for (int i = 0; i < 4; ++i) {
        const float size_x = std::max(std::fabs(xs[i]), size_x0);
        const float size_z = std::max(std::fabs(zs[i]), size_z0);
        const float u = ((xs[i] - x0) * e2z - (zs[i] - z0) * e2x) * sign;
        const float v = ((zs[i] - z0) * e1x - (xs[i] - x0) * e1z) * sign;
        const float u_margin =
            (size_x * size_e2z + size_z * size_e2x) * kRelativeMargin + kAbsoluteMargin;
        const float v_margin =
            (size_x * size_e1z + size_z * size_e1x) * kRelativeMargin + kAbsoluteMargin;
        const bool beyond =
            (u > u_margin) & (v > v_margin) & ((u - u_margin) + (v - v_margin) >= limit);
        dropped[i] = (u < -u_margin) | (v < -v_margin) | beyond;
    }
    return mask & ~(dropped[0] | dropped[1] << 1 | dropped[2] << 2 | dropped[3] << 3);
}

}  // namespace trov::sim::exact
