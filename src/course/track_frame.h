#pragma once

#include <vector>

#include "course/road.h"

namespace trov::course {

/// Coordinates along and across the closed polyline through a road's checkpoints.
struct TrackFrame {
    std::vector<Vec3> points;
    std::vector<float> distances;  ///< From the first point, along the polyline.
    float length = 0;

    explicit TrackFrame(const Road& road);

    void project(float x, float z, float& distance, float& lateral) const;
    /// The inverse of `project`, at height 0.
    Vec3 at(float distance, float lateral) const;
};

}  // namespace trov::course
