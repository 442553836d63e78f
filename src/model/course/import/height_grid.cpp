/*
 * Flattens triangles into a grid over x and z that answers height queries with a single lookup.
 * The constructor measures the bounds, sizes the grid, rasterises each triangle so that the
 * highest surface wins in a cell, and then lets spread fill the gaps from their neighbours. The
 * order matters: rasterise needs the final origin and cell size, and spread needs all triangles
 * drawn.
 */
#include "model/course/import/height_grid.h"

#include <algorithm>
#include <cmath>

#include "core/maths/numeric.h"

namespace trov::course {
namespace {

constexpr float kSmallestCell = 2;
constexpr int kMostCells = 1024;

int cells_across(float extent, float cell_size) {
    // The extra cell takes points on the far edge: an extent of 10 with cells of 2 gives 6, and
    // the edge itself falls in cell 5.
    return std::clamp(saturate_cast(extent / cell_size), 0, kMostCells) + 1;
}

}  // namespace

HeightGrid::HeightGrid(const std::vector<Triangle>& triangles) : origin_(triangles[0][0]) {
    Vec3 high = origin_;
    double first_corners = 0;
    for (const Triangle& triangle : triangles) {
        first_corners += triangle[0].y;
        for (const Vec3& corner : triangle) {
            origin_ = min_each(origin_, corner);
            high = max_each(high, corner);
        }
    }
    const Vec3 extent = high - origin_;
    // Cells grow once an extent passes 2048, so that the grid stays within its limit: 4096 gives
    // cells of 4.
    cell_size_ = std::max({kSmallestCell, extent.x / kMostCells, extent.z / kMostCells});
    columns_ = cells_across(extent.x, cell_size_);
    rows_ = cells_across(extent.z, cell_size_);
    heights_.resize(columns_ * rows_);
    filled_.resize(heights_.size());

    for (const Triangle& triangle : triangles) {
        rasterise(triangle);
    }
    // When no triangle covered a cell, the whole grid takes the mean height of the triangles'
    // first corners.
    if (!spread()) {
        std::ranges::fill(heights_, static_cast<float>(first_corners / triangles.size()));
    }
}

float HeightGrid::height_at(float x, float z) const {
    // Points outside the bounds are clamped to the border cells.
    return heights_[row_of(z) * columns_ + column_of(x)];
}

int HeightGrid::column_of(float x) const {
    return std::clamp(saturate_cast((x - origin_.x) / cell_size_), 0, columns_ - 1);
}

int HeightGrid::row_of(float z) const {
    return std::clamp(saturate_cast((z - origin_.z) / cell_size_), 0, rows_ - 1);
}

void HeightGrid::rasterise(const Triangle& triangle) {
    const auto& [a, b, c] = triangle;
    const Vec3 low = min_each(min_each(a, b), c);
    const Vec3 high = max_each(max_each(a, b), c);
    const float area = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
    // Lets a cell count although its centre lies slightly outside, so that small triangles between
    // centres are not lost. With cells of 2, a triangle 10 across accepts weights down to -0.2.
    const float tolerance = -cell_size_ / std::max({high.x - low.x, high.z - low.z, 1.0f});

    for (int row = row_of(low.z); row <= row_of(high.z); ++row) {
        for (int column = column_of(low.x); column <= column_of(high.x); ++column) {
            // A triangle with almost no area seen from above, such as a wall, has no usable
            // weights and gives its highest corner to all cells in its bounds.
            float height = high.y;
            if (std::fabs(area) > 1e-9f) {
                const float dx = origin_.x + (column + 0.5f) * cell_size_ - c.x;
                const float dz = origin_.z + (row + 0.5f) * cell_size_ - c.z;
                const float wa = ((b.z - c.z) * dx + (c.x - b.x) * dz) / area;
                const float wb = ((c.z - a.z) * dx + (a.x - c.x) * dz) / area;
                const float wc = 1 - wa - wb;
                // Written as a negation so that a NaN weight is rejected too.
                if (!(wa >= tolerance && wb >= tolerance && wc >= tolerance)) {
                    continue;
                }
                height = wa * a.y + wb * b.y + wc * c.y;
            }
            const int cell = row * columns_ + column;
            if (!filled_[cell] || heights_[cell] < height) {
                heights_[cell] = height;
                filled_[cell] = true;
            }
        }
    }
}

bool HeightGrid::spread() {
    std::vector<int> queue;
    for (int cell = 0; cell < columns_ * rows_; ++cell) {
        if (filled_[cell]) {
            queue.push_back(cell);
        }
    }
    // A breadth-first walk from all filled cells at once, so a gap takes the height of a cell the
    // fewest grid steps away. The queue grows during the loop, hence the index.
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const int cell = queue[next];
        const auto visit = [&](bool inside, int neighbour) {
            if (inside && !filled_[neighbour]) {
                heights_[neighbour] = heights_[cell];
                filled_[neighbour] = true;
                queue.push_back(neighbour);
            }
        };
        // The column tests stop a height from leaking across a row's end into the next row.
        visit(cell % columns_ > 0, cell - 1);
        visit(cell % columns_ + 1 < columns_, cell + 1);
        visit(cell >= columns_, cell - columns_);
        visit(cell / columns_ + 1 < rows_, cell + columns_);
    }
    return !queue.empty();
}

}  // namespace trov::course
