/*
 * Builds a course from its file and answers queries about it: road height, position along the
 * centre line, poses, AI paths and wall contacts. Construction takes over the parsed data, checks
 * the coordinates, settles the length and then builds `Impl`, whose three indexes do the
 * searching. The queries forward to those indexes or combine them: a pose, for example, takes its
 * place from the centre line or a grid slot and its height from a probe. Bad course data throws
 * while loading, whereas a query that finds nothing gives a miss, a fallback or an empty result.
 */
#include "course/track/track.h"

#include <algorithm>
#include <cmath>

#include "core/bytes/budget.h"
#include "core/maths/numeric.h"
#include "course/track/centre_line.h"
#include "course/track/road_index.h"

namespace trov::track {
namespace {

constexpr float kLargestCoordinate = 1 << 19;
/// Metres of checkpoint line in all; centring the road probes along every one of them.
constexpr std::uint64_t kMaxCheckpointWidth = 1 << 22;
constexpr float kClosingStretch = 15;
constexpr float kDirectionReach = 2;
constexpr float kLineSearchWindow = 400;
constexpr std::size_t kMaxSplits = 3;

void check_coordinates(std::initializer_list<float> values) {
    for (const float value : values) {
        // Written as a negated `<=` so that NaN, for which the comparison is false, is rejected as
        // well.
        if (!(std::fabs(value) <= kLargestCoordinate)) {
            throw FormatError("track: coordinate out of range");
        }
    }
}

/// Grids and searches are sized from the coordinates.
void check_road(const course::Road& road) {
    check_coordinates({road.length});
    for (const course::RoadSegment& segment : road.segments) {
        for (const Vec3& v : segment.vertices) {
            check_coordinates({v.x, v.y, v.z});
        }
    }
    for (const course::WallPoint& point : road.wall_points) {
        check_coordinates({point.position.x, point.position.y, point.position.z});
    }
    Budget width(kMaxCheckpointWidth, "track: course too large");
    for (const course::Checkpoint& c : road.checkpoints) {
        check_coordinates({c.x0, c.z0, c.x1, c.z1, c.distance, c.nx, c.nz});
        // Both ends have passed the range check above, so the length is finite and converts to an
        // integer without overflow. Fractions of a metre are dropped: a 12.7 m line costs 12.
        width.spend(static_cast<std::uint64_t>(std::hypot(c.x1 - c.x0, c.z1 - c.z0)));
    }
}

Pose make_pose(Vec3 position, Vec3 forward, float heading) {
    // A turn about the y axis, scalar part first, hence the half angles. The caller must pass a
    // `forward` that agrees with `heading`.
    return {position, {std::cos(heading / 2), 0, std::sin(heading / 2), 0}, forward, heading};
}

const course::AiLine* choose_line(const course::AiLines& all, int wanted) {
    const auto usable = [&](std::size_t i) {
        return i < all.lines.size() && all.lines[i].points.size() >= 2 ? &all.lines[i] : nullptr;
    };
    // An explicit request gets no substitute: a line that is absent or has fewer than two points
    // gives null. Only a negative number tries the candidates, in the order listed.
    if (wanted >= 0) {
        return usable(wanted);
    }
    for (const int candidate : {0, 1, 2, 5, 6}) {
        if (const course::AiLine* line = usable(candidate)) {
            return line;
        }
    }
    return nullptr;
}

bool runs_round_track(const course::AiLine& line, const Track& track) {
    std::vector<float> distances;
    float hint = Track::kNoHint;
    for (const course::AiPoint& point : line.points) {
        const float height = track.probe_or_ground(point.x, point.z, INFINITY).height;
        // Each distance found becomes the hint for the next point, so the search begins near the
        // stretch already being followed.
        hint = track.locate({point.x, height, point.z}, hint, kLineSearchWindow).distance;
        distances.push_back(hint);
    }
    return course::runs_round_lap(distances, track.length);
}

}  // namespace

struct Track::Impl {
    // Members are built in declaration order and `centre` is given `surface`, so `surface` must
    // stay declared before it.
    RoadIndex surface;
    CentreLine centre;
    WallIndex walls;

