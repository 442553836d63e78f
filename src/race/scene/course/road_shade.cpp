/*
 * Finds the road triangle under a spot and blends the light stored at its corners. Candidates come
 * from one grid cell when the grid is wanted and usable, and otherwise from the segments that
 * cover the spot. Both ways feed one search, which keeps the highest hit within the height limit.
 * Without a hit the result is the default, fully lit with `found` false.
 */
#include "race/scene/course/road_shade.h"

#include <algorithm>
#include <span>

namespace trov::race {
namespace {

constexpr std::uint32_t kFullLight = 0xFFFF;

class ShadeSearch {
public:
    ShadeSearch(float x, float z, float max_y) : x_(x), z_(z), max_y_(max_y) {}

    void test(const course::RoadSegment& segment, const course::RoadTriangle& triangle) {
        const std::vector<Vec3>& v = segment.vertices;
        const auto [a, b, c] = std::array{triangle.a, triangle.b, triangle.c};
        if (std::max({a, b, c}) >= v.size()) {
            return;
        }
        const std::optional<Vec3> weights = course::corner_weights(v[a], v[b], v[c], x_, z_);
        if (!weights) {
            return;
        }
        const float height = dot(*weights, {v[a].y, v[b].y, v[c].y});
        // The negated comparison also rejects a NaN height. With a limit of 10, heights of 4, 12
        // and 7 in turn leave 7; on a tie the earlier triangle stays.
        if (!(height <= max_y_) || (best.found && height <= best_height_)) {
            return;
        }
        const auto channel = [&](int shift) {
            const auto level = [&](std::size_t vertex) {
                const bool stored = vertex < segment.shades.size();
                // A shade packs two 16-bit levels, the sun's in the low half and the light's in
                // the high half: 0x8000FFFF gives a sun of 1 and a light of about 0.5. A corner
                // without a stored shade counts as full.
                return static_cast<float>(stored ? segment.shades[vertex] >> shift & kFullLight
                                                 : kFullLight);
            };
            return dot(*weights, {level(a), level(b), level(c)}) / kFullLight;
        };
        const std::uint32_t first_entry = a < segment.shades.size() ? segment.shades[a] : 0;
        // The lamp is not blended. It is the low half of the first corner's shade read as signed,
        // so 0xFFFE becomes -2.
        best = {true, channel(0), channel(16), static_cast<std::int16_t>(first_entry)};
        best_height_ = height;
    }

    RoadShade best;

private:
    float x_;
    float z_;
    float max_y_;
    float best_height_ = 0;
};

std::span<const course::RoadGridRef> refs_at(const course::RoadGrid& grid, float x, float z) {
    // Counts the grid lines at or below `x`, which must be sorted. With lines at 0, 10 and 20, an
    // `x` of 10 gives column 2, while -1 gives 0 and 20 gives 3, both outside.
    const std::size_t column = std::ranges::upper_bound(grid.xs, x) - grid.xs.begin();
    const std::size_t row = std::ranges::upper_bound(grid.zs, z) - grid.zs.begin();
    if (column == 0 || column == grid.xs.size() || row == 0 || row == grid.zs.size()) {
        return {};
    }
    // Cells run row by row, one fewer per row than there are lines: with 3 lines in `xs`, row 2
    // and column 1 give cell 2.
    const std::size_t cell = (row - 1) * (grid.xs.size() - 1) + column - 1;
    if (cell + 1 >= grid.cell_refs.size()) {
        return {};
    }
    const std::size_t end = std::min<std::size_t>(grid.cell_refs[cell + 1], grid.refs.size());
    // Clamped to `end`, so that offsets out of order give an empty span instead of a negative
    // length.
    const std::size_t first = std::min<std::size_t>(grid.cell_refs[cell], end);
    return std::span(grid.refs).subspan(first, end - first);
}

}  // namespace

RoadShade road_shade(const course::Road& road, float x, float z, float max_y, bool use_grid) {
    ShadeSearch search(x, z, max_y);
    if (use_grid && road.road_grid.usable()) {
        for (const auto [segment, item] : refs_at(road.road_grid, x, z)) {
            if (segment < road.segments.size() && item < road.segments[segment].triangles.size()) {
                search.test(road.segments[segment], road.segments[segment].triangles[item]);
            }
        }
        // An empty cell is a final answer; the slow search is not tried after it.
        return search.best;
    }
    for (const course::RoadSegment& segment : road.segments) {
        if (segment.covers(x, z)) {
            for (const course::RoadTriangle& triangle : segment.triangles) {
                search.test(segment, triangle);
            }
        }
    }
    return search.best;
}

}  // namespace trov::race
