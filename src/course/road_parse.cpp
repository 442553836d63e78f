/*
 * Decodes a "ZVRW" block into a `Road` by following the offsets in its header. Each table is
 * checked against the block before its records are read, and the indexes that later lookups rely
 * on are checked as they are decoded. Segments and wall points come first because the grids refer
 * to them. Bad tables and indexes throw, while optional lists that do not fit are left out or cut
 * short. A parser serves for one call, since the finished road is moved out of it.
 */
#include <algorithm>
#include <string>

#include "core/bytes/budget.h"
#include "course/road.h"
#include "course/road_format.h"

namespace trov::course {
namespace {

using namespace road_format;

// Ends the walk through a cell whose list has no closing zero count.
constexpr std::size_t kMaxGroupsInCell = 4096;
/// Tables may be shared, so a small block could otherwise expand to billions of entries.
constexpr std::size_t kMaxEntries = std::size_t{1} << 24;

enum class GridItems { triangles, wall_points };

/// A range-checked table of equal records.
struct Table {
    std::size_t offset;
    std::size_t count;
    std::size_t record_size;

    std::size_t at(std::size_t index) const { return offset + index * record_size; }
};

class RoadParser {
public:
    explicit RoadParser(ByteSpan block) : block_(block) {}

    Road parse() {
        // The last header field ends at byte 96, so this one size test covers all the header reads
        // that follow.
        if (block_.size() < kHeaderSize || !has_magic(block_, "ZVRW")) {
            throw FormatError("ZVRW: bad header");
        }
        road_.length = f32(header::length);
        read_markers();
        read_grid_slots();
        const Table segments =
            table("segment", u32(header::segments), u32(header::segment_count), kSegmentSize);
        const Table walls = table("wall point", u32(header::wall_points),
                                  u32(header::wall_point_count), kPointSize);
        for (std::size_t i = 0; i < segments.count; ++i) {
            road_.segments.push_back(read_segment(segments.at(i), segments.count));
        }
        read_walls(walls);
        road_.flags = u16(header::flags);
        // Grid references are checked against the segments and wall points, so both must be
        // complete before either grid is read.
        road_.road_grid = read_grid(u32(header::road_grid), GridItems::triangles);
        road_.wall_grid = read_grid(u32(header::wall_grid), GridItems::wall_points);
        read_root_links(segments.offset);
        road_.base = u32(header::base);
        read_grid_words();
        mark_relocated_words(segments);
        read_checkpoints();
        // The road is a member, not a local, so a plain return would copy all its tables.
        return std::move(road_);
    }

private:
    std::uint16_t u16(std::size_t at) const { return read_u16(block_, at); }
    std::uint32_t u32(std::size_t at) const { return read_u32(block_, at); }
    float f32(std::size_t at) const { return read_f32(block_, at); }
    Vec3 point(std::size_t at) const { return {f32(at), f32(at + 4), f32(at + 8)}; }

    Table table(const char* name, std::size_t offset, std::size_t count,
                std::size_t record_size) const {
        // The count is widened to 64 bits before the multiplication, so a huge count cannot wrap
        // round to a size that seems to fit.
        if (!fits(block_, offset, std::uint64_t{count} * record_size)) {
            throw FormatError(std::string("ZVRW: ") + name + " table out of range");
        }
        return {offset, count, record_size};
    }

    void read_markers() {
        const Table markers =
            table("marker", u32(header::markers), u16(header::marker_count), kMarkerSize);
        for (std::size_t i = 0; i < markers.count; ++i) {
            const std::size_t at = markers.at(i);
            road_.markers.push_back({u16(at), u16(at + 2), f32(at + 4)});
        }
    }

    void read_grid_slots() {
        const Table slots =
            table("grid", u32(header::grid_slots), u32(header::grid_slot_count), kPointSize);
        for (std::size_t i = 0; i < slots.count; ++i) {
            road_.grid_slots.push_back({point(slots.at(i)), f32(slots.at(i) + 12)});
        }
    }

    RoadSegment read_segment(std::size_t record, std::size_t segment_count) {
        const Table vertices = table("vertex", u32(record + segment::vertices),
                                     u16(record + segment::vertex_count), kPointSize);
        const Table triangles = table("triangle", u32(record + segment::triangles),
                                      u16(record + segment::triangle_count), kTriangleSize);
        // Charged before the vectors grow, and for each segment anew, since many segments can
        // point at the same table.
        entries_.spend(vertices.count + triangles.count);

        RoadSegment result;
        for (std::size_t i = 0; i < vertices.count; ++i) {
            result.vertices.push_back(point(vertices.at(i)));
            // The fourth word of a vertex record holds its two light levels, so `shades` runs
            // parallel to `vertices`.
            result.shades.push_back(u32(vertices.at(i) + 12));
        }
        result.links = read_links(record, segment_count);
        for (std::size_t i = 0; i < triangles.count; ++i) {
            result.triangles.push_back(read_triangle(triangles.at(i), vertices.count));
        }
        result.checkpoint_ids = read_checkpoint_ids(record);
        result.measure();
        return result;
    }

