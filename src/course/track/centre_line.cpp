/*
 * Builds a closed line of points, one for each checkpoint, and converts between world positions
 * and lap distance with a sideways offset. Construction first gives each checkpoint a height and a
 * direction, then fills directions that are missing, and last moves each point to the middle of
 * the drivable road found by probing. Lookups treat the line as stretches between neighbouring
 * points, the last one running to the first point a lap later. Locating tries the stretches whose
 * gates enclose the position before it falls back to the closest stretch, near a hinted distance
 * first where there is one.
 */
#include "course/track/centre_line.h"

#include <algorithm>
#include <cmath>

#include "course/track/road_index.h"
#include "course/track/surface.h"

namespace trov::track {
namespace {

constexpr float kTiny = 1e-6f;
constexpr float kHeadroom = 6;
constexpr float kSameLevel = 4;
constexpr float kScanStep = 0.5f;
constexpr float kNarrowestRoad = 3;
constexpr float kBeyondCheckpoints = 10;
constexpr float kHeightWeight = 0.25f;
// Scores are in squared metres, so this is a miss of 60 m on the level.
constexpr float kLostScore = 60 * 60;

// The shift is scaled by the direction's length, so a blended direction shorter than one moves the
// point by less than `lateral` metres.
Vec3 beside(Vec3 point, Vec3 direction, float lateral) {
    return {point.x + direction.z * lateral, point.y, point.z - direction.x * lateral};
}

Vec3 level(Vec3 v) {
    return {v.x, 0, v.z};
}

bool drivable(const sim::SurfaceHit& hit) {
    const int material = surface_material(hit.surface);
    const bool firm = material <= 1 || material == 5 || (material >= 7 && material <= 9);
    return hit.hit && firm && !(surface_flags(hit.surface) & course::road_flag::pit_lane);
}

/// A drivable part of a line across the road.
struct Run {
    float start;
    float end;
    float height;

