/*
 * Turns a course layout into a Road: ground triangles in segments, checkpoint lines, walls, start
 * places, markers and two lookup grids. build_road fills one Road step by step, and later steps
 * read what earlier ones wrote: GridBuilder takes its extent from the segments' bounds, and the
 * markers are spaced by the road's length. Walls and triangles both go through GridBuilder, which
 * gathers references by cell and flattens them into shared arrays at the end. A road needs at
 * least one segment before a grid can be made.
 */
#include "sample/course/road_builder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace trov::sample {
namespace {

// A target, since the lap is cut into a whole number of segments: 1,000 m gives 1000 / 42 = 23.8,
// so 24 segments of about 41.7 m.
constexpr double kSegmentLength = 42;
constexpr int kLinksEachWay = 2;
constexpr float kRoadCellSize = 4;
constexpr double kLongLap = 4000;  // Coarser cells keep the cell table small.
constexpr float kWallCellSize = 16;
// Widens the box and the edge test alike, so that a triangle lying on a cell border is listed on
// both sides in spite of float rounding.
constexpr float kCellMargin = 0.01f;
constexpr std::uint32_t kFullLight = 0xFFFFFFFF;
constexpr int kSectors = 3;
constexpr int kLoggerSections = 4;

Vec2 on_plane(Vec3 point) {
    return {point.x, point.z};
}

/// Collects references by cell, over the whole of a road.
class GridBuilder {
public:
    GridBuilder(const course::Road& road, float cell_size) : cell_size_(cell_size) {
        Vec3 low = road.segments.front().bounds_min;
        Vec3 high = low;
        for (const course::RoadSegment& segment : road.segments) {
            low = min_each(low, segment.bounds_min);
            high = max_each(high, segment.bounds_max);
        }
        grid_.xs = breakpoints(low.x, high.x);
        grid_.zs = breakpoints(low.z, high.z);
        cells_.resize((grid_.xs.size() - 1) * (grid_.zs.size() - 1));
    }

    void add_point(Vec3 point, course::RoadGridRef ref) {
        cell(index(grid_.xs, point.x), index(grid_.zs, point.z)).push_back(ref);
    }

    void add_triangle(Vec3 a, Vec3 b, Vec3 c, course::RoadGridRef ref) {
        const Vec3 margin{kCellMargin, 0, kCellMargin};
        const Vec3 low = min_each(a, min_each(b, c)) - margin;
        const Vec3 high = max_each(a, max_each(b, c)) + margin;
        for (int iz = index(grid_.zs, low.z); iz <= index(grid_.zs, high.z); ++iz) {
            for (int ix = index(grid_.xs, low.x); ix <= index(grid_.xs, high.x); ++ix) {
                // The box alone would also list a slanting triangle in corner cells that it does
                // not enter.
                if (touches({on_plane(a), on_plane(b), on_plane(c)}, ix, iz)) {
                    cell(ix, iz).push_back(ref);
                }
            }
        }
    }

    // Makes a group for each run of references to the same segment: segments 2, 2, 5 in the first
    // cell give groups {2, 0, 2} and {5, 2, 3}. Only neighbours are compared, so a segment that
    // comes back later in a cell gets a second group. The grid is moved out, so call this once,
    // last.
    course::RoadGrid finish() {
        for (const std::vector<course::RoadGridRef>& refs : cells_) {
            close_cell();
            for (std::size_t i = 0; i < refs.size(); ++i) {
                const auto at = static_cast<std::int32_t>(grid_.refs.size());
                if (i == 0 || refs[i].segment != refs[i - 1].segment) {
                    grid_.groups.push_back({refs[i].segment, at, at});
                }
                grid_.refs.push_back(refs[i]);
                ++grid_.groups.back().end;
            }
        }
        // The extra entry lets the last cell's range end like the others: cell n runs from entry n
        // to entry n + 1.
        close_cell();
        return std::move(grid_);
    }

private:
    // Leaves a spare cell below the low end and at least a cell's width past the high end, so that
    // a widened box still falls on cells. With 4 m cells, 5 to 9 gives 0, 4, 8, 12, 16.
    std::vector<float> breakpoints(float low, float high) const {
        std::vector<float> values{(std::floor(low / cell_size_) - 1) * cell_size_};
        while (values.back() < high + cell_size_) {
            values.push_back(values.back() + cell_size_);
        }
        return values;
    }

    // Checks no range: the value must lie within the axis's breakpoints.
    int index(const std::vector<float>& axis, float value) const {
        return static_cast<int>((value - axis.front()) / cell_size_);
    }

