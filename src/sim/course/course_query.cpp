#include "sim/course/course_query.h"

#include <algorithm>

#include "sim/collide/host_signs.h"
#include "sim/course/tri_test.h"

namespace trov::sim::exact {
namespace {

using ee::F;
using ee::kZero;

constexpr int kMaxSectors = 4;
constexpr unsigned kStoredSlots = 8;

std::vector<F> marks(const course::Road& road, std::uint16_t flag) {
    std::vector<F> distances;
    for (const float distance : road.timing_marks(flag)) {
        distances.push_back(ee::from_host(distance));
    }
    return distances;
}

namespace host = collide::exact;

/// Which way the console's sign of a side's cross product goes, where the host settles it.
enum class Side { left, right, open };

/// The side of the line from `from` to `to` on which `q` lies, as the sign of the console's
/// `(to.x - from.x) * (q.z - from.z) - (to.z - from.z) * (q.x - from.x)`.
Side side_of(host::HostPoint from, host::HostPoint to, host::HostPoint q) {
    if (host::plainly_right_of(from, to, q)) {
        return Side::right;
    }
    return host::plainly_left_of(from, to, q) ? Side::left : Side::open;
}

}  // namespace

CourseQuery::CourseQuery(const course::Road& road)
    : length(ee::from_host(road.length)),
      circuit(static_cast<std::uint8_t>(road.flags)),
      grid_words_(road.grid_words),
      grid_word_mask_(road.grid_word_mask),
      base_(road.base),
      cells_(road.road_grid),
      cell_groups_(road.road_grid.cell_groups),
      groups_(road.road_grid.groups),
      refs_(road.road_grid.refs),
      links_(road),
      sector_marks_(marks(road, course::RoadMarker::kSector)),
      logger_marks_(marks(road, course::RoadMarker::kLogger)) {
    using ee::from_host;
    for (const course::GridSlot& place : road.grid_slots) {
        const Vec3 at = exact::from_host(place.position);
        slots.push_back({at.x, at.y, at.z, from_host(place.heading)});
    }
    for (const course::RoadSegment& source : road.segments) {
        Segment segment{{}, source.triangles, source.checkpoint_ids};
        for (std::size_t i = 0; i < source.vertices.size(); ++i) {
            segment.vertices.push_back(
                {exact::from_host(source.vertices[i]), Shades::of(source, i)});
        }
        segments_.push_back(std::move(segment));
    }
    for (const course::Checkpoint& c : road.checkpoints) {
        checkpoints_.push_back({from_host(c.x0), from_host(c.z0), from_host(c.x1), from_host(c.z1),
                                from_host(c.distance), from_host(c.nx), from_host(c.nz),
                                from_host(c.d)});
        host_checkpoints_.push_back(host_checkpoint(checkpoints_.back()));
    }
}

CourseQuery::HostCheckpoint CourseQuery::host_checkpoint(const Checkpoint& c) {
    using collide::exact::bounds::host;
    using collide::exact::bounds::moderate;
    return {host(c.x0),
            host(c.z0),
            host(c.x1),
            host(c.z1),
            host(c.nx),
            host(c.nz),
            host(c.d),
            moderate(c.x0) && moderate(c.z0) && moderate(c.x1) && moderate(c.z1),
            moderate(c.nx) && moderate(c.nz) && moderate(c.d)};
}

// The host's doubles first rule out the checkpoints whose line the point is surely before, or
// whose next line it is surely past, and settle the sides it surely lies within; the console's
// arithmetic takes the rest, and each test it makes is the one it made before.
bool CourseQuery::in_checkpoints(F x, F z, int segment, F& distance) const {
    const host::HostPoint point = host::host_point({x, z});
    const auto line_of = [](const HostCheckpoint& c) {
        return host::HostEdge{c.nx, c.nz, c.d, c.line_plain};
    };
    const auto first_end = [](const HostCheckpoint& c) {
        return host::HostPoint{c.x0, c.z0, c.ends_plain};
    };
    const auto second_end = [](const HostCheckpoint& c) {
        return host::HostPoint{c.x1, c.z1, c.ends_plain};
    };
    for (const std::size_t id : segments_[segment].checkpoint_ids) {
        if (id >= checkpoints_.size() || (id + 1 == checkpoints_.size() && !circuit)) {
            continue;
        }
        const std::size_t next = (id + 1) % checkpoints_.size();
        const HostCheckpoint& host_from = host_checkpoints_[id];
        const HostCheckpoint& host_to = host_checkpoints_[next];
        if (host::plainly_outside(point, line_of(host_from)) ||
            host::plainly_inside(point, line_of(host_to))) {
            continue;
        }
        const Checkpoint& from = checkpoints_[id];
        const F before_start = (from.nx * x + from.nz * z) + from.d;
        if (before_start > kZero) {
            continue;
        }
        const Checkpoint& to = checkpoints_[next];
        const F before_end = (to.nx * x + to.nz * z) + to.d;
        if (before_end < kZero) {
            continue;
        }
        const Side first_side = side_of(first_end(host_from), first_end(host_to), point);
        if (first_side == Side::right ||
            (first_side == Side::open &&
             (to.x0 - from.x0) * (z - from.z0) - (to.z0 - from.z0) * (x - from.x0) < kZero)) {
            continue;
        }
        const Side second_side = side_of(second_end(host_from), second_end(host_to), point);
        if (second_side == Side::left ||
            (second_side == Side::open &&
             (to.x1 - from.x1) * (z - from.z1) - (to.z1 - from.z1) * (x - from.x1) > kZero)) {
            continue;
        }
        const F end = to.distance < from.distance ? to.distance + length : to.distance;
        distance =
            from.distance + ((end - from.distance) * before_start) / (before_start - before_end);
        if (distance >= length) {
            distance -= length;
        }
        return true;
    }
    return false;
}

F CourseQuery::progress(F x, F /*y*/, F z, int segment) const {
    F distance;
    const auto found_in = [&](int candidate) { return in_checkpoints(x, z, candidate, distance); };
    if (static_cast<std::uint32_t>(segment) < segments_.size()) {
        return found_in(segment) || std::ranges::any_of(links_.of(segment), found_in) ? distance
                                                                                      : kZero;
    }
    for (int candidate = 0; candidate < std::ssize(segments_); ++candidate) {
        if (found_in(candidate)) {
            return distance;
        }
    }
    return kZero;
}

std::array<std::uint32_t, 4> CourseQuery::slot(int n, std::uint32_t address) const {
    std::array<std::uint32_t, 4> words{};
    if (static_cast<unsigned>(n) >= kStoredSlots) {
        return words;
    }
    for (int k = 0; k < 4; ++k) {
        const int index = 4 * n + k;
        const bool relocated = (grid_word_mask_ >> index) & 1;
        words[k] = grid_words_[index] + (relocated ? address - base_ : 0);
    }
    return words;
}

int CourseQuery::sectors() const {
    return std::min(static_cast<int>(sector_marks_.size()) + 1, kMaxSectors);
}

F CourseQuery::sector_start(int n) const {
    if (n < 0) {
        return kZero;
    }
    return n < sectors() - 1 ? sector_marks_[n] : ee::kMinusOne;
}

int CourseQuery::logger_marks() const {
    return static_cast<int>(logger_marks_.size());
}

F CourseQuery::logger_mark(int n) const {
    return n >= 0 && n < logger_marks() ? logger_marks_[n] : kZero;
}

}  // namespace trov::sim::exact
