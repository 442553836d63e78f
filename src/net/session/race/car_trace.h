#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "net/wire/car_snapshot.h"

namespace trov::net {

/// Where a car was at one of its states, in host floats: horizontal position (x, z), height,
/// velocity and heading, by its sender's step. Every machine counts a race's steps from its start,
/// 60 a second, and the session takes no state of a step beyond what the race has run; the race
/// time a state also carries is only its sender's word, and is not read.
struct TracePoint {
    std::uint32_t sequence = 0;
    float x = 0;
    float z = 0;
    float height = 0;
    float vx = 0;
    float vz = 0;
    float heading = 0;   ///< radians
    float yaw_rate = 0;  ///< radians a second, as the state claims it
};

/// How a car moved over a stretch of its trace: its velocity and turn as the states claim them at
/// its end, and as its positions and headings show them over the whole stretch.
struct TraceMotion {
    float claimed_vx = 0;
    float claimed_vz = 0;
    float shown_vx = 0;
    float shown_vz = 0;
    float claimed_turn = 0;  ///< radians a second, either way
    float shown_turn = 0;    ///< as the headings show it
    double span = 0;         ///< seconds the stretch covers; 0 for a single state
};

/// Steps of a race a second.
inline constexpr double kTraceStepsPerSecond = 60;

/// The last few seconds of one car's states, as they arrived: enough to tell where it could have
/// been at a moment and how fast it was going. Owned by its judge; one thread.
class CarTrace {
public:
    /// Four seconds of a player's states, eight of a CPU car's.
    static constexpr std::size_t kPoints = 240;

    void add(const CarSnapshot& snapshot);
    bool empty() const { return count_ == 0; }

    /// The point whose step lies nearest `sequence`; the trace must not be empty.
    const TracePoint& nearest_step(std::uint32_t sequence) const;
    /// The newest point of a step no later than `step`; null when the trace holds none.
    const TracePoint* latest_by(std::uint32_t step) const;
    /// How the car moved over the `span` seconds up to `at`.
    TraceMotion motion_before(const TracePoint& at, double span) const;

private:
    const TracePoint& point(std::size_t i) const { return points_[i % kPoints]; }

    std::array<TracePoint, kPoints> points_{};
    std::size_t count_ = 0;  ///< points added, of which the last `kPoints` are held
};

/// The point of a state, in host floats.
TracePoint trace_point(const CarSnapshot& snapshot);

}  // namespace trov::net
