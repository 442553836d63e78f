/*
 * Answers what road surface lies under a point, and at what height. Triangles of all segments are
 * flattened into one array, with their edge weights and height stored as planes over the ground,
 * so a probe needs no vertices. Candidates come from the road's own grid if it passes a check
 * against the triangles, and otherwise from a grid built here. Both sources hold indices into that
 * one array, so its order must not change after construction. A separate grid of vertices gives a
 * nearby height without needing a triangle under the point.
 */
#include "course/track/road_index.h"

#include <algorithm>
#include <cmath>

#include "core/maths/numeric.h"

namespace trov::track {
namespace {

constexpr float kFlatDeterminant = 1e-9f;
// Weights just below zero are accepted, so that rounding does not open a gap along an edge shared
// by two triangles.
constexpr float kEdgeTolerance = -0.0001f;
constexpr float kSpacingTolerance = 0.001f;
constexpr float kVertexReach = 24;
constexpr float kAbovePenalty = 1e6f;

bool evenly_spaced(const std::vector<float>& values, float step) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The negated comparison also rejects NaN breakpoints.
        if (!(std::fabs((values[i] - values[0]) - i * step) < kSpacingTolerance)) {
            return false;
        }
    }
    return true;
}

// Gives -1 before the first breakpoint or for NaN. Past the last one the result is too large,
// which the caller must check. With breakpoints 0, 10, 25, a value of 12 gives cell 1 and 25 gives
// 2, one beyond the two cells.
int cell_along(const std::vector<float>& breakpoints, float cells_per_metre, float value) {
    if (!(value >= breakpoints.front())) {
        return -1;
    }
    if (cells_per_metre > 0) {
        return saturate_cast((value - breakpoints.front()) * cells_per_metre);
    }
    return static_cast<int>(std::ranges::upper_bound(breakpoints, value) - breakpoints.begin()) - 1;
}

}  // namespace

RoadIndex::RoadIndex(const course::Road& road) {
    std::vector<Box> vertex_boxes;
    std::vector<Box> triangle_boxes;
    for (std::size_t s = 0; s < road.segments.size(); ++s) {
        const std::vector<Vec3>& v = road.segments[s].vertices;
        for (const Vec3& vertex : v) {
            vertices_.push_back(vertex);
            vertex_boxes.push_back(Box::around(vertex.x, vertex.z));
        }
        for (const course::RoadTriangle& t : road.segments[s].triangles) {
            FlatTri& flat = triangles_.emplace_back(flatten(v[t.a], v[t.b], v[t.c]));
            // The low byte holds the surface and the next byte the flags: surface 7 with flags 2
            // packs to 519.
            flat.surface = (t.surface & 0xFF) | (t.flags & 0xFF) << 8;
            flat.segment = static_cast<std::int32_t>(s);
            const Vec3 low = min_each(v[t.a], min_each(v[t.b], v[t.c]));
            const Vec3 high = max_each(v[t.a], max_each(v[t.b], v[t.c]));
            // Boxes are added in step with the triangles, so an item number in the built grid is
            // also a triangle index.
            triangle_boxes.push_back({low.x, low.z, high.x, high.z});
        }
    }
    // Must follow the loop above, since the check reads the finished triangles.
    uses_game_grid_ = adopt_game_grid(road);
    if (!uses_game_grid_) {
        built_grid_ = CellGrid(triangle_boxes);
    }
    vertex_grid_ = CellGrid(vertex_boxes);
}

RoadIndex::FlatTri RoadIndex::flatten(Vec3 a, Vec3 b, Vec3 c) {
    FlatTri flat;
    const Vec3 normal = cross(b - a, c - a);
    if (dot(normal, normal) > 0) {
        // Normals are turned to point upwards, whichever way the triangle is wound.
        flat.normal = normalize(normal.y >= 0 ? normal : -normal);
    }
    // Twice the signed area seen from above. It is near zero for a vertical or collapsed triangle,
    // which has no single height over the ground and so gets no planes.
    const float det = (c.x - b.x) * (a.z - c.z) + (a.x - c.x) * (b.z - c.z);
    if (std::fabs(det) < kFlatDeterminant) {
        return flat;
    }
    const auto through_c = [&](float per_x, float per_z) {
        // The constant makes the plane zero at `c`. The weight `u` is then 1 at `a` and 0 at `b`
        // and `c`, and `v` is 1 at `b` and 0 at the other two.
        return Plane{per_x, per_z, -(per_x * c.x) - per_z * c.z};
    };
    flat.u = through_c((b.z - c.z) / det, (c.x - b.x) / det);
    flat.v = through_c((c.z - a.z) / det, (a.x - c.x) / det);
    const float rise_a = a.y - c.y;
    const float rise_b = b.y - c.y;
    // The height is that of `c` plus each weight times its corner's rise above `c`, folded into a
    // single plane.
    flat.height = {flat.v.a * rise_b + flat.u.a * rise_a, flat.v.b * rise_b + flat.u.b * rise_a,
                   (c.y + flat.u.c * rise_a) + flat.v.c * rise_b};
    flat.degenerate = false;
    return flat;
}

