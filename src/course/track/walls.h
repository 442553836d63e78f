#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "course/road.h"
#include "course/track/cell_grid.h"

namespace trov::track {

struct WallPoint {
    /// In `tag`: nothing collides with the edge that starts here.
    static constexpr std::uint16_t kOpen = 2;

    float x = 0, y = 0, z = 0;
    std::uint16_t tag = 0;
};

struct WallLine {
    std::vector<WallPoint> points;
    bool closed = false;
};

struct WallContact {
    bool hit = false;
    Vec3 point;
    Vec3 normal;
    float penetration = 0;
    std::int32_t wall = -1;
    std::int32_t edge = -1;
};

std::vector<WallLine> wall_lines(const course::Road& road);

/// The straight pieces of a course's walls, by cell.
class WallIndex {
public:
    explicit WallIndex(std::span<const WallLine> walls);

    /// Appends every contact of a sphere.
    void contacts(Vec3 centre, float radius, std::vector<WallContact>& out) const;

private:
    struct WallEdge {
        Vec2 from, to;  ///< (x, z)
        float y_low, y_high;
        Vec2 normal;  ///< Toward the road.
        bool skip;
        std::int32_t wall, edge;

        WallContact touch(Vec3 centre, float radius) const;
    };

    std::vector<WallEdge> edges_;
    CellGrid grid_;
};

}  // namespace trov::track
