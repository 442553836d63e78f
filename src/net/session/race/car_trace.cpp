/*
 * Keeps one car's latest states in a ring and reads its motion back from them. States are stored
 * in order of arrival, not of step, so both searches go through every held point. motion_before()
 * builds on nearest_step() to compare what a state claims with what the positions show.
 */
#include "net/session/race/car_trace.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/ee/float.h"

namespace trov::net {
namespace {

/// Two states closer in time than this show no motion worth reading.
constexpr double kShortestStretch = 0.02;

// Brings an angle to within half a turn of zero: headings 3.1 and -3.1 differ by 6.2, which
// becomes about -0.08.
float wrapped(float angle) {
    constexpr float kTurn = 2 * std::numbers::pi_v<float>;
    return angle - kTurn * std::round(angle / kTurn);
}

}  // namespace

TracePoint trace_point(const CarSnapshot& snapshot) {
    const CarMotion& m = snapshot.motion;
    // The simulation's second horizontal axis points the other way from the host's z.
    return {.sequence = snapshot.sequence,
            .x = ee::to_host(m.pos[0]),
            .z = -ee::to_host(m.pos[1]),
            .height = ee::to_host(m.pos[2]),
            .vx = ee::to_host(m.vel[0]),
            .vz = -ee::to_host(m.vel[1]),
            .heading = ee::to_host(m.heading),
            .yaw_rate = ee::to_host(m.yaw_rate)};
}

void CarTrace::add(const CarSnapshot& snapshot) {
    // Once 240 points are held, the next one overwrites the oldest, so a pointer or reference
    // handed out earlier may then show another state.
    points_[count_ % kPoints] = trace_point(snapshot);
    ++count_;
}

const TracePoint& CarTrace::nearest_step(std::uint32_t sequence) const {
    const std::size_t first = count_ > kPoints ? count_ - kPoints : 0;
    std::size_t best = count_ - 1;
    std::uint32_t best_gap = UINT32_MAX;
    for (std::size_t i = first; i < count_; ++i) {
        const std::uint32_t s = point(i).sequence;
        // Subtracting the smaller from the larger keeps the unsigned difference from wrapping.
        const std::uint32_t gap = s > sequence ? s - sequence : sequence - s;
        if (gap < best_gap) {
            best_gap = gap;
            best = i;
        }
    }
    return point(best);
}

const TracePoint* CarTrace::latest_by(std::uint32_t step) const {
    const std::size_t first = count_ > kPoints ? count_ - kPoints : 0;
    const TracePoint* latest = nullptr;
    for (std::size_t i = first; i < count_; ++i) {
        const TracePoint& p = point(i);
        if (p.sequence <= step && (latest == nullptr || p.sequence > latest->sequence)) {
            latest = &p;
        }
    }
    return latest;
}

TraceMotion CarTrace::motion_before(const TracePoint& at, double span) const {
    TraceMotion motion{.claimed_vx = at.vx,
                       .claimed_vz = at.vz,
                       .shown_vx = at.vx,
                       .shown_vz = at.vz,
                       .claimed_turn = std::fabs(at.yaw_rate),
                       .shown_turn = std::fabs(at.yaw_rate)};
    // Limited to the steps there are, so the target cannot fall below 0: at step 10, a span of
    // 0.25 s asks for 15 steps and gets 10.
    const double back = std::min<double>(at.sequence, std::round(span * kTraceStepsPerSecond));
    const TracePoint& before = nearest_step(at.sequence - static_cast<std::uint32_t>(back));
    const double dt = (static_cast<double>(at.sequence) - static_cast<double>(before.sequence)) /
                      kTraceStepsPerSecond;
    // One step (0.017 s) is too short, two (0.033 s) are enough. A nearest point later than `at`
    // gives a negative time and ends here too, with shown equal to claimed.
    if (dt < kShortestStretch) {
        return motion;
    }
    motion.span = dt;
    motion.shown_vx = static_cast<float>((at.x - before.x) / dt);
    motion.shown_vz = static_cast<float>((at.z - before.z) / dt);
    motion.shown_turn = static_cast<float>(std::fabs(wrapped(at.heading - before.heading)) / dt);
    return motion;
}

}  // namespace trov::net
