#pragma once

#include "core/maths/quat.h"
#include "core/maths/vec.h"

namespace trov::race {

/// Where a car stands on a course, in the axes of `sim::VehicleState`.
struct TrackPose {
    Vec3 position;
    Quat orientation;

    bool operator==(const TrackPose&) const = default;
};

}  // namespace trov::race
