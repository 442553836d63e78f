/*
 * Sorts item boxes into square ground cells so that a position lookup reads one short list. The
 * constructor fixes the grid's origin and size, counts the entries of each cell, turns the counts
 * into offsets and then fills one flat array. Both passes, and later box searches, walk cells
 * through the same range calculation, so they agree on which cells a box covers.
 */
#include "course/track/cell_grid.h"

#include <algorithm>
#include <numeric>

#include "core/bytes/budget.h"
#include "core/maths/numeric.h"

namespace trov::track {
namespace {

constexpr float kCellsPerMetre = 0.125f;
constexpr float kMargin = 1;
constexpr std::uint64_t kMaxCells = 1 << 24;
constexpr std::uint64_t kMaxEntries = 1 << 26;
constexpr const char* kTooLarge = "track: course too large";

int cell_of(float offset) {
    return saturate_cast(offset * kCellsPerMetre);
}

}  // namespace

void Box::include(const Box& other) {
    *this = {std::min(min_x, other.min_x), std::min(min_z, other.min_z),
             std::max(max_x, other.max_x), std::max(max_z, other.max_z)};
}

CellGrid::CellGrid(std::span<const Box> items) {
    if (items.empty()) {
        return;
    }
    Box bounds = items.front();
    for (const Box& item : items) {
        bounds.include(item);
    }
    x0_ = bounds.min_x - kMargin;
    z0_ = bounds.min_z - kMargin;
    const std::uint64_t columns = std::uint64_t{1} + cell_of(bounds.max_x + kMargin - x0_);
    const std::uint64_t rows = std::uint64_t{1} + cell_of(bounds.max_z + kMargin - z0_);
    // The limit is checked before the narrowing to int and the allocation below.
    Budget(kMaxCells, kTooLarge).spend(columns * rows);
    columns_ = static_cast<int>(columns);
    rows_ = static_cast<int>(rows);

    starts_.resize(columns * rows + 1);
    Budget entries(kMaxEntries, kTooLarge);
    for (const Box& item : items) {
        for_each_cell(item, [&](std::size_t index) {
            entries.spend(1);
            ++starts_[index + 1];
        });
    }
    // Counts sit one slot late, so the running sum gives start offsets: counts 2, 0, 3 become 0,
    // 2, 2, 5.
    std::partial_sum(starts_.begin(), starts_.end(), starts_.begin());
    entries_.resize(starts_.back());
    std::vector<std::uint32_t> next = starts_;
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        // Items are placed in rising order, so each cell's list is sorted by item index.
        for_each_cell(items[i], [&](std::size_t index) { entries_[next[index]++] = i; });
    }
}

CellGrid::Entries CellGrid::at(float x, float z) const {
    const int column = cell_of(x - x0_);
    const int row = cell_of(z - z0_);
    // The negated test also turns away NaN, which fails both comparisons.
    if (!(x >= x0_ && z >= z0_) || column >= columns_ || row >= rows_) {
        return {};
    }
    return cell(static_cast<std::size_t>(row) * columns_ + column);
}

CellGrid::Range CellGrid::range_of(const Box& box) const {
    // A box wholly outside still maps to edge cells, so visitors can receive items that do not
    // touch it.
    const auto column = [&](float x) { return std::clamp(cell_of(x - x0_), 0, columns_ - 1); };
    const auto row = [&](float z) { return std::clamp(cell_of(z - z0_), 0, rows_ - 1); };
    return {column(box.min_x), column(box.max_x), row(box.min_z), row(box.max_z)};
}

CellGrid::Entries CellGrid::cell(std::size_t index) const {
    return Entries(entries_).subspan(starts_[index], starts_[index + 1] - starts_[index]);
}

}  // namespace trov::track
