#pragma once

#include <cstdint>
#include <vector>

#include "core/ee/float.h"

namespace trov::course {
struct RoadGrid;
}

namespace trov::sim::exact {

/// The cells of a road or wall grid, looked up as the console does. A cell holds its lower
/// breakpoints, not its upper ones.
class RoadCells {
public:
    explicit RoadCells(const course::RoadGrid& grid);

    bool usable() const { return !xs_.empty(); }
    /// -1 outside the grid.
    int cell(ee::F x, ee::F z) const;

    /// For a usable grid only.
    int nearest_column(ee::F x) const;
    int nearest_row(ee::F z) const;
    int cell_at(int column, int row) const;

private:
    std::vector<std::int32_t> xs_;  ///< The breakpoints across, each as its order among values.
    std::vector<std::int32_t> zs_;
};

}  // namespace trov::sim::exact
