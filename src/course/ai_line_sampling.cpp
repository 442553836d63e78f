/*
 * Turns the sparse points of an AI line into dense paths. One way is a smooth spline through the
 * points; the other rebuilds straights and circular arcs from each point's radius, feeding the
 * spans in order to an `ArcSampler` that remembers the direction in which the last one ended. Each
 * span yields its start but not its end, which the next span supplies, so an open path has its
 * last point appended separately. The version that takes a road builds the arc path, decides
 * whether it is a loop and then gives it heights.
 */
#include <algorithm>
#include <cmath>

#include "core/maths/numeric.h"
#include "course/ai_lines.h"
#include "course/track_frame.h"

namespace trov::course {
namespace {

constexpr float kFullTurn = 2 * kPi;
constexpr float kShortestSpan = 0.001f;
constexpr float kWorstScore = -1e30f;
constexpr float kHeadroom = 3;

int steps_along(float length, float step) {
    // The length is cut into equal parts, so the spacing may exceed `step`: 10 at a step of 3
    // gives 3 parts of 3.33. At least one part keeps the start of a short span.
    return std::max(1, saturate_cast<int>(length / step));
}

float catmull_rom(float p0, float p1, float p2, float p3, float t) {
    const float t2 = t * t;
    const float t3 = t * t2;
    // `linear` holds the constant term too. At t = 0 the curve gives p1 and at t = 1 it gives p2,
    // so it passes through the points; p0 and p3 only shape the slopes.
    const float linear = std::fma(p1, 2.0f, t * (p2 - p0));
    const float square = std::fma(p2, 4.0f, std::fma(p0, 2.0f, p1 * -5.0f)) - p3;
    const float cube = std::fma(p2, -3.0f, std::fma(p1, 3.0f, -p0)) + p3;
    return std::fma(cube, t3, std::fma(square, t2, linear)) * 0.5f;
}

float sign_of(float value) {
    return value > 0 ? 1.0f : -1.0f;
}

struct Arc {
    float centre_x = 0;
    float centre_z = 0;
    float start = 0;
    float sweep = 0;
};

/// The short way round a centre from one point to the other.
Arc arc_about(float x, float z, const AiPoint& from, const AiPoint& to) {
    const float start = std::atan2(from.z - z, from.x - x);
    float sweep = std::atan2(to.z - z, to.x - x) - start;
    // Two angles either side of the half turn differ by nearly a full one: from 3.0 to -3.0 is
    // -6.0, which becomes 0.28.
    while (sweep > kPi) {
        sweep -= kFullTurn;
    }
    while (sweep < -kPi) {
        sweep += kFullTurn;
    }
    return {x, z, start, sweep};
}

/// Walks spans in order. Two arcs of one radius join any two points; the direction in which the
/// previous span ended tells which of them is meant.
class ArcSampler {
public:
    explicit ArcSampler(float step) : step_(step) {}

    void add_span(const AiPoint& from, const AiPoint& to) {
        const float chord = std::hypot(to.x - from.x, to.z - from.z);
        // Points that coincide have no direction, and dividing by their chord would spoil the
        // samples. The remembered direction stays as it was.
        if (chord < kShortestSpan) {
            return;
        }
        const float radius = from.starts_arc() ? from.radius : 0;
        // A circle narrower than the chord can't reach both points, so such a span is straight, as
        // is one with radius 0. The test also keeps the square root in `choose_arc` above zero.
        if (std::fabs(radius) > chord * 0.5f) {
            add_arc(choose_arc(from, to, chord), radius);
        } else {
            add_straight(from, to, chord);
        }
    }

    std::vector<Vec3> samples;

private:
    struct Direction {
        float x, z;
    };

    // The cosine of the angle between the previous span's end and the arc's start: 1 when the arc
    // carries straight on, -1 when it doubles back. Needs `direction_` to be set.
    float alignment(const Arc& arc) const {
        const float turn = sign_of(arc.sweep);
        return std::fma(-direction_->x, std::sin(arc.start) * turn,
                        direction_->z * (std::cos(arc.start) * turn));
    }

    Arc choose_arc(const AiPoint& from, const AiPoint& to, float chord) const {
        const float dx = to.x - from.x;
        const float dz = to.z - from.z;
        // The distance from the chord's middle to either centre: radius 5 and chord 6 give sqrt(25
        // - 9) = 4. The radius's sign picks the side for the short arc; the long arc's centre lies
        // opposite.
        const float rise = std::sqrt(std::fma(from.radius, from.radius, (chord * -0.25f) * chord));
        const float mid_x = std::fma(dx, 0.5f, from.x);
        const float mid_z = std::fma(dz, 0.5f, from.z);
        const float side = sign_of(from.radius);

        Arc minor = arc_about(std::fma(dz / chord * rise, side, mid_x),
                              std::fma(-dx / chord * rise, side, mid_z), from, to);
        // The first span has nothing to continue from, so it takes the short arc.
        if (!direction_) {
            return minor;
        }
        float minor_score = alignment(minor);
        // A cosine can't be this low, so only a NaN fails the test; the long arc then wins if its
        // own score is a number.
        if (!(minor_score > kWorstScore)) {
            minor_score = kWorstScore;
            minor = {};
        }
        Arc major = arc_about(std::fma(-dz / chord * rise, side, mid_x),
                              std::fma(dx / chord * rise, side, mid_z), from, to);
        // `arc_about` gives the short way, so the long one is the rest of the turn in the other
        // sense: 1.2 becomes -5.08. Both candidates then turn the same way.
        major.sweep += major.sweep > 0 ? -kFullTurn : kFullTurn;
        return alignment(major) > minor_score ? major : minor;
    }

