/*
 * Turns a road into flat tables that the collision can search without the road itself. The
 * constructor copies the walls from the road's wall points where it has them, or else builds them
 * from plain runs of positions, and then makes a test for each road triangle. A search goes from a
 * grid cell to its references, drops those whose segment is out of reach of the caller's, and uses
 * the rest as wall indices or as triangles to test for height.
 */
#include "sim/course/course_collision.h"

#include <algorithm>

namespace trov::sim {
namespace {

using collide::exact::WallPt;

// Added around the box of a wall search, so that walls filed under nearby cells are found too: x
// from 100 to 110 takes the columns from 92 to 118.
constexpr ee::F kWallReach{8};

/// The link of point `i` in the run from `first` up to `end`.
std::int16_t run_mark(int i, int first, int end) {
    // Points 4 to 7 as one run get 4, 0, 0 and -4. The cap keeps both the size and its negative
    // within 16 bits.
    const int size = std::min<int>(end - first, INT16_MAX);
    // Tested before the start, so a run of a single point gets -1 rather than 1.
    if (i + 1 == end) {
        return static_cast<std::int16_t>(-size);
    }
    return static_cast<std::int16_t>(i == first ? size : 0);
}

// The bound is the table's present size, so this means something only once all points are in.
bool leaves_table(const std::vector<WallPt>& points, int i) {
    const auto outside = [&](int index) { return index < 0 || index >= std::ssize(points); };
    return outside(wall_next(points.data(), i)) || outside(wall_prev(points.data(), i));
}

}  // namespace

CourseCollision::Grid::Grid(const course::RoadGrid& grid)
    : cells(grid), cell_refs(grid.cell_refs), refs(grid.refs) {}

// Cell `i` owns the references from `cell_refs[i]` up to `cell_refs[i + 1]`: with 0, 3, 5, cell 1
// has references 3 and 4. The cell number is not checked here.
std::span<const course::RoadGridRef> CourseCollision::Grid::refs_of(int cell) const {
    return std::span(refs).subspan(cell_refs[cell], cell_refs[cell + 1] - cell_refs[cell]);
}

CourseCollision::CourseCollision(const course::Road& road)
    : wall_grid_(road.wall_grid),
      road_grid_(road.road_grid),
      segment_links_(road),
      root_links_(road.root_links) {
    if (road.wall_points.empty()) {
        take_wall_runs(road);
    } else {
        take_wall_points(road);
    }
    keep_host_walls(wall_pts_.size());
    for (const course::RoadSegment& segment : road.segments) {
        // A segment without triangles still gets its empty list, so a grid reference's segment and
        // item index `tris_` directly.
        std::vector<exact::TriTest>& tests = tris_.emplace_back();
        for (const course::RoadTriangle& triangle : segment.triangles) {
            tests.emplace_back(exact::from_host(segment.vertices[triangle.a]),
                               exact::from_host(segment.vertices[triangle.b]),
                               exact::from_host(segment.vertices[triangle.c]));
        }
    }
}

// The low half of `info` is read as signed and the high half as unsigned: 0x0002FFFC gives -4 and
// 2.
void CourseCollision::add_wall_point(trov::Vec3 position, std::uint32_t info) {
    const exact::Vec3 at = exact::from_host(position);
    wall_pts_.push_back({at.x, at.y, at.z, static_cast<std::int16_t>(info),
                         static_cast<std::uint16_t>(info >> 16)});
}

void CourseCollision::take_wall_points(const course::Road& road) {
    for (const course::WallPoint& point : road.wall_points) {
        all_walls_.push_back(static_cast<int>(wall_pts_.size()));
        add_wall_point(point.position, point.info);
    }
    // The collision follows links unchecked, and a mod's course may hold anything.
    for (int first = 0, end = 0; first < std::ssize(wall_pts_); first = end) {
        // Measured on the road's own points, so the links replaced below cannot move the start of
        // a later run.
        end = first + static_cast<int>(course::wall_run_length(road.wall_points, first));
        for (int i = first; i < end; ++i) {
            // A link that stays inside the table is kept as the course gave it.
            if (leaves_table(wall_pts_, i)) {
                wall_pts_[i].link = run_mark(i, first, end);
            }
        }
    }
}

void CourseCollision::take_wall_runs(const course::Road& road) {
    for (const std::vector<trov::Vec3>& run : road.walls) {
        const int count = static_cast<int>(run.size());
        for (int i = 0; i < count; ++i) {
            // The last point of a run is no candidate, as no wall starts there: five points give
            // four candidates, a lone point none.
            if (i + 1 < count) {
                all_walls_.push_back(static_cast<int>(wall_pts_.size()));
            }
            add_wall_point(run[i], 0);
            wall_pts_.back().link = count == 1 ? 0 : run_mark(i, 0, count);
        }
    }
}

// Appends to `out` without clearing it. An item listed in several of the cells is added once for
// each. Without a usable grid the box and the segment are ignored.
void CourseCollision::wall_candidates(ee::F x0, ee::F z0, ee::F x1, ee::F z1, int segment,
                                      std::vector<int>& out) const {
    const exact::RoadCells& cells = wall_grid_.cells;
    if (!cells.usable()) {
        out.insert(out.end(), all_walls_.begin(), all_walls_.end());
        return;
    }
    const int first_column = cells.nearest_column(x0 - kWallReach);
    const int last_column = cells.nearest_column(x1 + kWallReach);
    const int last_row = cells.nearest_row(z1 + kWallReach);
    for (int row = cells.nearest_row(z0 - kWallReach); row <= last_row; ++row) {
        for (int column = first_column; column <= last_column; ++column) {
            for (const course::RoadGridRef& ref : wall_grid_.refs_of(cells.cell_at(column, row))) {
                if (passes(ref.segment, segment)) {
                    out.push_back(ref.item);
                }
            }
        }
    }
}

bool CourseCollision::linked(int a, int b) const {
    if (a == -1) {
        return std::ranges::find(root_links_, b) != root_links_.end();
    }
    return segment_links_.lists(a, b);
}

// Returns the segment of the highest triangle hit, or -1 off the grid or without a hit. At equal
// heights the earlier reference wins, so the grid's order matters.
int CourseCollision::road_segment(ee::F x, ee::F z, int hint) const {
    const int cell = road_grid_.cells.cell(x, z);
    if (cell < 0) {
        return -1;
    }
    ee::F best = exact::kLowestHeight;
    int segment = -1;
    for (const course::RoadGridRef& ref : road_grid_.refs_of(cell)) {
        if (!passes(ref.segment, hint)) {
            continue;
        }
        const auto hit = tris_[ref.segment][ref.item].hit(x, z);
        if (hit && hit->height > best) {
            best = hit->height;
            segment = ref.segment;
        }
    }
    return segment;
}

// The arguments change places because `reaches` takes the segment that the search starts from
// first.
bool CourseCollision::passes(int a, int b) const {
    return segment_links_.reaches(b, a);
}

}  // namespace trov::sim
