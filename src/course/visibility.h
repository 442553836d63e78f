#pragma once

#include <cstdint>
#include <vector>

#include "core/bytes/bytes.h"

namespace trov::course {

/// Which scenery groups can be seen from where: a coarse grid whose cells list sample points,
/// each naming a set of groups. An empty one stands for a course without the information.
struct Visibility {
    struct Point {
        float x = 0, y = 0, z = 0;
        std::uint32_t set = 0;
    };

    std::uint32_t nx = 0, nz = 0;
    float origin_x = 0, origin_z = 0;
    float scale_x = 0, scale_z = 0;                 ///< The reciprocals of the grid's extent.
    std::vector<std::vector<std::uint32_t>> cells;  ///< Indices into `points`.
    std::vector<Point> points;
    std::vector<std::vector<std::uint16_t>> sets;

    /// Reads a "Vls0" block. Never throws: a damaged block gives an empty result.
    static Visibility parse(ByteSpan bytes);

    /// The set of the nearest sample point in the position's cell, or null when there is none.
    const std::vector<std::uint16_t>* visible(float x, float y, float z) const;
};

}  // namespace trov::course
