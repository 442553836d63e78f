#include "sim/course/road_cells.h"

#include "course/road.h"

namespace trov::sim::exact {
namespace {

/// Where a value stands in the order of values: one value is below another exactly when its order
/// is, which is how the console's comparison is made. A lookup takes its value's order once and
/// compares it with the breakpoints' orders, made when the grid is read.
using Order = std::int32_t;

Order order_of(ee::F value) {
    return ee::detail::order_key(value.bits);
}

std::vector<Order> orders(const std::vector<float>& values) {
    std::vector<Order> result;
    for (const float value : values) {
        result.push_back(order_of(ee::from_host(value)));
    }
    return result;
}

bool covers(const std::vector<Order>& breakpoints, Order value) {
    return !(value < breakpoints.front()) && value < breakpoints.back();
}

/// The last breakpoint not above a covered value. Nothing checks that a course's breakpoints
/// ascend, so the order of the comparisons is the console's own.
int bisect(const std::vector<Order>& breakpoints, Order value) {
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

int nearest(const std::vector<Order>& breakpoints, ee::F value) {
    const Order order = order_of(value);
    if (covers(breakpoints, order)) {
        return bisect(breakpoints, order);
    }
    return order < breakpoints.front() ? 0 : static_cast<int>(breakpoints.size()) - 2;
}

}  // namespace

RoadCells::RoadCells(const course::RoadGrid& grid) {
    if (grid.usable()) {
        xs_ = orders(grid.xs);
        zs_ = orders(grid.zs);
    }
}

int RoadCells::cell(ee::F x, ee::F z) const {
    if (!usable()) {
        return -1;
    }
    const Order across = order_of(x);
    const Order along = order_of(z);
    if (!covers(xs_, across) || !covers(zs_, along)) {
        return -1;
    }
    return cell_at(bisect(xs_, across), bisect(zs_, along));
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
