#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "course/road.h"
#include "sim/course/ground.h"
#include "sim/course/packed_lists.h"
#include "sim/course/road_cells.h"
#include "sim/course/segment_links.h"
#include "sim/course/shades.h"

namespace trov::sim::exact {

/// The console's own questions about a course: the road under a point, the distance along the lap,
/// the sectors and the start grid. Points are in the course frame. It keeps no reference to the
/// road and never changes, so any thread may ask.
class CourseQuery {
public:
    struct Slot {
        ee::F x, y, z, heading;
    };

    explicit CourseQuery(const course::Road& road);

    /// Reads `x`, `h`, `z` and `seg`, and fills in the rest. On a hit, `material_out` receives the
    /// triangle's whole surface value.
    void ground(Ground& sample, std::uint16_t* material_out = nullptr) const;
    /// The same on a fresh record.
    Ground ground_at(ee::F x, ee::F h, ee::F z, int segment) const;

    /// Sets `distance` when the point lies between the checkpoints of a valid segment.
    bool in_checkpoints(ee::F x, ee::F z, int segment, ee::F& distance) const;
    /// The distance along the lap, searched around `segment`, or everywhere when that is no
    /// segment's number. Zero for a point outside the checkpoints.
    ee::F progress(ee::F x, ee::F y, ee::F z, int segment) const;

    /// The words x, y, z and heading of slot 0 to 7 as the console holds them with the road block
    /// loaded at `address`, whether or not the course has that many slots.
    std::array<std::uint32_t, 4> slot(int n, std::uint32_t address) const;

    /// From 1 to 4.
    int sectors() const;
    /// Where sector n ends and the next starts; -1 when it ends at the lap line.
    ee::F sector_start(int n) const;
    int logger_marks() const;
    ee::F logger_mark(int n) const;

    ee::F length;
    std::uint8_t circuit;
    std::vector<Slot> slots;

private:
    struct Vertex : Vec3 {
        Shades shades;
    };

    struct Segment {
        std::vector<Vertex> vertices;
        std::vector<course::RoadTriangle> triangles;
    };

    struct Checkpoint {
        ee::F x0, z0, x1, z1, distance, nx, nz, d;
    };

    /// A checkpoint's ends and line in host doubles, which settle most of a point's comparisons
    /// with it before the console's arithmetic. `ends_plain` and `line_plain` when every value of
    /// the ends, or of the line, is moderate. Each on a line of the cache of its own, 58 bytes of
    /// 64: a stretch reads two side by side, on two lines rather than mostly three.
    struct alignas(64) HostCheckpoint {
        double x0, z0, x1, z1, nx, nz, d;
        bool ends_plain, line_plain;
    };

    static HostCheckpoint host_checkpoint(const Checkpoint& c);

    /// The road between one checkpoint and the next, the quadrilateral a point is tested against.
    struct Stretch;

    /// The stretch that starts at checkpoint `id`; none for an id past the checkpoints, or for the
    /// last checkpoint of a course that is no circuit.
    std::optional<Stretch> stretch_from(std::size_t id) const;

    struct Triangle;
    struct Found;

    Found highest_in(const course::RoadGridGroup& group, ee::F x, ee::F z) const;

    std::array<std::uint32_t, 32> grid_words_;
    std::uint32_t grid_word_mask_;
    std::uint32_t base_;
    RoadCells cells_;
    std::vector<std::int32_t> cell_groups_;
    std::vector<course::RoadGridGroup> groups_;
    std::vector<course::RoadGridRef> refs_;
    std::vector<Segment> segments_;
    PackedLists<std::uint16_t> checkpoint_ids_;  ///< By segment.
    SegmentLinks links_;
    std::vector<Checkpoint> checkpoints_;
    std::vector<HostCheckpoint> host_checkpoints_;
    std::vector<ee::F> sector_marks_;
    std::vector<ee::F> logger_marks_;
};

}  // namespace trov::sim::exact
