#pragma once

#include "core/maths/vec.h"

namespace trov::track {

/// Where a position lies along the course.
struct Location {
    float distance = 0;
    float lateral = 0;  ///< Positive to the driver's left.
    Vec3 point;         ///< On the centre line.
    Vec3 direction;     ///< Of travel; level, of unit length.
};

}  // namespace trov::track
