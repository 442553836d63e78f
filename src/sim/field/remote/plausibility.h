#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "net/wire/car_snapshot.h"

namespace trov::race {

/// Watches what a remote car reports for what no car can do: speed beyond its car, jumps along the
/// track, impossible acceleration, a finish nobody saw, and motion that its own car cannot
/// predict. Each kind is raised at most once a race. Main thread only.
class Plausibility {
public:
    using Flag = std::pair<net::FlagKind, float>;

    std::optional<Flag> on_state(const net::CarSnapshot& snapshot, bool exempt);
    std::optional<Flag> on_prediction_error(float error, double interval, bool exempt);
    /// What the states taken so far say of a reported finish.
    enum class Finish { waiting, seen, unseen };
    /// Judged by the race times of the car's own states on either side of its last line, never
    /// by when they arrived: it waits while no state shows the car two seconds past the time.
    Finish finish(double reported) const;
    /// How far, in seconds, the reported finish lies outside what the states show.
    float finish_gap(double reported) const;
    /// Nothing when the kind has fired already.
    std::optional<Flag> fire(net::FlagKind kind, float value);

    float top_speed = 150.0f;  ///< m/s
    int race_laps = 0;         ///< laps a car has completed once it finishes
    bool has_last = false;
    net::CarSnapshot last;
    double over_time = 0;
    double error_time = 0;

    struct Sample {
        double time = 0;
        float speed = 0;
    };
    std::array<Sample, 64> speeds{};
    std::uint64_t speed_count = 0;
    std::uint32_t flags = 0;
    /// Race times of the latest state still racing and of the earliest one past the last line.
    double last_racing = -std::numeric_limits<double>::infinity();
    double first_finished = std::numeric_limits<double>::infinity();

private:
    void record(double time, float speed);
    void record_laps(const net::CarSnapshot& s);
    std::optional<Flag> check_speed(float speed, double dt);
    std::optional<Flag> check_jump(const net::CarSnapshot& s, double dt);
    std::optional<Flag> check_acceleration(const net::CarSnapshot& s, float speed);
};

}  // namespace trov::race
