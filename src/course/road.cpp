/*
 * Answers questions about a parsed road: the height at a point, surface classes, wall runs and the
 * line down its middle. Height lookups reject segments by their bounds first, then weigh the
 * corners of each remaining triangle, so the bounds must have been measured from the current
 * vertices. The centre line builds on both the checkpoint order and the height lookup.
 */
#include "course/road.h"

#include <algorithm>
#include <cmath>

namespace trov::course {
namespace {

constexpr float kFlatDeterminant = 1e-12f;
// Slightly below zero, so that rounding does not open a gap between two triangles along their
// shared edge.
constexpr float kEdgeTolerance = -1e-5f;

std::optional<float> triangle_height(const Vec3& a, const Vec3& b, const Vec3& c, float x,
                                     float z) {
    const std::optional<Vec3> w = corner_weights(a, b, c, x, z);
    if (!w) {
        return std::nullopt;
    }
    return std::fma(w->z, c.y, std::fma(w->x, a.y, w->y * b.y));
}

}  // namespace

// Barycentric weights in x and z, with y ignored. The determinant is twice the signed area, and
// dividing by it makes either winding work. With corners (0, 0), (4, 0) and (0, 4), the point (1,
// 1) gives a determinant of 16 and weights 0.5, 0.25 and 0.25.
std::optional<Vec3> corner_weights(const Vec3& a, const Vec3& b, const Vec3& c, float x, float z) {
    const float det = std::fma(b.z - c.z, a.x - c.x, (c.x - b.x) * (a.z - c.z));
    // A triangle that is vertical or has no area would otherwise divide by almost zero.
    if (std::fabs(det) < kFlatDeterminant) {
        return std::nullopt;
    }
    const float wa = std::fma(b.z - c.z, x - c.x, (z - c.z) * (c.x - b.x)) / det;
    const float wb = std::fma(c.z - a.z, x - c.x, (z - c.z) * (a.x - c.x)) / det;
    const float wc = (1 - wa) - wb;
    if (wa < kEdgeTolerance || wb < kEdgeTolerance || wc < kEdgeTolerance) {
        return std::nullopt;
    }
    return Vec3{wa, wb, wc};
}

bool RoadSegment::covers(float x, float z) const {
    return x >= bounds_min.x && x <= bounds_max.x && z >= bounds_min.z && z <= bounds_max.z;
}

std::uint8_t surface_class(std::uint8_t material, std::uint8_t flags) {
    if (!(flags & road_flag::second_surface)) {
        return material;
    }
    switch (material) {
    case 0:
    case 7:
        return 12;
    case 1:
        return 13;
    case 9:
        return 14;
    default:
        return material;
    }
}

// Word 0x0201 is material 1 with the second-surface bit, hence class 13. Material 200 without that
// bit is held at 15.
int surface_class_of_word(std::uint32_t surface_word) {
    const auto material = static_cast<std::uint8_t>(surface_word & 0xFF);
    const auto flags = static_cast<std::uint8_t>((surface_word >> 8) & 0xFF);
    return std::min<int>(surface_class(material, flags), 15);
}

// `first` must be a valid index; the result is then at least 1, so a caller stepping by it moves
// on. With 6 points left, a mark of 3 gives 3, while 0 or 9 gives 6.
std::size_t wall_run_length(std::span<const WallPoint> points, std::size_t first) {
    const std::size_t marked = points[first].info & 0xFFFF;
    const std::size_t left = points.size() - first;
    return marked != 0 && marked <= left ? marked : left;
}

void RoadSegment::measure() {
    // Starting from a real vertex keeps the origin out of the box when the segment lies far from
    // it.
    bounds_min = bounds_max = vertices.empty() ? Vec3{} : vertices.front();
    for (const Vec3& v : vertices) {
        bounds_min = min_each(bounds_min, v);
        bounds_max = max_each(bounds_max, v);
    }
}

std::size_t Road::triangle_count() const {
    std::size_t count = 0;
    for (const RoadSegment& segment : segments) {
        count += segment.triangles.size();
    }
    return count;
}

// Segments of 3, 5 and 2 triangles give 0, 3 and 8. Adding a triangle's index within its segment
// gives its index in the whole road.
std::vector<std::uint32_t> Road::first_triangles() const {
    std::vector<std::uint32_t> first;
    std::size_t count = 0;
    for (const RoadSegment& segment : segments) {
        first.push_back(static_cast<std::uint32_t>(count));
        count += segment.triangles.size();
    }
    return first;
}

std::vector<float> Road::timing_marks(std::uint16_t flag) const {
    std::vector<float> distances;
    for (const RoadMarker& marker : markers) {
        if (marker.kind == RoadMarker::kTiming && marker.flag == flag) {
            distances.push_back(marker.distance);
        }
    }
    return distances;
}

// Where roads at heights 2 and 9 cross, a ceiling of 5 picks 2 and the default picks 9. At equal
// heights the first triangle found stays. `flag_word` is left untouched when nothing is found.
std::optional<float> Road::height_at(float x, float z, float ceiling,
                                     std::uint32_t* flag_word) const {
    std::optional<float> best;
    for (const RoadSegment& segment : segments) {
        if (!segment.covers(x, z)) {
            continue;
        }
        const std::vector<Vec3>& v = segment.vertices;
        for (const RoadTriangle& t : segment.triangles) {
            const std::optional<float> height = triangle_height(v[t.a], v[t.b], v[t.c], x, z);
            if (!height || *height > ceiling || (best && !(*height > *best))) {
                continue;
            }
            best = height;
            if (flag_word) {
                *flag_word = t.flag_word;
            }
        }
    }
    return best;
}

std::vector<Checkpoint> Road::sorted_checkpoints() const {
    std::vector<Checkpoint> sorted = checkpoints;
    // A damaged distance sorts last, which keeps the order strict.
    std::ranges::stable_sort(sorted, {}, [](const Checkpoint& checkpoint) {
        return std::isnan(checkpoint.distance) ? INFINITY : checkpoint.distance;
    });
    return sorted;
}

std::vector<Vec3> Road::centre_line() const {
    std::vector<Vec3> line;
    for (const Checkpoint& checkpoint : sorted_checkpoints()) {
        const float x = (checkpoint.x0 + checkpoint.x1) * 0.5f;
        const float z = (checkpoint.z0 + checkpoint.z1) * 0.5f;
        // A middle with no road under it still gets a point, at height 0, so the line has one
        // point for each checkpoint.
        line.push_back({x, height_at(x, z).value_or(0.0f), z});
    }
    return line;
}

}  // namespace trov::course