    // Twenty links of two bytes from offset 24 end exactly at the 64-byte record's end, hence the
    // cap on the count. Links to segments that do not exist are dropped and the rest close up:
    // with 3 segments, links 1, 7, 2 become 1, 2.
    std::vector<std::uint16_t> read_links(std::size_t record, std::size_t segment_count) const {
        std::vector<std::uint16_t> links;
        const auto count = std::min<std::size_t>(u16(record + segment::link_count), kMaxLinks);
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint16_t link = u16(record + segment::links + 2 * i);
            if (link < segment_count) {
                links.push_back(link);
            }
        }
        return links;
    }

    RoadTriangle read_triangle(std::size_t at, std::size_t vertex_count) const {
        const RoadTriangle triangle{u16(at),      u16(at + 2), u16(at + 4), u32(at + 8),
                                    u32(at + 12), u16(at + 8), u16(at + 12)};
        // `height_at` indexes the vertices without a check of its own and relies on this one.
        if (std::max({triangle.a, triangle.b, triangle.c}) >= vertex_count) {
            throw FormatError("ZVRW: triangle index out of range");
        }
        return triangle;
    }

    std::vector<std::uint16_t> read_checkpoint_ids(std::size_t record) {
        const std::size_t list = u32(record + segment::ids);
        const std::size_t count = u16(record + segment::id_count);
        std::vector<std::uint16_t> ids;
        // A list that runs past the block leaves the segment without ids instead of failing the
        // whole road.
        if (fits(block_, list, 2 * count)) {
            entries_.spend(count);
            for (std::size_t i = 0; i < count; ++i) {
                ids.push_back(u16(list + 2 * i));
            }
        }
        return ids;
    }

    void read_walls(const Table& points) {
        for (std::size_t i = 0; i < points.count; ++i) {
            road_.wall_points.push_back({point(points.at(i)), u32(points.at(i) + 12)});
        }
        // The inner loop advances `i` to the end of the run. Since a run has at least one point,
        // the outer loop ends. Five points with marks 3 at index 0 and 2 at index 3 give walls of
        // 3 and 2 points.
        for (std::size_t i = 0; i < points.count;) {
            const std::size_t end = i + wall_run_length(road_.wall_points, i);
            std::vector<Vec3>& wall = road_.walls.emplace_back();
            for (; i < end; ++i) {
                wall.push_back(road_.wall_points[i].position);
            }
        }
    }

    RoadGrid read_grid(std::size_t at, GridItems items) {
        RoadGrid grid;
        // Offset 0 means no grid. The empty result is one that `usable` rejects.
        if (at == 0 || !fits(block_, at, kGridHeaderSize)) {
            return grid;
        }
        const int nx = read_s16(block_, at + 4);
        const int nz = read_s16(block_, at + 6);
        if (nx < 2 || nz < 2) {
            return grid;
        }
        // The x breakpoints come first, then those of z, in one table. With nx = 3 and nz = 2
        // there are five floats and two cells.
        const Table breakpoints = table("grid breakpoint", at + kGridHeaderSize, nx + nz, 4);
        for (int i = 0; i < nx + nz; ++i) {
            (i < nx ? grid.xs : grid.zs).push_back(f32(breakpoints.at(i)));
        }
        const Table cells = table("grid cell", u32(at), (nx - 1) * (nz - 1), 4);
        // Both starts are stored before each cell is read and once more after the last, so cell i
        // covers the entries from cell_refs[i] up to cell_refs[i + 1]. Cells with 2, 0 and 3
        // references give 0, 2, 2, 5.
        for (std::size_t i = 0;; ++i) {
            grid.cell_refs.push_back(static_cast<std::int32_t>(grid.refs.size()));
            grid.cell_groups.push_back(static_cast<std::int32_t>(grid.groups.size()));
            if (i == cells.count) {
                return grid;
            }
            read_cell(u32(cells.at(i)), items, grid);
        }
    }

    // A cell's list is a chain of groups: a 16-bit count, the owning segment, then that many
    // 16-bit indexes. A count of zero ends it, so a group of 3 takes 10 bytes and an empty cell is
    // just the zero.
    void read_cell(std::size_t at, GridItems items, RoadGrid& grid) {
        for (std::size_t group = 0; group < kMaxGroupsInCell && u16(at) != 0; ++group) {
            const std::uint16_t count = u16(at);
            const std::uint16_t owner = u16(at + 2);
            if (owner >= road_.segments.size()) {
                throw FormatError("ZVRW: grid segment out of range");
            }
            // A group in the chain has at least one reference, so this charge also limits the
            // number of groups when cells share lists.
            entries_.spend(count);
            const auto first = static_cast<std::int32_t>(grid.refs.size());
            grid.groups.push_back({owner, first, first + count});
            // A triangle index counts within the owning segment, but a wall point index counts
            // within the whole road's list.
            const std::size_t limit = items == GridItems::triangles
                                          ? road_.segments[owner].triangles.size()
                                          : road_.wall_points.size();
            at += 4;
            for (int i = 0; i < count; ++i, at += 2) {
                if (u16(at) >= limit) {
                    throw FormatError("ZVRW: grid reference out of range");
                }
                grid.refs.push_back({owner, u16(at)});
            }
        }
    }

