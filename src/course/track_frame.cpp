/*
 * Converts between world x and z and a distance along, and offset across, a closed polyline. The
 * constructor stores each point's distance from the start and the full perimeter, which both
 * conversions rely on. `project` searches every edge for the nearest point, while `at` looks up
 * the edge by distance. Heights play no part.
 */
#include "course/track_frame.h"

#include <algorithm>
#include <cmath>

namespace trov::course {

TrackFrame::TrackFrame(const Road& road) : points(road.centre_line()) {
    // The last point is joined to the first, so `length` ends as the whole perimeter while
    // `distances` stops at the last point.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec3& next = points[(i + 1) % points.size()];
        distances.push_back(length);
        length += std::hypot(next.x - points[i].x, next.z - points[i].z);
    }
}

void TrackFrame::project(float x, float z, float& distance, float& lateral) const {
    distance = 0;
    lateral = 0;
    float best = 1e30f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec3& from = points[i];
        const Vec3& to = points[(i + 1) % points.size()];
        const float dx = to.x - from.x;
        const float dz = to.z - from.z;
        const float span_sq = std::fma(dx, dx, dz * dz);
        // Repeated points give an edge without direction, which would divide by zero below.
        if (span_sq < 1e-9f) {
            continue;
        }
        const float along = std::fma(x - from.x, dx, (z - from.z) * dz) / span_sq;
        const float t = std::clamp(along, 0.0f, 1.0f);
        const float ex = x - std::fma(dx, t, from.x);
        const float ez = z - std::fma(dz, t, from.z);
        const float off_sq = std::fma(ex, ex, ez * ez);
        // The strict comparison keeps the earlier edge on a tie. If no edge is usable, both
        // results stay 0.
        if (off_sq < best) {
            best = off_sq;
            distance = std::fma(t, std::sqrt(span_sq), distances[i]);
            // The cross product picks the side. On an edge from (0, 0) to (10, 0), the point (4,
            // 3) gives distance 4 and lateral -3, which `at` turns back into (4, 3).
            lateral = std::fma(dx, ez, -(ex * dz)) >= 0 ? -std::sqrt(off_sq) : std::sqrt(off_sq);
        }
    }
}

Vec3 TrackFrame::at(float distance, float lateral) const {
    if (points.size() < 2 || length <= 0) {
        return {};
    }
    float s = std::fmod(distance, length);
    // `fmod` keeps the sign of its input: on a 100 m loop, -30 stays -30 and becomes 70 here.
    if (s < 0) {
        s += length;
    }
    // Finds the last point at or before `s`. With distances 0, 40 and 70 on a 100 m loop, 85
    // selects index 2, and `t` is 0.5 on the way back to the first point.
    const std::size_t above = std::ranges::upper_bound(distances, s) - distances.begin();
    const std::size_t i = std::max<std::size_t>(above, 1) - 1;
    const bool last = i + 1 == points.size();
    const float span = (last ? length : distances[i + 1]) - distances[i];
    const Vec3& from = points[i];
    const Vec3& to = points[last ? 0 : i + 1];
    const float dx = to.x - from.x;
    const float dz = to.z - from.z;
    const float chord = std::max(std::hypot(dx, dz), 1e-6f);
    const float t = span > 0 ? (s - distances[i]) / span : 0;
    return {std::fma(dz / chord, lateral, std::fma(dx, t, from.x)), 0,
            std::fma(-dx / chord, lateral, std::fma(dz, t, from.z))};
}

}  // namespace trov::course
