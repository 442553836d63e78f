#include "sim/course/road_cells.h"

#include "course/road.h"

namespace trov::sim::exact {
namespace {

std::vector<ee::F> converted(const std::vector<float>& values) {
    std::vector<ee::F> result;
    for (const float value : values) {
        result.push_back(ee::from_host(value));
    }
    return result;
}

bool covers(const std::vector<ee::F>& breakpoints, ee::F value) {
    return value >= breakpoints.front() && value < breakpoints.back();
}

/// The last breakpoint not above a covered value. Nothing checks that a course's breakpoints
/// ascend, so the order of the comparisons is the console's own.
int bisect(const std::vector<ee::F>& breakpoints, ee::F value) {
    std::size_t low = 0;
    std::size_t high = breakpoints.size() - 1;
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        if (value < breakpoints[middle]) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return static_cast<int>(low) - 1;
}

int nearest(const std::vector<ee::F>& breakpoints, ee::F value) {
    if (covers(breakpoints, value)) {
        return bisect(breakpoints, value);
    }
    return value < breakpoints.front() ? 0 : static_cast<int>(breakpoints.size()) - 2;
}

}  // namespace

RoadCells::RoadCells(const course::RoadGrid& grid) {
    if (grid.usable()) {
        xs_ = converted(grid.xs);
        zs_ = converted(grid.zs);
    }
}

int RoadCells::cell(ee::F x, ee::F z) const {
    if (!usable() || !covers(xs_, x) || !covers(zs_, z)) {
        return -1;
    }
    return cell_at(bisect(xs_, x), bisect(zs_, z));
}

int RoadCells::nearest_column(ee::F x) const {
    return nearest(xs_, x);
}

int RoadCells::nearest_row(ee::F z) const {
    return nearest(zs_, z);
}

int RoadCells::cell_at(int column, int row) const {
    return column + row * (static_cast<int>(xs_.size()) - 1);
}

}  // namespace trov::sim::exact