    std::vector<course::RoadGridRef>& cell(int ix, int iz) {
        return cells_[iz * (grid_.xs.size() - 1) + ix];
    }

    /// False when the cell lies wholly outside one of the triangle's edges.
    bool touches(const std::array<Vec2, 3>& corners, int ix, int iz) const {
        const float half = cell_size_ / 2;
        const Vec2 centre{grid_.xs[ix] + half, grid_.zs[iz] + half};
        for (std::size_t i = 0; i < 3; ++i) {
            const Vec2 edge = corners[(i + 1) % 3] - corners[i];
            // The third corner tells which side is inside, so either winding works.
            const float inward = cross(edge, corners[(i + 2) % 3] - corners[i]) < 0 ? -1 : 1;
            // The farthest that a corner of the widened cell reaches across the edge, on the scale
            // of the cross product. For a half of 2 and an edge (3, 4) it is about 2 * 7 = 14, so
            // a centre below -14 has its whole cell outside.
            const float extent = (half + kCellMargin) * (std::abs(edge.x) + std::abs(edge.y));
            if (inward * cross(edge, centre - corners[i]) < -extent) {
                return false;
            }
        }
        return true;
    }

    void close_cell() {
        grid_.cell_refs.push_back(static_cast<std::int32_t>(grid_.refs.size()));
        grid_.cell_groups.push_back(static_cast<std::int32_t>(grid_.groups.size()));
    }

    float cell_size_;
    course::RoadGrid grid_;
    std::vector<std::vector<course::RoadGridRef>> cells_;
};

int segment_count(const CourseLayout& layout) {
    return static_cast<int>(std::lround(layout.length() / kSegmentLength));
}

// Scales by the lap because the real segment length differs from kSegmentLength. The distance must
// stay below the lap length: with 24 segments over 1,000 m, 500 gives 12, but 1,000 would give 24,
// one past the last.
std::uint16_t segment_at(const CourseLayout& layout, double distance) {
    return static_cast<std::uint16_t>(distance / layout.length() * segment_count(layout));
}

void add_vertex_row(course::RoadSegment& segment, const CourseLayout& layout, std::size_t row) {
    for (const double lateral : layout.columns()) {
        segment.vertices.push_back(layout.at(layout.rows()[row], lateral));
        segment.shades.push_back(kFullLight);
    }
}

void add_triangle(course::RoadSegment& segment, std::size_t a, std::size_t b, std::size_t c,
                  const GroundPatch& patch) {
    const auto material = static_cast<std::uint8_t>(patch.material);
    // The same material and flags fill both pairs. Vertex numbers are narrowed to 16 bits, which
    // limits a segment to 65,536 vertices.
    segment.triangles.push_back({static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b),
                                 static_cast<std::uint16_t>(c), material, patch.flags, material,
                                 patch.flags});
}

/// Adds the quads between a row and the next.
void add_strip(course::RoadSegment& segment, const CourseLayout& layout, std::size_t row) {
    const std::vector<double>& columns = layout.columns();
    // Only a segment's first strip adds its near row; a later one reuses the row on which the
    // strip before it ended. Strips must therefore reach a segment in unbroken row order.
    if (segment.vertices.empty()) {
        add_vertex_row(segment, layout, row);
    }
    const std::size_t far = segment.vertices.size();
    const std::size_t near = far - columns.size();
    add_vertex_row(segment, layout, row + 1);
    for (std::size_t i = 0; i + 1 < columns.size(); ++i) {
        const GroundPatch patch = layout.patch(layout.rows()[row], columns[i]);
        // With five columns, a segment's first strip has near 0 and far 5, and its first quad
        // becomes 0, 1, 5 and 1, 6, 5, both wound the same way.
        add_triangle(segment, near + i, near + i + 1, far + i, patch);
        add_triangle(segment, near + i + 1, far + i + 1, far + i, patch);
    }
}

void add_segments(course::Road& road, const CourseLayout& layout) {
    const int count = segment_count(layout);
    const std::size_t step = layout.spec().rows_per_checkpoint;
    const std::vector<double>& rows = layout.rows();
    road.segments.resize(count);
    for (std::size_t row = 0; row + 1 < rows.size(); row += step) {
        // The middle of the stretch decides, so the ground between two checkpoints is not split
        // over segments. The row count less one must be a multiple of step, or rows[row + step]
        // would run past the end.
        course::RoadSegment& segment =
            road.segments[segment_at(layout, (rows[row] + rows[row + step]) / 2)];
        segment.checkpoint_ids.push_back(static_cast<std::uint16_t>(row / step));
        for (std::size_t i = 0; i < step; ++i) {
            add_strip(segment, layout, row + i);
        }
    }
    for (int i = 0; i < count; ++i) {
        course::RoadSegment& segment = road.segments[i];
        segment.measure();
        for (int away = 1; away <= kLinksEachWay; ++away) {
            // Adding count keeps the remainder from going negative: segment 0 of 24 links to 1,
            // 23, 2 and 22.
            segment.links.push_back((i + away) % count);
            segment.links.push_back((i + count - away) % count);
        }
    }
}

