#pragma once

#include <optional>
#include <span>
#include <vector>

#include "course/road.h"
#include "course/track/location.h"

namespace trov::track {

class RoadIndex;

/// The closed line along the middle of the drivable road, with a point at each checkpoint.
class CentreLine {
public:
    /// `checkpoints` are sorted by distance.
    CentreLine(std::span<const course::Checkpoint> checkpoints, float lap_length,
               const RoadIndex& road);

    Location locate(Vec3 position, float hint, float window) const;
    Vec3 point_at(float distance, float lateral) const;

private:
    struct Point {
        Vec3 position;
        float distance = 0;
        Vec3 direction;
        float half_width = 0;
    };

    /// The part of the lap that a search keeps to; none for the whole of it.
    struct Window {
        float centre;
        float reach;
    };

    struct Match {
        Location location;
        float score = INFINITY;
    };

    void fill_missing_directions();
    float wrap(float distance) const;
    /// Where the stretch from point `i` ends; after the last point, the first one a lap later.
    Point stretch_end(std::size_t i) const;
    bool outside(const Point& from, const Point& to, const std::optional<Window>& window) const;
    Match between_gates(Vec3 position, const std::optional<Window>& window) const;
    Match nearest(Vec3 position, const std::optional<Window>& window) const;

    std::vector<Point> points_;
    float length_;
};

}  // namespace trov::track
