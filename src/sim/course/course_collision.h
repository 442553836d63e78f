#pragma once

#include <cstdint>
#include <vector>

#include "sim/collide/course.h"
#include "sim/course/road_cells.h"
#include "sim/course/segment_links.h"
#include "sim/course/tri_test.h"

namespace trov::sim {

/// The collision's view of a road. It keeps no reference to the road and never changes.
class CourseCollision final : public collide::exact::Course {
public:
    explicit CourseCollision(const course::Road& road);

    /// Following a point's link never leads past the end of the table.
    const collide::exact::WallPt* walls() const override { return wall_pts_.data(); }
    std::size_t wall_count() const { return wall_pts_.size(); }

    void wall_candidates(ee::F x0, ee::F z0, ee::F x1, ee::F z1, int segment,
                         std::vector<int>& out) const override;
    bool linked(int a, int b) const override;
    /// The point is in the course frame.
    int road_segment(ee::F x, ee::F z, int hint) const override;
    /// Whether a search from segment `b` covers segment `a`.
    bool passes(int a, int b) const;

private:
    struct Grid {
        exact::RoadCells cells;
        std::vector<std::int32_t> cell_refs;
        std::vector<course::RoadGridRef> refs;

        explicit Grid(const course::RoadGrid& grid);
        std::span<const course::RoadGridRef> refs_of(int cell) const;
    };

    void take_wall_points(const course::Road& road);
    void take_wall_runs(const course::Road& road);
    void add_wall_point(trov::Vec3 position, std::uint32_t info);

    std::vector<collide::exact::WallPt> wall_pts_;
    Grid wall_grid_;
    Grid road_grid_;
    exact::SegmentLinks segment_links_;
    std::vector<std::uint16_t> root_links_;
    std::vector<std::vector<exact::TriTest>> tris_;
    std::vector<int> all_walls_;  ///< The candidates of a course without a wall grid.
};

}  // namespace trov::sim
