#pragma once

#include "course/road.h"

namespace trov::race {

/// The light that is painted into the road's vertices, at one spot.
struct RoadShade {
    bool found = false;
    float sun = 1;          ///< 0 in full shade.
    float light = 1;        ///< Overall brightness.
    std::int16_t lamp = 0;  ///< On a course lit by its lamps, what `sun` holds instead.
};

/// Of the highest road at (x, z) that is not above `max_y`. Without the road's grid it is slow.
RoadShade road_shade(const course::Road& road, float x, float z, float max_y, bool use_grid);

}  // namespace trov::race
