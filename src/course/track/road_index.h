#pragma once

#include <optional>
#include <vector>

#include "course/road.h"
#include "course/track/cell_grid.h"
#include "course/track/track_query.h"

namespace trov::track {

/// Finds the road under a point quickly. It uses the course's own grid when that lists every
/// triangle, and builds one otherwise.
class RoadIndex {
public:
    explicit RoadIndex(const course::Road& road);

    bool uses_game_grid() const { return uses_game_grid_; }
    sim::SurfaceHit probe(float x, float z, float top) const;
    /// The height of the nearest vertex within about 24 m, preferring those not above `top`.
    std::optional<float> nearest_vertex_height(float x, float z, float top) const;

private:
    struct Plane {
        float a = 0, b = 0, c = 0;
        float at(float x, float z) const { return a * x + b * z + c; }
    };

    /// Two barycentric coordinates and the height, as planes over (x, z).
    struct FlatTri {
        Plane u{0, 0, -1};
        Plane v{0, 0, -1};
        Plane height;
        Vec3 normal{0, 1, 0};
        std::uint32_t surface = 0;
        std::int32_t segment = 0;
        bool degenerate = true;
    };

    static FlatTri flatten(Vec3 a, Vec3 b, Vec3 c);
    bool adopt_game_grid(const course::Road& road);
    bool game_grid_lists(std::uint32_t triangle, Vec3 a, Vec3 b, Vec3 c) const;
    int game_cell(float x, float z) const;
    CellGrid::Entries game_entries(float x, float z) const;
    int probe_index(float x, float z, float top, float& height) const;

    std::vector<FlatTri> triangles_;
    std::vector<Vec3> vertices_;
    CellGrid vertex_grid_;
    CellGrid built_grid_;

    bool uses_game_grid_ = false;
    std::vector<float> xs_, zs_;
    std::vector<std::int32_t> cell_refs_;
    std::vector<std::uint32_t> game_triangles_;
    float cells_per_metre_ = 0;  ///< 0 when the breakpoints are not evenly spaced.
};

}  // namespace trov::track
