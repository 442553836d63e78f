#pragma once

#include <optional>

#include "core/maths/vec.h"
#include "sim/program/maths/vec3.h"

namespace trov::sim::exact {

/// What a search for the highest road starts from.
constexpr ee::F kLowestHeight = ee::bits(0xFF7FFFFF);  // -3.4028235e38

inline Vec3 from_host(trov::Vec3 point) {
    return {ee::from_host(point.x), ee::from_host(point.y), ee::from_host(point.z)};
}

/// A road triangle, prepared for the test that the wheels and the collision share. Points on its
/// edges and corners are outside.
struct TriTest {
    struct Hit {
        ee::F u, v;  ///< The weights of the second and third corner.
        ee::F height;
    };

    ee::F x0, z0;
    ee::F e1x, e1z, e2x, e2z;
    ee::F inv_det;
    ee::F y0, dy1, dy2;
    /// No change of height toward either corner, and a first corner's height that the adder
    /// returns whole beside a zero: the height is then the first corner's wherever the point lies.
    bool level = false;
    float limit = 0;                 ///< The area bound of `maybe_inside`, with its slack.
    float sign = 1;                  ///< The sign of the determinant, for `maybe_inside`.
    float size_x0 = 0, size_z0 = 0;  ///< The first corner's magnitudes, for `maybe_inside`.
    float size_e1x = 0, size_e1z = 0, size_e2x = 0, size_e2z = 0;  ///< The edges' magnitudes.

    TriTest(Vec3 a, Vec3 b, Vec3 c);

    std::optional<Hit> hit(ee::F x, ee::F z) const;
    /// Whether `maybe_inside` may be used on it.
    bool small() const;
};

/// Whether `maybe_inside` may be used on a coordinate: its products must not overflow.
constexpr bool is_small(ee::F value) {
    return ee::exponent_of(value.bits) < 187;
}

/// A quick test of four points in host floats. It clears the bits of `mask` whose points cannot be
/// inside, with margins wide enough never to drop one that `TriTest::hit` accepts.
unsigned maybe_inside(const TriTest& triangle, const float (&xs)[4], const float (&zs)[4],
                      unsigned mask);

}  // namespace trov::sim::exact
