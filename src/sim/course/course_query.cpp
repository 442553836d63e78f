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
        Segment segment{{}, source.triangles};
        for (std::size_t i = 0; i < source.vertices.size(); ++i) {
            segment.vertices.push_back(
                {exact::from_host(source.vertices[i]), Shades::of(source, i)});
        }
        segments_.push_back(std::move(segment));
        checkpoint_ids_.add(source.checkpoint_ids);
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

/// A point is in the stretch when it is not before the start line nor past the end line, and
/// within the sides joining the two lines' first ends and their second ends. The host's doubles
/// settle most of those tests first; the console's arithmetic makes each test they leave open,
/// the one it made before.
struct CourseQuery::Stretch {
    const Checkpoint& from;
    const Checkpoint& to;
    const HostCheckpoint& host_from;
    const HostCheckpoint& host_to;

    /// Whether the host puts the point surely before the start line or surely past the end line.
    bool plainly_outside(host::HostPoint point) const {
        return host::plainly_outside(point, line_of(host_from)) ||
               host::plainly_inside(point, line_of(host_to));
    }

    /// Positive before the start line, zero on it.
    F start_line(F x, F z) const { return (from.nx * x + from.nz * z) + from.d; }
    /// Negative past the end line.
    F end_line(F x, F z) const { return (to.nx * x + to.nz * z) + to.d; }

    bool within_first_side(F x, F z, host::HostPoint point) const {
        const Side side = side_of(first_end(host_from), first_end(host_to), point);
        return side == Side::left ||
               (side == Side::open &&
                !((to.x0 - from.x0) * (z - from.z0) - (to.z0 - from.z0) * (x - from.x0) < kZero));
    }

    bool within_second_side(F x, F z, host::HostPoint point) const {
        const Side side = side_of(second_end(host_from), second_end(host_to), point);
        return side == Side::right ||
               (side == Side::open &&
                !((to.x1 - from.x1) * (z - from.z1) - (to.z1 - from.z1) * (x - from.x1) > kZero));
    }

    /// Where between the two checkpoints' distances the point lies, by its lines' values, on a
    /// lap of `length`.
    F distance_at(F before_start, F before_end, F length) const {
        const F end = to.distance < from.distance ? to.distance + length : to.distance;
        const F distance =
            from.distance + ((end - from.distance) * before_start) / (before_start - before_end);
        return distance >= length ? distance - length : distance;
    }

private:
    static host::HostEdge line_of(const HostCheckpoint& c) {
        return {c.nx, c.nz, c.d, c.line_plain};
    }
    static host::HostPoint first_end(const HostCheckpoint& c) { return {c.x0, c.z0, c.ends_plain}; }
    static host::HostPoint second_end(const HostCheckpoint& c) {
        return {c.x1, c.z1, c.ends_plain};
    }
};

inline std::optional<CourseQuery::Stretch> CourseQuery::stretch_from(std::size_t id) const {
    if (id >= checkpoints_.size() || (id + 1 == checkpoints_.size() && !circuit)) {
        return std::nullopt;
    }
    const std::size_t next = (id + 1) % checkpoints_.size();
    return Stretch{checkpoints_[id], checkpoints_[next], host_checkpoints_[id],
                   host_checkpoints_[next]};
}

bool CourseQuery::in_checkpoints(F x, F z, int segment, F& distance) const {
    const host::HostPoint point = host::host_point({x, z});
    for (const std::size_t id : checkpoint_ids_[segment]) {
        const std::optional<Stretch> stretch = stretch_from(id);
        if (!stretch || stretch->plainly_outside(point)) {
            continue;
        }
        const F before_start = stretch->start_line(x, z);
        if (before_start > kZero) {
            continue;
        }
        const F before_end = stretch->end_line(x, z);
        if (before_end < kZero || !stretch->within_first_side(x, z, point) ||
            !stretch->within_second_side(x, z, point)) {
            continue;
        }
        distance = stretch->distance_at(before_start, before_end, length);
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
