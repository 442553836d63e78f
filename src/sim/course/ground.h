#pragma once

#include <cstdint>

#include "core/ee/float.h"
#include "sim/program/maths/vec3.h"

namespace trov::sim::exact {

/// One sample of the road under a point of the course frame (y up). The layout is that of the
/// ground records in the car image. Fields that a miss does not mention keep their last value.
struct Ground {
    ee::F x;
    ee::F h;  ///< In: the height to report when no road lies under the point.
    ee::F z;
    std::int32_t seg;  ///< In: the segment to search from, or -1. Out: the segment found.
    ee::F height;
    ee::F attr_a;  ///< The two light levels at the point, 0 to 1.
    ee::F attr_b;
    Vec3 normal;
    ee::F plane_d;
    std::uint16_t attr_a_raw;  ///< The light levels of the triangle's first corner, unscaled.
    std::uint16_t attr_b_raw;
    std::uint8_t miss;
    std::uint8_t material;
    std::uint8_t x32;  ///< Always 0 after a query.
    std::uint8_t flags;
};
static_assert(sizeof(Ground) == 52);

/// The surface class that picks a tyre's grip on this ground.
int surface_index(const Ground& ground);

}  // namespace trov::sim::exact