    /// Lower is better: wide, and near the checkpoint's middle.
    float score() const {
        // A run that spans the middle has no distance penalty. One from 2 to 8 scores 4 * 2 - 6 =
        // 2 and loses to one from -2 to 2, which scores -4.
        const float away = start <= 0 && end >= 0 ? 0 : std::min(std::fabs(start), std::fabs(end));
        return 4 * away - (end - start);
    }
};

/// With `level_height`, only road near that height counts.
std::optional<Run> best_run(const RoadIndex& road, Vec3 middle, Vec3 direction, float half_width,
                            std::optional<float> level_height) {
    // The ceiling keeps a bridge overhead from hiding the road at the wanted level, as a probe
    // reports the highest surface below it.
    const float ceiling = level_height ? *level_height + kSameLevel : INFINITY;
    const int steps = static_cast<int>(half_width / kScanStep);
    std::optional<Run> best;
    std::optional<Run> open;
    // The extra step past the end is never counted as road; it only closes a run that is still
    // open. A half width of 5 m samples -5 to 5, and the step at 5.5 ends the run.
    for (int step = -steps; step <= steps + 1; ++step) {
        const float offset = step * kScanStep;
        const Vec3 point = beside(middle, direction, offset);
        const sim::SurfaceHit hit = road.probe(point.x, point.z, ceiling);
        const bool on_level = !level_height || std::fabs(hit.height - *level_height) < kSameLevel;
        if (step <= steps && drivable(hit) && on_level) {
            // A run keeps the height of its first sample, while each sample is compared with
            // `level_height` and not with its neighbour.
            open = open ? Run{open->start, offset, open->height} : Run{offset, offset, hit.height};
        } else if (open) {
            const bool wide = open->end - open->start >= kNarrowestRoad;
            if (wide && (!best || open->score() < best->score())) {
                best = open;
            }
            open.reset();
        }
    }
    return best;
}

/// Checkpoints reach over run-off and pit lanes, so their middles are not the road's.
Vec3 recentred(const RoadIndex& road, Vec3 middle, Vec3 direction, float half_width,
               std::optional<float> previous_height) {
    std::optional<Run> run = best_run(road, middle, direction, half_width, previous_height);
    // If no wide enough run lies at the previous point's level, the search is repeated at any
    // height, so a large drop or climb between checkpoints still finds road.
    if (!run && previous_height) {
        run = best_run(road, middle, direction, half_width, std::nullopt);
    }
    if (!run) {
        return middle;
    }
    Vec3 point = beside(middle, direction, (run->start + run->end) * 0.5f);
    // The height is probed again at the new middle, since the run only knows the height at its
    // start. The ceiling stays close to the run so that a deck above is not picked up.
    const sim::SurfaceHit hit = road.probe(point.x, point.z, run->height + kSameLevel);
    point.y = hit.hit ? hit.height : run->height;
    return point;
}

}  // namespace

CentreLine::CentreLine(std::span<const course::Checkpoint> checkpoints, float lap_length,
                       const RoadIndex& road)
    : length_(lap_length) {
    for (const course::Checkpoint& line : checkpoints) {
        Vec3 middle{(line.x0 + line.x1) * 0.5f, 0, (line.z0 + line.z1) * 0.5f};
        sim::SurfaceHit hit;
        if (!points_.empty()) {
            // Starting from the last point's height with some headroom keeps the line on the lower
            // road where another crosses above. If that finds nothing, the highest surface is
            // taken, and failing that the previous height stays.
            middle.y = points_.back().position.y;
            hit = road.probe(middle.x, middle.z, middle.y + kHeadroom);
        }
        hit = hit.hit ? hit : road.probe(middle.x, middle.z, INFINITY);
        middle.y = hit.hit ? hit.height : middle.y;
        const float size = std::hypot(line.nx, line.nz);
        // Travel runs against the checkpoint's normal. A zero vector marks a normal too short to
        // use, which is filled in once all points exist.
        const Vec3 direction = size > kTiny ? Vec3{-line.nx / size, 0, -line.nz / size} : Vec3{};
        const float half_width = 0.5f * std::hypot(line.x1 - line.x0, line.z1 - line.z0);
        points_.push_back({middle, line.distance, direction, half_width});
    }
    // This must come after the first loop, because it looks at the following point, and before the
    // recentring, which scans across the direction.
    fill_missing_directions();
    std::optional<float> previous_height;
    for (Point& point : points_) {
        point.position =
            recentred(road, point.position, point.direction, point.half_width, previous_height);
        // The recentred height guides the next point, so the line follows one level from
        // checkpoint to checkpoint; the first point has no level to keep to.
        previous_height = point.position.y;
    }
}

void CentreLine::fill_missing_directions() {
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (points_[i].direction == Vec3{}) {
            const Vec3 ahead = level(stretch_end(i).position - points_[i].position);
            points_[i].direction = ahead / std::max(std::hypot(ahead.x, ahead.z), kTiny);
        }
    }
}

float CentreLine::wrap(float distance) const {
    if (!(length_ > 0)) {
        return distance;
    }
    const float rest = std::fmod(distance, length_);
    // `fmod` keeps the sign of its input: on a 1000 m lap, -10 stays -10 and becomes 990 here.
    return rest < 0 ? rest + length_ : rest;
}

CentreLine::Point CentreLine::stretch_end(std::size_t i) const {
    if (i + 1 < points_.size()) {
        return points_[i + 1];
    }
    Point end = points_.front();
    // The distance must keep growing along the closing stretch, or blending from 950 to 0 would
    // run backwards through the lap. Callers wrap the result.
    end.distance += length_;
    return end;
}

bool CentreLine::outside(const Point& from, const Point& to,
                         const std::optional<Window>& window) const {
    if (!window) {
        return false;
    }
    const float half_lap = 0.5f * length_;
    // Adding half a lap before wrapping and taking it off after gives the shorter way round. On a
    // 1000 m lap with the window at 990 and a stretch from 0 to 20, 10 - 990 + 500 wraps to 520,
    // which is 20 m apart.
    const float offset = wrap(((from.distance + to.distance) * 0.5f - window->centre) + half_lap);
    return std::fabs(offset - half_lap) > window->reach + (to.distance - from.distance) * 0.5f;
}