    void add_arc(const Arc& arc, float radius) {
        const int count = steps_along(std::fabs(radius * arc.sweep), step_);
        for (int i = 0; i < count; ++i) {
            const float angle = arc.start + (arc.sweep * i) / count;
            samples.push_back({std::fma(std::fabs(radius), std::cos(angle), arc.centre_x), 0,
                               std::fma(std::fabs(radius), std::sin(angle), arc.centre_z)});
        }
        // The tangent at the arc's end, pointing the way it is driven, for the next span's choice.
        const float turn = sign_of(arc.sweep);
        const float end = arc.start + arc.sweep;
        direction_ = {-std::sin(end) * turn, turn * std::cos(end)};
    }

    void add_straight(const AiPoint& from, const AiPoint& to, float chord) {
        const float dx = to.x - from.x;
        const float dz = to.z - from.z;
        const int count = steps_along(chord, step_);
        for (int i = 0; i < count; ++i) {
            const float t = static_cast<float>(i) / count;
            samples.push_back({std::fma(dx, t, from.x), 0, std::fma(dz, t, from.z)});
        }
        direction_ = {dx / chord, dz / chord};
    }

    float step_;
    std::optional<Direction> direction_;
};

bool runs_round_road(const AiLine& line, const Road& road) {
    const TrackFrame frame(road);
    std::vector<float> distances;
    for (const AiPoint& point : line.points) {
        float lateral = 0;
        // `project` writes the distance straight into the new element; the lateral offset is not
        // used.
        frame.project(point.x, point.z, distances.emplace_back(), lateral);
    }
    return runs_round_lap(distances, frame.length);
}

}  // namespace

std::vector<Vec3> AiLine::sample(float step) const {
    std::vector<Vec3> samples;
    const int n = static_cast<int>(points.size());
    const auto control = [&](int i) -> const AiPoint& {
        // A closed line wraps, so -1 is the last point and n the first. An open one repeats its
        // end points as the missing neighbours.
        return points[closed ? (i + n) % n : std::clamp(i, 0, n - 1)];
    };
    const bool loops = closed && n >= 2;
    for (int i = 0; i < (loops ? n : n - 1); ++i) {
        const AiPoint &p0 = control(i - 1), &p1 = control(i);
        const AiPoint &p2 = control(i + 1), &p3 = control(i + 2);
        const int count = steps_along(std::hypot(p2.x - p1.x, p2.z - p1.z), step);
        for (int j = 0; j < count; ++j) {
            const float t = static_cast<float>(j) / count;
            samples.push_back({catmull_rom(p0.x, p1.x, p2.x, p3.x, t),
                               catmull_rom(p0.y, p1.y, p2.y, p3.y, t),
                               catmull_rom(p0.z, p1.z, p2.z, p3.z, t)});
        }
    }
    if (!loops && n > 0) {
        samples.push_back({points.back().x, points.back().y, points.back().z});
    }
    return samples;
}

std::vector<Vec3> AiLine::sample_arcs(float step, bool as_loop) const {
    ArcSampler sampler(step);
    const std::size_t n = points.size();
    // A step of zero or less can't divide a span and a single point has none, so the points come
    // back as they are, at height 0.
    if (step <= 0 || n < 2) {
        for (const AiPoint& point : points) {
            sampler.samples.push_back({point.x, 0, point.z});
        }
        return std::move(sampler.samples);
    }
    for (std::size_t i = 0; i < (as_loop ? n : n - 1); ++i) {
        sampler.add_span(points[i], points[(i + 1) % n]);
    }
    if (!as_loop) {
        sampler.samples.push_back({points.back().x, 0, points.back().z});
    }
    return std::move(sampler.samples);
}

std::vector<Vec3> AiLine::sample(const Road& road, float step) const {
    // A line whose ends are too far apart for `closed` still loops if its points go round the lap.
    std::vector<Vec3> path = sample_arcs(step, closed || runs_round_road(*this, road));
    lay_on_road(path, [&](float x, float z, float top) { return road.height_at(x, z, top); });
    return path;
}

bool runs_round_lap(std::span<const float> distances, float lap_length) {
    if (distances.size() <= 2 || !(lap_length > 0)) {
        return false;
    }
    const auto ahead = [&](float from, float to) {
        // The way forwards, over the start line if need be: on a lap of 1000, from 950 to 20 is
        // 70. A step backwards counts as nearly a whole lap, so points must come in driving order.
        return std::fmod(lap_length + (to - from), lap_length);
    };
    float covered = 0;
    for (std::size_t i = 1; i < distances.size(); ++i) {
        covered += ahead(distances[i - 1], distances[i]);
    }
    // On a lap of 1000, points from 0 to 700 pass with 700 covered and 300 left. The second test
    // refuses a line of one and a half laps, which ends 500 short of its start.
    return covered > lap_length * 0.6f &&
           ahead(distances.back(), distances.front()) < lap_length * 0.4f;
}

void lay_on_road(std::vector<Vec3>& path, const HeightQuery& height_at) {
    std::optional<float> previous;
    for (Vec3& point : path) {
        std::optional<float> height;
        if (previous) {
            // Looking no higher than 3 above the last point keeps a path at height 2 off a bridge
            // at 8.
            height = height_at(point.x, point.z, *previous + kHeadroom);
        }
        if (!height) {
            height = height_at(point.x, point.z, kAnyHeight);
        }
        // Where there is no road the last height carries on, or 0 before any was found.
        point.y = height.value_or(previous.value_or(0.0f));
        previous = point.y;
    }
}

}  // namespace trov::course
