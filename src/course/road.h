#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/bytes/bytes.h"
#include "core/maths/vec.h"

namespace trov::course {

/// Course geometry is in metres, with y up.
using trov::Vec3;

/// A ceiling above every road.
constexpr float kAnyHeight = 1e30f;

/// Bits of a triangle's flag byte.
namespace road_flag {
constexpr std::uint8_t pit_lane = 0x01;
constexpr std::uint8_t second_surface = 0x02;  ///< Paved materials use grip classes 12 to 14.
constexpr std::uint8_t stop_box = 0x04;
constexpr std::uint8_t leaves = 0x20;
}  // namespace road_flag

/// The surface class that picks a tyre's grip on a material with the given flag byte.
std::uint8_t surface_class(std::uint8_t material, std::uint8_t flags);

/// The surface class of a wheel's surface word (the material in its low byte, the triangle's flag
/// byte above it), at most 15: the class that picks a tyre's smoke and its sounds.
int surface_class_of_word(std::uint32_t surface_word);

struct RoadMarker {
    static constexpr std::uint16_t kTiming = 2;  ///< The kind of the two flags below.
    static constexpr std::uint16_t kSector = 0;
    static constexpr std::uint16_t kLogger = 1;

    std::uint16_t kind = 0;
    std::uint16_t flag = 0;
    float distance = 0;
};

struct GridSlot {
    Vec3 position{};
    float heading = 0;
};

struct WallPoint {
    Vec3 position{};
    /// Low half: +n at the first point of a run of n points, -n at its last. High half: a tag.
    std::uint32_t info = 0;
};

/// The number of points in the run that starts at `first`; a bad mark takes all that are left.
std::size_t wall_run_length(std::span<const WallPoint> points, std::size_t first);

/// A line across the road from (x0, z0) to (x1, z1). nx * x + nz * z + d is positive before it.
struct Checkpoint {
    float x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    float distance = 0;
    float nx = 0, nz = 0, d = 0;
};

struct RoadTriangle {
    std::uint16_t a = 0, b = 0, c = 0;
    std::uint32_t surface_word = 0;  ///< The low byte is the material.
    std::uint32_t flag_word = 0;     ///< The low byte holds `road_flag` bits.
    std::uint16_t surface = 0;       ///< The low halves of the two words.
    std::uint16_t flags = 0;
};

/// The weights of a triangle's corners at (x, z), seen from above; nothing outside the triangle.
std::optional<Vec3> corner_weights(const Vec3& a, const Vec3& b, const Vec3& c, float x, float z);

struct RoadSegment {
    std::vector<Vec3> vertices;
    std::vector<RoadTriangle> triangles;
    std::vector<std::uint16_t> checkpoint_ids;
    std::vector<std::uint32_t> shades;  ///< Two light levels a vertex; 65535 is full light.
    std::vector<std::uint16_t> links;   ///< Neighbouring segments.
    Vec3 bounds_min{};
    Vec3 bounds_max{};

    /// Sets the bounds from the vertices.
    void measure();
    /// Whether the bounds, seen from above, hold the point.
    bool covers(float x, float z) const;
};

struct RoadGridRef {
    std::uint16_t segment = 0;
    std::uint16_t item = 0;  ///< A triangle of that segment, or a wall point of the road.
};

struct RoadGridGroup {
    std::uint16_t segment = 0;
    std::int32_t first = 0;
    std::int32_t end = 0;
};

/// Triangles or wall points by cell. Cell (ix, iz) has the index iz * (xs.size() - 1) + ix.
struct RoadGrid {
    std::vector<float> xs;
    std::vector<float> zs;
    std::vector<std::int32_t> cell_refs;  ///< Where each cell starts in `refs`, then the total.
    std::vector<RoadGridRef> refs;
    std::vector<std::int32_t> cell_groups;  ///< The same for `groups`.
    std::vector<RoadGridGroup> groups;

    bool usable() const { return xs.size() >= 2 && zs.size() >= 2; }
};

/// A course's drivable surface, walls, checkpoints and start grid. Every index in a parsed road is
/// in range, except `root_links` and `checkpoint_ids`. Any thread may read it.
struct Road {
    static constexpr std::uint16_t kCircuit = 0x0001;  ///< In `flags`: the course is a loop.
    static constexpr std::uint16_t kLamps = 0x0100;    ///< In `flags`: lamps light the cars.

    float length = 0;
    std::vector<RoadMarker> markers;
    std::vector<GridSlot> grid_slots;
    std::vector<RoadSegment> segments;
    std::vector<WallPoint> wall_points;
    std::vector<std::vector<Vec3>> walls;  ///< `wall_points`, split into runs.
    std::vector<Checkpoint> checkpoints;
    std::uint16_t flags = 0;
    RoadGrid road_grid;
    RoadGrid wall_grid;
    std::vector<std::uint16_t> root_links;  ///< The links of a car that is on no segment.
    /// The 128 bytes from the start-grid table on. The console reads eight slots there however
    /// many the course has, and sees the words marked in the mask as addresses built for `base`.
    std::array<std::uint32_t, 32> grid_words{};
    std::uint32_t grid_word_mask = 0;
    std::uint32_t base = 0;

    /// Reads a "ZVRW" block. Throws FormatError.
    static Road parse(ByteSpan bytes);

    std::size_t triangle_count() const;
    /// For each segment, the number of triangles in the segments before it.
    std::vector<std::uint32_t> first_triangles() const;
    /// The distances of the sector or logger markers, in stored order.
    std::vector<float> timing_marks(std::uint16_t flag) const;
    /// The highest road at (x, z) that is not above `ceiling`. Uses no grid, so it is slow.
    std::optional<float> height_at(float x, float z, float ceiling = kAnyHeight,
                                   std::uint32_t* flag_word = nullptr) const;
    /// The checkpoints in order of distance.
    std::vector<Checkpoint> sorted_checkpoints() const;
    /// The middles of the checkpoints, in order of distance, on the road.
    std::vector<Vec3> centre_line() const;
};

}  // namespace trov::course
