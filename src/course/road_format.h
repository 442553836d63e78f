#pragma once

#include <cstddef>

/// The byte layout of a "ZVRW" block. Offsets within the block count from its start.
namespace trov::course::road_format {

constexpr std::size_t kHeaderSize = 96;

namespace header {
constexpr std::size_t base = 4;
constexpr std::size_t length = 24;
constexpr std::size_t flags = 32;
constexpr std::size_t marker_count = 34;  // 16 bits; the other counts have 32.
constexpr std::size_t markers = 36;
constexpr std::size_t grid_slot_count = 40;
constexpr std::size_t grid_slots = 44;
constexpr std::size_t segment_count = 48;
constexpr std::size_t segments = 52;
constexpr std::size_t wall_point_count = 56;
constexpr std::size_t wall_points = 60;
constexpr std::size_t checkpoint_count = 64;
constexpr std::size_t checkpoints = 68;
constexpr std::size_t road_grid = 72;
constexpr std::size_t wall_grid = 76;
constexpr std::size_t pylon_count = 80;
constexpr std::size_t pylons = 84;
constexpr std::size_t lamp_count = 88;
constexpr std::size_t lamps = 92;
}  // namespace header

namespace segment {
constexpr std::size_t vertex_count = 0;
constexpr std::size_t triangle_count = 2;
constexpr std::size_t vertices = 4;
constexpr std::size_t triangles = 8;
constexpr std::size_t ids = 16;
constexpr std::size_t id_count = 20;
constexpr std::size_t link_count = 22;
constexpr std::size_t links = 24;
}  // namespace segment

constexpr std::size_t kMarkerSize = 8;
constexpr std::size_t kPointSize = 16;  // Grid slots, vertices and wall points.
constexpr std::size_t kTriangleSize = 16;
constexpr std::size_t kSegmentSize = 64;
constexpr std::size_t kCheckpointSize = 32;
constexpr std::size_t kGridHeaderSize = 8;
constexpr std::size_t kMaxLinks = 20;
/// The link list of "segment -1" lies just before the segment table.
constexpr std::size_t kRootLinksSize = kSegmentSize - segment::link_count;

}  // namespace trov::course::road_format