bool RoadIndex::adopt_game_grid(const course::Road& road) {
    const course::RoadGrid& grid = road.road_grid;
    if (!grid.usable() ||
        (grid.xs.size() - 1) * (grid.zs.size() - 1) + 1 != grid.cell_refs.size()) {
        return false;
    }
    xs_ = grid.xs;
    zs_ = grid.zs;
    cell_refs_ = grid.cell_refs;
    const std::vector<std::uint32_t> first = road.first_triangles();
    for (const course::RoadGridRef& ref : grid.refs) {
        // References count triangles within a segment, so the segment's first index is added to
        // reach the flattened array.
        game_triangles_.push_back(first[ref.segment] + ref.item);
    }
    const float step = xs_[1] - xs_[0];
    if (step > 0 && evenly_spaced(xs_, step) && evenly_spaced(zs_, step)) {
        // Even spacing allows a cell to be found by multiplication instead of a binary search.
        cells_per_metre_ = 1 / step;
    }

    std::uint32_t index = 0;
    for (const course::RoadSegment& segment : road.segments) {
        const std::vector<Vec3>& v = segment.vertices;
        for (const course::RoadTriangle& t : segment.triangles) {
            // One triangle that is not listed where expected rejects the whole grid. Degenerate
            // ones are skipped.
            if (!triangles_[index].degenerate && !game_grid_lists(index, v[t.a], v[t.b], v[t.c])) {
                return false;
            }
            ++index;
        }
    }
    return true;
}

/// Looks for the triangle at its centre and just inside each corner.
bool RoadIndex::game_grid_lists(std::uint32_t triangle, Vec3 a, Vec3 b, Vec3 c) const {
    constexpr float kInset = 0.02f;
    const Vec3 centre = (a + b + c) / 3;
    const auto listed = [&](Vec3 point) {
        const CellGrid::Entries entries = game_entries(point.x, point.z);
        return std::ranges::find(entries, triangle) != entries.end();
    };
    // Corners are moved 2% towards the centre, because a corner exactly on a cell boundary can be
    // assigned to a neighbour the triangle does not enter.
    return listed(centre) && listed(mix(a, centre, kInset)) && listed(mix(b, centre, kInset)) &&
           listed(mix(c, centre, kInset));
}

int RoadIndex::game_cell(float x, float z) const {
    const int columns = static_cast<int>(xs_.size()) - 1;
    const int rows = static_cast<int>(zs_.size()) - 1;
    const int column = cell_along(xs_, cells_per_metre_, x);
    const int row = cell_along(zs_, cells_per_metre_, z);
    // Cells are numbered row by row: with 3 columns, column 1 of row 2 is cell 7.
    return column >= 0 && column < columns && row >= 0 && row < rows ? column + row * columns : -1;
}

CellGrid::Entries RoadIndex::game_entries(float x, float z) const {
    const int cell = game_cell(x, z);
    if (cell < 0) {
        return {};
    }
    return CellGrid::Entries(game_triangles_)
        .subspan(cell_refs_[cell], cell_refs_[cell + 1] - cell_refs_[cell]);
}

int RoadIndex::probe_index(float x, float z, float top, float& height) const {
    int best = -1;
    height = -INFINITY;
    for (const std::uint32_t index : uses_game_grid_ ? game_entries(x, z) : built_grid_.at(x, z)) {
        const FlatTri& triangle = triangles_[index];
        const float u = triangle.u.at(x, z);
        const float v = triangle.v.at(x, z);
        if (u < kEdgeTolerance || v < kEdgeTolerance || 1 - u - v < kEdgeTolerance) {
            continue;
        }
        const float here = triangle.height.at(x, z);
        // Keeps the highest surface that is not above `top`, which is how callers choose between
        // stacked roads; an infinite `top` gives the uppermost. With no match, `height` stays at
        // minus infinity.
        if (here <= top && here > height) {
            height = here;
            best = static_cast<int>(index);
        }
    }
    return best;
}

sim::SurfaceHit RoadIndex::probe(float x, float z, float top) const {
    float height = 0;
    const int index = probe_index(x, z, top, height);
    if (index < 0) {
        return {};
    }
    const FlatTri& triangle = triangles_[index];
    return {true, height, triangle.normal, triangle.surface, triangle.segment};
}

std::optional<float> RoadIndex::nearest_vertex_height(float x, float z, float top) const {
    std::optional<float> height;
    float best = INFINITY;
    vertex_grid_.for_each_in(Box::around(x, z, kVertexReach), [&](std::uint32_t index) {
        const Vec3& vertex = vertices_[index];
        const Vec2 offset{vertex.x - x, vertex.z - z};
        // Within 24 m on each axis the squared distance is at most 1152, so the penalty makes a
        // vertex above `top` lose to one at or below it. A higher vertex is still returned when
        // there is no other.
        const float score = dot(offset, offset) + (vertex.y > top ? kAbovePenalty : 0);
        if (score < best) {
            best = score;
            height = vertex.y;
        }
    });
    return height;
}

}  // namespace trov::track