void add_checkpoints(course::Road& road, const CourseLayout& layout) {
    for (const double distance : layout.checkpoints()) {
        const CoursePose pose = layout.pose(distance);
        const Vec3 left = layout.at(distance, -layout.reach());
        const Vec3 right = layout.at(distance, layout.reach());
        // The last three numbers describe the line across the course. With forward (0, 0, 1) at z
        // = 100 they are 0, -1 and 100, so -z + 100 is 10 at z = 90 and -10 at z = 110.
        road.checkpoints.push_back({left.x, left.z, right.x, right.z, static_cast<float>(distance),
                                    -pose.forward.x, -pose.forward.z,
                                    dot(pose.forward, pose.position)});
    }
}

/// Each edge is listed once, in the cell of its middle: the collision searches 8 m around a car,
/// which is more than half of any edge.
void add_walls(course::Road& road, const CourseLayout& layout) {
    GridBuilder grid(road, kWallCellSize);
    for (const CourseWall& wall : layout.walls()) {
        const std::size_t count = wall.points.size();
        for (std::size_t i = 0; i < count; ++i) {
            const CourseWall::Point& point = wall.points[i];
            // The item number is read before the point is appended, so it names the point where
            // the edge begins. The modulo joins the last point to the first, which closes the
            // wall.
            grid.add_point(mix(point.position, wall.points[(i + 1) % count].position, 0.5f),
                           {segment_at(layout, point.distance),
                            static_cast<std::uint16_t>(road.wall_points.size())});
            // Marks a wall's ends within the flat point list. Five points get 5, 0, 0, 0 and
            // 65531, which is -5 in 16 bits.
            const std::size_t mark = i == 0 ? count : i + 1 == count ? -count : 0;
            road.wall_points.push_back({point.position, static_cast<std::uint16_t>(mark)});
        }
    }
    road.wall_grid = grid.finish();
}

void add_grid_slots(course::Road& road, const CourseLayout& layout) {
    for (int slot = 0; slot < layout.spec().grid_slots; ++slot) {
        const CourseLayout::Place place = layout.grid_slot(slot);
        // Each slot takes the heading at distance 0 less half a turn, not the heading at its own
        // place.
        const double heading = layout.pose(0).heading - std::numbers::pi;
        road.grid_slots.push_back(
            {layout.ground(place.distance, place.lateral), static_cast<float>(heading)});
    }
}

// The lap's end gets no marker: three sections of a 1,000 m road give two markers, at 333 and 667.
void add_markers(course::Road& road, std::uint16_t flag, int sections) {
    for (int i = 1; i < sections; ++i) {
        road.markers.push_back(
            {course::RoadMarker::kTiming, flag, std::round(road.length * i / sections)});
    }
}

}  // namespace

course::RoadGrid index_triangles(const course::Road& road, float cell_size) {
    GridBuilder grid(road, cell_size);
    for (std::uint16_t s = 0; s < road.segments.size(); ++s) {
        const std::vector<Vec3>& v = road.segments[s].vertices;
        // Triangles are numbered from 0 again in each segment, so a reference needs both numbers.
        std::uint16_t item = 0;
        for (const course::RoadTriangle& triangle : road.segments[s].triangles) {
            grid.add_triangle(v[triangle.a], v[triangle.b], v[triangle.c], {s, item++});
        }
    }
    return grid.finish();
}

course::Road build_road(const CourseLayout& layout) {
    course::Road road;
    road.length = static_cast<float>(layout.length());
    road.flags = course::Road::kCircuit;
    add_segments(road, layout);
    add_checkpoints(road, layout);
    add_walls(road, layout);
    add_grid_slots(road, layout);
    add_markers(road, course::RoadMarker::kSector, kSectors);
    add_markers(road, course::RoadMarker::kLogger, kLoggerSections);
    // Cells of twice the size cut their number to about a quarter. A lap of exactly 4,000 m
    // already gets the 8 m cells.
    road.road_grid =
        index_triangles(road, layout.length() < kLongLap ? kRoadCellSize : 2 * kRoadCellSize);
    return road;
}

}  // namespace trov::sample
