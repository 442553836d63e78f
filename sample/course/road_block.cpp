/*
 * Serialises a road into one block: a header, then the tables that its fields point to. The writer
 * starts empty, so an offset is simply the size of the output at that moment, counted from the
 * block's start. The header has to come first, because each later step appends its table and then
 * patches the offset into space that is already written. Segments and grids repeat the pattern one
 * level down, with records or cell offsets reserved ahead of the data they refer to.
 */
#include "sample/course/road_block.h"

#include "core/bytes/byte_writer.h"
#include "course/road_format.h"

namespace trov::sample {
namespace {

using namespace course::road_format;

constexpr std::uint32_t kFullLight = 0xFFFFFFFF;

/// Starts a table here, and stores its offset in the word at `field`.
void begin_table(ByteWriter& out, std::size_t field) {
    // Align before taking the size, or the stored offset would point at the padding instead of the
    // first record.
    out.align(16);
    out.patch_u32(field, out.size());
}

void write_point(ByteWriter& out, Vec3 point) {
    out.f32(point.x);
    out.f32(point.y);
    out.f32(point.z);
}

void write_header(ByteWriter& out, const course::Road& road) {
    out.text("ZVRW");
    // The padding makes room for every field, so the patches below can go in any order. Table
    // offsets are left to begin_table.
    out.pad_to(kHeaderSize);
    out.patch_u32(header::base, road.base);
    out.patch<float>(header::length, road.length);
    out.patch_u16(header::flags, road.flags);
    out.patch_u16(header::marker_count, road.markers.size());
    out.patch_u32(header::grid_slot_count, road.grid_slots.size());
    out.patch_u32(header::segment_count, road.segments.size());
    out.patch_u32(header::wall_point_count, road.wall_points.size());
    out.patch_u32(header::checkpoint_count, road.checkpoints.size());
}

void write_point_tables(ByteWriter& out, const course::Road& road) {
    begin_table(out, header::markers);
    for (const course::RoadMarker& marker : road.markers) {
        out.u16(marker.kind);
        out.u16(marker.flag);
        out.f32(marker.distance);
    }
    begin_table(out, header::grid_slots);
    for (const course::GridSlot& slot : road.grid_slots) {
        write_point(out, slot.position);
        out.f32(slot.heading);
    }
    begin_table(out, header::wall_points);
    for (const course::WallPoint& point : road.wall_points) {
        write_point(out, point.position);
        out.u32(point.info);
    }
    begin_table(out, header::checkpoints);
    for (const course::Checkpoint& checkpoint : road.checkpoints) {
        out.write<course::Checkpoint>(checkpoint);
    }
}

// The count takes the first two bytes at `at`, and the links follow it as 16-bit values.
void patch_links(ByteWriter& out, std::size_t at, const std::vector<std::uint16_t>& links) {
    out.patch_u16(at, links.size());
    for (std::size_t i = 0; i < std::min(links.size(), kMaxLinks); ++i) {
        out.patch_u16(at + 2 + 2 * i, links[i]);
    }
}

void write_segment(ByteWriter& out, std::size_t record, const course::RoadSegment& content) {
    out.patch_u16(record + segment::vertex_count, content.vertices.size());
    out.patch_u16(record + segment::triangle_count, content.triangles.size());
    out.patch_u16(record + segment::id_count, content.checkpoint_ids.size());
    patch_links(out, record + segment::link_count, content.links);

    begin_table(out, record + segment::vertices);
    for (std::size_t i = 0; i < content.vertices.size(); ++i) {
        write_point(out, content.vertices[i]);
        // Shades may be fewer than vertices; the rest are written at full light.
        out.u32(i < content.shades.size() ? content.shades[i] : kFullLight);
    }
    begin_table(out, record + segment::triangles);
    for (const course::RoadTriangle& triangle : content.triangles) {
        out.u16(triangle.a);
        out.u16(triangle.b);
        out.u32(triangle.c);
        out.u32(triangle.surface_word);
        out.u32(triangle.flag_word);
    }
    begin_table(out, record + segment::ids);
    for (const std::uint16_t id : content.checkpoint_ids) {
        out.u16(id);
    }
}

void write_segments(ByteWriter& out, const course::Road& road) {
    // The root links sit directly in front of the segment table. Alignment may add padding after
    // these reserved bytes, so the links are placed by counting back from the table's final start,
    // not from here.
    out.zeros(kRootLinksSize);
    begin_table(out, header::segments);
    const std::size_t table = out.size();
    patch_links(out, table - kRootLinksSize, road.root_links);
    // All records are reserved before any contents, which keeps them at a fixed stride while the
    // tables of each segment pile up behind them.
    out.zeros(road.segments.size() * kSegmentSize);
    for (std::size_t i = 0; i < road.segments.size(); ++i) {
        write_segment(out, table + i * kSegmentSize, road.segments[i]);
    }
}

// Writes a cell's list as groups of count, segment and items, closed by a zero count. One group of
// segment 3 with items 7 and 9 becomes 2, 3, 7, 9, 0. The groups of a cell end where those of the
// next begin, so cell_groups holds one entry more than there are cells.
void write_cell(ByteWriter& out, const course::RoadGrid& grid, std::size_t cell) {
    for (int g = grid.cell_groups[cell]; g < grid.cell_groups[cell + 1]; ++g) {
        const course::RoadGridGroup& group = grid.groups[g];
        out.u16(group.end - group.first);
        out.u16(group.segment);
        for (int ref = group.first; ref < group.end; ++ref) {
            out.u16(grid.refs[ref].item);
        }
    }
    out.u16(0);
}

void write_grid(ByteWriter& out, std::size_t field, const course::RoadGrid& grid) {
    if (!grid.usable()) {
        // The header field stays as write_header left it.
        return;
    }
    begin_table(out, field);
    const std::size_t grid_header = out.size();
    // Holds the place of the cell table's offset, which is known only after the breakpoints and is
    // patched in below.
    out.u32(0);
    out.u16(grid.xs.size());
    out.u16(grid.zs.size());
    for (const std::vector<float>* axis : {&grid.xs, &grid.zs}) {
        for (const float breakpoint : *axis) {
            out.f32(breakpoint);
        }
    }
    begin_table(out, grid_header);
    const std::size_t table = out.size();
    const std::size_t cells = grid.cell_groups.size() - 1;
    out.zeros(4 * cells);
    // One zero count serves as the list of every empty cell, so such a cell costs only its offset.
    const std::size_t empty_list = out.size();
    out.u16(0);
    for (std::size_t cell = 0; cell < cells; ++cell) {
        const bool empty = grid.cell_groups[cell] == grid.cell_groups[cell + 1];
        // The offset is taken before write_cell appends, so it marks the start of the cell's list.
        out.patch_u32(table + 4 * cell, empty ? empty_list : out.size());
        if (!empty) {
            write_cell(out, grid, cell);
        }
    }
}

void write_carried(ByteWriter& out, std::size_t count_field, std::size_t offset_field,
                   const RoadTable& table) {
    // With no records, neither the count nor the offset is patched and nothing is appended.
    if (table.count != 0) {
        out.patch_u32(count_field, table.count);
        begin_table(out, offset_field);
        out.bytes(table.records);
    }
}

}  // namespace

Bytes write_road(const course::Road& road, const RoadTable& pylons, const RoadTable& lamps) {
    ByteWriter out;
    write_header(out, road);
    write_point_tables(out, road);
    write_segments(out, road);
    write_grid(out, header::road_grid, road.road_grid);
    write_grid(out, header::wall_grid, road.wall_grid);
    write_carried(out, header::pylon_count, header::pylons, pylons);
    write_carried(out, header::lamp_count, header::lamps, lamps);
    return out.take();
}

}  // namespace trov::sample
