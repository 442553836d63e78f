#pragma once

#include <cstdint>

#include "course/road.h"

namespace trov::sample {

/// Records that the road block only carries for the race scene.
struct RoadTable {
    std::uint32_t count = 0;
    Bytes records;
};

/// A "ZVRW" block. It takes a triangle's two words, not their halves, and a grid's groups, not
/// its `cell_refs`; the derived members of the road are not read.
Bytes write_road(const course::Road& road, const RoadTable& pylons = {},
                 const RoadTable& lamps = {});

}  // namespace trov::sample
