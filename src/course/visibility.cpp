/*
 * Reads a block of visibility data and looks up which set applies at a position. The parser
 * follows offsets from a table of cells to points and from points to sets, and replaces them with
 * indices into flat vectors. Records reached by several offsets are stored once. `visible` then
 * picks the cell from x and z and the nearest sample point in it. Absent or damaged data leaves no
 * cells, which the lookup reports as null.
 */
#include "course/visibility.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "core/bytes/budget.h"
#include "core/maths/numeric.h"

namespace trov::course {
namespace {

constexpr std::size_t kHeaderSize = 48;
/// Lists may overlap, so a small block could otherwise expand to billions of entries.
constexpr std::size_t kMaxEntries = std::size_t{1} << 24;

class VisibilityParser {
public:
    explicit VisibilityParser(ByteSpan block) : block_(block) {}

    Visibility parse() {
        result_.nx = read_u16(block_, 16);
        result_.nz = read_u16(block_, 18);
        const std::uint64_t table = read_u32(block_, 20);
        const std::uint64_t cell_count = std::uint64_t{result_.nx} * result_.nz;
        // The count is kept in 64 bits because four times the product of two 16-bit sizes can
        // exceed 32 bits. Checking the whole table first means a bad size is refused before any
        // cell is read.
        if (cell_count == 0 || !fits(block_, table, 4 * cell_count)) {
            return {};
        }
        result_.origin_x = read_f32(block_, 24);
        result_.origin_z = read_f32(block_, 28);
        result_.scale_x = read_f32(block_, 40);
        result_.scale_z = read_f32(block_, 44);
        for (std::size_t i = 0; i < cell_count; ++i) {
            result_.cells.push_back(read_cell(read_u32(block_, table + 4 * i)));
        }
        return std::move(result_);
    }

private:
    std::vector<std::uint32_t> read_cell(std::size_t at) {
        std::vector<std::uint32_t> cell;
        // A cell is a list of 32-bit point offsets ended by a zero, so a cell whose first word is
        // zero is empty. Each entry is charged to the budget before it is stored.
        for (; read_u32(block_, at) != 0; at += 4) {
            entries_.spend(1);
            cell.push_back(point_index(read_u32(block_, at)));
        }
        return cell;
    }

    std::uint32_t point_index(std::size_t at) {
        // The index offered is the current size, which is where a new point is about to go. An
        // offset seen before keeps its first index and adds nothing.
        const auto [entry, is_new] = point_at_.try_emplace(at, result_.points.size());
        if (is_new) {
            // A point record holds its set's offset, then x, y and z. `set_index` may grow `sets`
            // but leaves `points` alone, so the index reserved above stays right.
            result_.points.push_back({read_f32(block_, at + 4), read_f32(block_, at + 8),
                                      read_f32(block_, at + 12), set_index(read_u32(block_, at))});
        }
        return entry->second;
    }

    std::uint32_t set_index(std::size_t at) {
        const auto [entry, is_new] = set_at_.try_emplace(at, result_.sets.size());
        if (is_new) {
            const std::size_t count = read_u16(block_, at);
            // Charged before the set is filled, from the same budget as the cell entries.
            entries_.spend(count);
            std::vector<std::uint16_t>& set = result_.sets.emplace_back();
            // The count occupies the first two bytes, so members start at 1: a count of 3 reads at
            // offsets 2, 4 and 6 from `at`.
            for (std::size_t i = 1; i <= count; ++i) {
                set.push_back(read_u16(block_, at + 2 * i));
            }
        }
        return entry->second;
    }

    ByteSpan block_;
    Visibility result_;
    std::unordered_map<std::size_t, std::uint32_t> point_at_;
    std::unordered_map<std::size_t, std::uint32_t> set_at_;
    Budget entries_{kMaxEntries, "Vls0: too many entries"};
};

std::size_t cell_along(float value, float origin, float scale, std::uint32_t count) {
    // With origin -1000, scale 1/2000 and 10 cells, 250 gives 6.25 and so cell 6. Saturating keeps
    // huge values within `int`, and the clamp gives positions outside the grid the nearest border
    // cell. `count` must not be 0.
    const int cell = saturate_cast<int>(scale * ((value - origin) * static_cast<float>(count)));
    return std::clamp(cell, 0, static_cast<int>(count) - 1);
}

}  // namespace

Visibility Visibility::parse(ByteSpan bytes) {
    if (bytes.size() < kHeaderSize || !has_magic(bytes, "Vls0")) {
        return {};
    }
    try {
        return VisibilityParser(bytes).parse();
    } catch (const FormatError&) {
        // The parser's half-filled result is discarded with it, so callers see either the whole
        // block or nothing.
        return {};
    }
}

const std::vector<std::uint16_t>* Visibility::visible(float x, float y, float z) const {
    if (cells.empty()) {
        return nullptr;
    }
    // Cells are stored row by row along x. Non-empty `cells` implies that both grid sizes are
    // above 0, as `cell_along` needs.
    const std::vector<std::uint32_t>& cell =
        cells[cell_along(z, origin_z, scale_z, nz) * nx + cell_along(x, origin_x, scale_x, nx)];
    if (cell.empty()) {
        return nullptr;
    }
    // Starting from the first entry keeps the index valid even if no distance compares as smaller,
    // as with a NaN position.
    std::uint32_t nearest = cell.front();
    float best = std::numeric_limits<float>::max();
    for (const std::uint32_t index : cell) {
        const float dx = points[index].x - x;
        const float dy = points[index].y - y;
        const float dz = points[index].z - z;
        const float distance_sq = std::fma(dz, dz, std::fma(dx, dx, dy * dy));
        if (distance_sq < best) {
            best = distance_sq;
            nearest = index;
        }
    }
    // Points into this object, so it lasts only as long as `sets` is unchanged. A set with no
    // groups is returned as an empty vector, distinct from null.
    return &sets[points[nearest].set];
}

}  // namespace trov::course