/// Searches the stretches whose two checkpoint lines the position lies between.
CentreLine::Match CentreLine::between_gates(Vec3 position,
                                            const std::optional<Window>& window) const {
    Match best;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const Point& from = points_[i];
        const Point to = stretch_end(i);
        const float past_start = dot(level(position - from.position), from.direction);
        const float past_end = dot(level(position - to.position), to.direction);
        // A position exactly on a gate belongs to the stretch that starts there and not to the one
        // that ends there. It also keeps the divisor below above zero.
        if (past_start < 0 || past_end >= 0 || outside(from, to, window)) {
            continue;
        }
        // The share follows from the distances to both gates: 3 m past the start and 1 m short of
        // the end gives 3 / 4 = 0.75.
        const float t = past_start / (past_start - past_end);
        const Vec3 direction = mix(from.direction, to.direction, t);
        const float size = std::hypot(direction.x, direction.z);
        // Opposed gate directions can cancel out, leaving no sideways axis to measure along.
        if (size < kTiny) {
            continue;
        }
        const Vec3 point = mix(from.position, to.position, t);
        const Vec3 off = position - point;
        // Dividing by the squared length undoes the scaling that `beside` applies with the same
        // unnormalised blend, so `point_at` reads this offset on the same scale.
        const float lateral =
            (off.x * direction.z - direction.x * off.z) / dot(direction, direction);
        const float score = lateral * lateral + off.y * off.y * kHeightWeight;
        const float reach = std::max(from.half_width, to.half_width) + kBeyondCheckpoints;
        if (std::fabs(lateral) <= reach && score < best.score) {
            const float distance = wrap(mix(from.distance, to.distance, t));
            best = {{distance, lateral, point, direction / size}, score};
        }
    }
    return best;
}

// Uses the closest point on each straight stretch and ignores gate directions and road width, so
// it gives an answer where no pair of gates encloses the position.
CentreLine::Match CentreLine::nearest(Vec3 position, const std::optional<Window>& window) const {
    Match best;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const Point& from = points_[i];
        const Point to = stretch_end(i);
        if (outside(from, to, window)) {
            continue;
        }
        const Vec3 span = level(to.position - from.position);
        const float span_sq = dot(span, span);
        const float along = dot(level(position - from.position), span);
        // Clamping holds the point on the stretch; two points in the same place count as the
        // start.
        const float t = span_sq > 1e-9f ? std::clamp(along / span_sq, 0.0f, 1.0f) : 0;
        const Vec3 point = mix(from.position, to.position, t);
        const Vec3 off = position - point;
        const float score = off.y * off.y * kHeightWeight + off.x * off.x + off.z * off.z;
        if (score < best.score) {
            const Vec3 direction = span / std::sqrt(std::max(span_sq, 1e-12f));
            const float lateral = off.x * direction.z - direction.x * off.z;
            best = {{wrap(mix(from.distance, to.distance, t)), lateral, point, direction}, score};
        }
    }
    return best;
}

Location CentreLine::locate(Vec3 position, float hint, float reach) const {
    if (points_.size() < 2) {
        return {};
    }
    std::optional<Window> window;
    if (hint >= 0 && length_ > 0) {
        window = {hint, reach};
    }
    Match match = between_gates(position, window);
    // A hint that finds nothing is dropped and the whole lap is searched, before the looser
    // nearest search is tried.
    if (window && match.score == INFINITY) {
        match = between_gates(position, std::nullopt);
    }
    if (match.score < INFINITY) {
        return match.location;
    }
    match = nearest(position, window);
    // An unset match has an infinite score, so a window that holds no stretch also leads to the
    // full search.
    if (window && !(match.score < kLostScore)) {
        match = nearest(position, std::nullopt);
    }
    return match.location;
}

Vec3 CentreLine::point_at(float distance, float lateral) const {
    if (points_.size() < 2) {
        return points_.empty() ? Vec3{} : points_.front().position;
    }
    float s = wrap(distance);
    // The binary search relies on the points being sorted by distance.
    std::size_t passed =
        std::ranges::upper_bound(points_, s, {}, &Point::distance) - points_.begin();
    if (passed == 0) {
        // A distance before the first point lies on the closing stretch. With points at 20 and 950
        // on a 1000 m lap, 5 becomes 1005, between 950 and 1020.
        s += length_;
        passed = points_.size();
    }
    const Point& from = points_[passed - 1];
    const Point to = stretch_end(passed - 1);
    const float span = to.distance - from.distance;
    const float t = span > 0 ? std::clamp((s - from.distance) / span, 0.0f, 1.0f) : 0;
    return beside(mix(from.position, to.position, t), mix(from.direction, to.direction, t),
                  lateral);
}

}  // namespace trov::track
