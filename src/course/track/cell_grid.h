#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace trov::track {

/// A rectangle of the ground plane.
struct Box {
    float min_x = 0, min_z = 0, max_x = 0, max_z = 0;

    static Box around(float x, float z, float reach = 0) {
        return {x - reach, z - reach, x + reach, z + reach};
    }
    void include(const Box& other);
};

/// Finds items by position: each item is listed in every 8 m cell that its box touches.
class CellGrid {
public:
    using Entries = std::span<const std::uint32_t>;

    CellGrid() = default;
    /// Throws FormatError when the lists would be absurdly large.
    explicit CellGrid(std::span<const Box> items);

    /// The items of the cell that holds a point; none outside the grid.
    Entries at(float x, float z) const;

    /// Calls `visit` with each entry of the cells under a box, which is clamped to the grid.
    template <typename Visit>
    void for_each_in(const Box& box, Visit visit) const {
        for_each_cell(box, [&](std::size_t index) {
            for (const std::uint32_t item : cell(index)) {
                visit(item);
            }
        });
    }

private:
    struct Range {
        int first_column, last_column, first_row, last_row;
    };

    template <typename Visit>
    void for_each_cell(const Box& box, Visit visit) const {
        if (starts_.empty()) {
            return;
        }
        const Range range = range_of(box);
        for (int row = range.first_row; row <= range.last_row; ++row) {
            for (int column = range.first_column; column <= range.last_column; ++column) {
                visit(static_cast<std::size_t>(row) * columns_ + column);
            }
        }
    }

    Range range_of(const Box& box) const;
    Entries cell(std::size_t index) const;

    float x0_ = 0, z0_ = 0;
    int columns_ = 0, rows_ = 0;
    std::vector<std::uint32_t> starts_;
    std::vector<std::uint32_t> entries_;
};

}  // namespace trov::track