    explicit Impl(const Track& track)
        : surface(track.road),
          centre(track.checkpoints, track.length, surface),
          walls(track.walls) {}
};

std::unique_ptr<Track> Track::from_course_file(ByteSpan bytes, std::string name) {
    const course::CourseFile file = course::CourseFile::parse(bytes);
    const ByteSpan road_block = file.section(bytes, course::slot::road);
    if (road_block.empty()) {
        throw FormatError("track: course has no ZVRW road");
    }
    // The road is required, but a course without AI lines still loads, with an empty set.
    const ByteSpan line_block = file.section(bytes, course::slot::ai_lines);
    course::AiLines lines =
        line_block.empty() ? course::AiLines() : course::AiLines::parse(line_block);
    auto track =
        std::make_unique<Track>(course::Road::parse(road_block), std::move(lines), std::move(name));
    track->driver_sets = course::DriverSets::parse(bytes, file);
    return track;
}

// The later initialisers read the member `road`, not the moved-from parameter, so it must stay
// declared ahead of `length`, `grid_slots`, `checkpoints` and `walls`.
Track::Track(course::Road track_road, course::AiLines track_lines, std::string track_name)
    : name(std::move(track_name)),
      road(std::move(track_road)),
      lines(std::move(track_lines)),
      length(road.length),
      grid_slots(road.grid_slots),
      checkpoints(road.sorted_checkpoints()),
      walls(wall_lines(road)) {
    check_road(road);
    // The checkpoints are sorted, so the last is the farthest. If it lies at 4985 m, a road
    // without a positive length of its own becomes 5000 m long.
    if (length <= 0 && !checkpoints.empty()) {
        length = checkpoints.back().distance + kClosingStretch;
    }
    // Comes last because the indexes read the checked road, the final length, the checkpoints and
    // the walls.
    impl = std::make_unique<Impl>(*this);
}

// Defined here, where `Impl` is complete, because `unique_ptr` needs the full type to delete it.
Track::~Track() = default;

sim::SurfaceHit Track::probe(float x, float z, float top) const {
    return impl->surface.probe(x, z, top);
}

sim::SurfaceHit Track::probe_or_ground(float x, float z, float top) const {
    sim::SurfaceHit result = probe(x, z, top);
    // `hit` stays false, so a caller can still tell road from an estimate. The height is that of a
    // nearby vertex or, failing that, of the centre line.
    if (!result.hit) {
        const std::optional<float> nearby = impl->surface.nearest_vertex_height(x, z, top);
        result.height = nearby ? *nearby : locate({x, top, z}).point.y;
    }
    return result;
}

const char* Track::index_source() const {
    return impl->surface.uses_game_grid() ? "game" : "built";
}

Location Track::locate(const Vec3& position, float hint, float window) const {
    return impl->centre.locate(position, hint, window);
}

Vec3 Track::point_at(float distance, float lateral) const {
    return impl->centre.point_at(distance, lateral);
}

Vec3 Track::direction_at(float distance) const {
    // Takes the difference between points 2 m ahead and 2 m behind, using only x and z, so the
    // result is level. If the two coincide, the forward vector of heading 0 is returned.
    const Vec3 ahead =
        point_at(distance + kDirectionReach, 0) - point_at(distance - kDirectionReach, 0);
    const float size = std::hypot(ahead.x, ahead.z);
    return size < 1e-6f ? Vec3{0, 0, -1} : Vec3{ahead.x / size, 0, ahead.z / size};
}

Pose Track::centre_pose(float distance) const {
    constexpr float kHeadroom = 3;
    Vec3 position = point_at(distance, 0);
    // Probing from 3 m above the centre line ignores road that crosses higher up. On a miss the
    // centre line's own height stays.
    if (const sim::SurfaceHit hit = probe(position.x, position.z, position.y + kHeadroom);
        hit.hit) {
        position.y = hit.height;
    }
    const Vec3 forward = direction_at(distance);
    // Inverts the relation between `forward` and `heading`: facing (-1, 0, 0) gives atan2(1, 0), a
    // quarter turn.
    return make_pose(position, forward, std::atan2(-forward.x, -forward.z));
}

Pose Track::grid_pose(int slot) const {
    constexpr float kHeadroom = 50;
    if (grid_slots.empty()) {
        return centre_pose(0);
    }
    // With 20 slots, slot 25 becomes 19 and slot -1 becomes 0. The empty case must be handled
    // first, as it leaves no valid range to clamp to.
    const course::GridSlot& place = grid_slots[std::clamp<int>(slot, 0, grid_slots.size() - 1)];
    const Vec3& at = place.position;
    sim::SurfaceHit ground = probe(at.x, at.z, at.y + kHeadroom);
    // Nothing lies below the headroom, so road at any height is accepted next, and then an
    // estimate.
    if (!ground.hit) {
        ground = probe_or_ground(at.x, at.z, INFINITY);
    }
    // Slot headings are half a turn from the ones used here: a stored 0 becomes pi, which faces
    // +z.
    const float heading = place.heading + kPi;
    return make_pose({at.x, ground.height, at.z}, {-std::sin(heading), 0, -std::cos(heading)},
                     heading);
}

std::vector<Vec3> Track::racing_line(int line, float step) const {
    const course::AiLine* chosen = choose_line(lines, line);
    if (!chosen || !(length > 0)) {
        return {};
    }
    // A line not marked closed is still sampled as a loop if its points, located on the course, go
    // round the lap. A closed line skips that search.
    std::vector<Vec3> path =
        chosen->sample_arcs(step, chosen->closed || runs_round_track(*chosen, *this));
    course::lay_on_road(path, [this](float x, float z, float top) {
        const sim::SurfaceHit hit = probe(x, z, top);
        // A miss is passed on as no value, so that its default height of 0 is not taken for road.
        return hit.hit ? std::optional(hit.height) : std::nullopt;
    });
    return path;
}

void Track::wall_contacts(const Vec3& centre, float radius, std::vector<WallContact>& out) const {
    impl->walls.contacts(centre, radius, out);
}

WallContact Track::wall_contact(const Vec3& centre, float radius) const {
    std::vector<WallContact> contacts;
    wall_contacts(centre, radius, contacts);
    // With no contacts the default value has `hit` false. On equal depths the earliest contact
    // wins.
    return contacts.empty() ? WallContact()
                            : *std::ranges::max_element(contacts, {}, &WallContact::penetration);
}

std::vector<float> display_checkpoints(const course::Road& road) {
    std::vector<float> distances = road.timing_marks(course::RoadMarker::kSector);
    distances.resize(std::min(distances.size(), kMaxSplits));
    return distances;
}

}  // namespace trov::track
