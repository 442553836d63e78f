#pragma once

#include <limits>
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
///
/// One line of the cache: a search that comes to the road with the caches emptied reads each
/// triangle it tests from one line. `maybe_inside` makes the magnitudes and the sign it needs from
/// the corner and edges rather than keeping them.
struct alignas(64) TriTest {
    struct Hit {
        ee::F u, v;  ///< The weights of the second and third corner.
        ee::F height;
    };

    /// The box, in host floats, outside which `hit` accepts no point (`box_meets`); the whole
    /// plane for a triangle too thin, too small or too large for its bound.
    float box_low_x = -std::numeric_limits<float>::infinity();
    float box_high_x = std::numeric_limits<float>::infinity();
    float box_low_z = -std::numeric_limits<float>::infinity();
    float box_high_z = std::numeric_limits<float>::infinity();
    ee::F x0, z0;
    ee::F e1x, e1z, e2x, e2z;
    ee::F inv_det;
    ee::F y0, dy1, dy2;
    float limit = 0;  ///< The area bound of `maybe_inside`, with its slack.
    /// No change of height toward either corner, and a first corner's height that the adder
    /// returns whole beside a zero: the height is then the first corner's wherever the point lies.
    bool level = false;

    TriTest(Vec3 a, Vec3 b, Vec3 c);

    std::optional<Hit> hit(ee::F x, ee::F z) const;
    /// Whether `maybe_inside` may be used on it.
    bool small() const;
};

/// Whether `maybe_inside` may be used on a coordinate: its products must not overflow.
constexpr bool is_small(ee::F value) {
    return ee::exponent_of(value.bits) < 187;
}

/// The box around some points, in host floats.
struct PointBox {
    float low_x, high_x, low_z, high_z;
};

/// Whether a box of points meets the triangle's: where it does not, `hit` accepts none of them.
inline bool box_meets(const TriTest& t, const PointBox& points) {
    return points.low_x <= t.box_high_x && points.high_x >= t.box_low_x &&
           points.low_z <= t.box_high_z && points.high_z >= t.box_low_z;
}

/// A quick test of four points in host floats. It clears the bits of `mask` whose points cannot be
/// inside, with margins wide enough never to drop one that `TriTest::hit` accepts.
unsigned maybe_inside(const TriTest& triangle, const float (&xs)[4], const float (&zs)[4],
                      unsigned mask);

}  // namespace trov::sim::exact
