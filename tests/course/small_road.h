#pragma once

#include "sample/course/road_block.h"
#include "sample/course/road_builder.h"

namespace trov::test {

/// A 10 m square of two triangles that rises from `height` by 0.1 along x and 0.2 along z.
inline course::RoadSegment sloping_square(float height = 1) {
    course::RoadSegment segment;
    segment.vertices = {
        {0, height, 0}, {10, height + 1, 0}, {0, height + 2, 10}, {10, height + 3, 10}};
    segment.triangles = {{0, 1, 2, 0x0301, 0x20}, {1, 3, 2, 0x0002, 0}};
    segment.measure();
    return segment;
}

/// A road of the given segments, with one grid cell that lists every triangle.
inline course::Road one_cell_road(std::vector<course::RoadSegment> segments) {
    course::Road road;
    road.segments = std::move(segments);
    course::RoadGrid& grid = road.road_grid;
    grid.xs = grid.zs = {-1, 20};
    for (std::uint16_t s = 0; s < road.segments.size(); ++s) {
        const int first = static_cast<int>(grid.refs.size());
        for (std::uint16_t t = 0; t < road.segments[s].triangles.size(); ++t) {
            grid.refs.push_back({s, t});
        }
        grid.groups.push_back({s, first, static_cast<int>(grid.refs.size())});
    }
    grid.cell_groups = {0, static_cast<int>(grid.groups.size())};
    return road;
}

/// The road as the engine reads it back.
inline course::Road reread(const course::Road& road) {
    return course::Road::parse(sample::write_road(road));
}

}  // namespace trov::test