    // The list is laid out as the tail of a record just before the first segment. Its count
    // therefore lies 64 - 22 = 42 bytes before the table, with the links straight after it. A
    // table that starts too early in the block has no room for one.
    void read_root_links(std::size_t segment_table) {
        if (segment_table < kRootLinksSize) {
            return;
        }
        const std::size_t list = segment_table - kRootLinksSize;
        for (std::size_t i = 1; i <= u16(list) && fits(block_, list + 2 * i, 2); ++i) {
            road_.root_links.push_back(u16(list + 2 * i));
        }
    }

    // The window is 32 words whatever the slot count, so with two slots only the first 8 words are
    // slot data. Words past the end of the block stay zero.
    void read_grid_words() {
        const std::size_t first = u32(header::grid_slots);
        for (std::size_t k = 0; k < road_.grid_words.size() && fits(block_, first + 4 * k, 4);
             ++k) {
            road_.grid_words[k] = u32(first + 4 * k);
        }
    }

    /// Notes that the console turns the word at `at` into an address.
    void mark_relocated(std::size_t at) {
        const std::size_t first = u32(header::grid_slots);
        // Only a word that lies in the 128-byte window and is aligned with its start gets a bit:
        // the one 12 bytes in sets bit 3. Others are ignored, so callers can pass any offset.
        if (at >= first && at < first + sizeof road_.grid_words && (at - first) % 4 == 0) {
            road_.grid_word_mask |= 1u << ((at - first) / 4);
        }
    }

    // Goes through the fields that hold offsets, since the window may overlap any of these
    // structures. If the slot table's offset is 0, for example, the window covers the header, and
    // the `markers` field at 36 sets bit 9.
    void mark_relocated_words(const Table& segments) {
        for (const std::size_t field :
             {header::markers, header::grid_slots, header::segments, header::wall_points,
              header::checkpoints, header::road_grid, header::wall_grid}) {
            mark_relocated(field);
        }
        // The pylon and lamp offsets count as addresses only when their tables have entries.
        if (u32(header::pylon_count) != 0) {
            mark_relocated(header::pylons);
        }
        if (u32(header::lamp_count) != 0) {
            mark_relocated(header::lamps);
        }
        for (std::size_t i = 0; i < segments.count; ++i) {
            for (const std::size_t field : {segment::vertices, segment::triangles, segment::ids}) {
                mark_relocated(segments.at(i) + field);
            }
        }
        mark_relocated_grid(u32(header::road_grid));
        mark_relocated_grid(u32(header::wall_grid));
    }

    void mark_relocated_grid(std::size_t at) {
        if (!fits(block_, at, kGridHeaderSize)) {
            return;
        }
        // A grid's first word is the offset of its cell table, so it is an address too, even when
        // the grid proves too small to have cells.
        mark_relocated(at);
        const int nx = read_s16(block_, at + 4);
        const int nz = read_s16(block_, at + 6);
        if (nx < 2 || nz < 2) {
            return;
        }
        // An absent grid's "header" is the block's own, so its cell table is unchecked: walk the
        // 32 words that matter, not the table.
        const std::size_t cells = u32(at);
        // Starting the product from `std::size_t` keeps it out of int, which 4 * 32766 * 32766
        // would overflow.
        const std::size_t end = cells + std::size_t{4} * (nx - 1) * (nz - 1);
        for (std::size_t k = 0; k < road_.grid_words.size(); ++k) {
            const std::size_t word = u32(header::grid_slots) + 4 * k;
            // The word must start on a cell entry; one that straddles two entries is not an
            // offset.
            if (word >= cells && word < end && (word - cells) % 4 == 0) {
                mark_relocated(word);
            }
        }
    }

    void read_checkpoints() {
        const Table checkpoints = table("checkpoint", u32(header::checkpoints),
                                        u32(header::checkpoint_count), kCheckpointSize);
        for (std::size_t i = 0; i < checkpoints.count; ++i) {
            const std::size_t at = checkpoints.at(i);
            // The eight floats follow the member order of `Checkpoint`, so reordering its members
            // would break this. Stored order is kept here, and `sorted_checkpoints` sorts a copy.
            road_.checkpoints.push_back({f32(at), f32(at + 4), f32(at + 8), f32(at + 12),
                                         f32(at + 16), f32(at + 20), f32(at + 24), f32(at + 28)});
        }
    }

    ByteSpan block_;
    Road road_;
    // One allowance for the whole block, shared by vertices, triangles, checkpoint ids and grid
    // references.
    Budget entries_{kMaxEntries, "ZVRW: too many entries"};
};

}  // namespace

Road Road::parse(ByteSpan bytes) {
    return RoadParser(bytes).parse();
}

}  // namespace trov::course
