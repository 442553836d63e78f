#pragma once

#include <cstdint>
#include <vector>

#include "core/maths/vec.h"

namespace trov::track {

class Track;

/// Times one car's laps, sectors and splits from its positions. Clocks are in seconds; crossings
/// are timed between two updates, in thirds of a millisecond. The track must outlive the timer.
/// Its lists take their room when the sectors are set, so that an update allocates nothing.
class LapTimer {
public:
    struct Crossing {
        enum Kind : std::int32_t { split = 0, lap_line = 1 };

        std::int32_t index = 0;  ///< The split, or for a lap the number of splits passed.
        std::int32_t kind = split;
        std::int32_t lap = 0;  ///< Laps completed before it.
        std::int64_t ms = 0;
        std::int64_t lap_ms = 0;
    };

    LapTimer(const Track& track, int sectors);

    void reset(double clock);
    /// Where the sectors end; the largest distance becomes the lap line.
    void set_sector_distances(std::vector<float> ends);
    /// True when this completed a lap.
    bool update(const Vec3& position, double clock);
    /// Moves the car without timing anything on the way.
    void teleport(const Vec3& position);

    double current_lap_time(double clock) const;
    float lap_progress() const;
    /// Metres since the start line, negative before it.
    double race_distance() const { return race_distance_; }

    static std::int64_t clock_ms(double seconds);
    /// When a move from `a` to `b` between the clocks `t0` and `t1` passed `line`.
    static std::int64_t crossing_ms(double a, double b, double line, double t0, double t1);

    const Track* track;
    std::int32_t sector_count;
    std::vector<float> sector_ends;
    float lap_position = 0;
    bool positioned = false;
    bool lap_started = false;
    bool lap1_from_go = false;  ///< The first lap counts from clock 0, not from the line.
    bool go = true;
    bool frozen = false;  ///< Crossings are no longer detected.
    std::int32_t laps = 0;
    double last_clock = 0;
    std::int64_t lap_start_ms = 0;
    std::int64_t sector_start_ms = 0;
    double last_lap = -1;
    double best_lap = -1;
    std::int32_t sector_index = 0;
    std::vector<double> sector_times;
    std::vector<double> last_sector_times;
    std::vector<float> splits;
    std::int32_t next_split = 0;
    std::vector<Crossing> crossings;  ///< Those of the last update.
    float backward = 0;               ///< Metres recently driven the wrong way.
    bool wrong_way = false;

private:
    /// The race distances and clocks of one update.
    struct Move {
        double from, to, t0, t1;
        std::int64_t ms_at(double line) const { return crossing_ms(from, to, line, t0, t1); }
    };

    /// Room for a lap's sector times and an update's crossings.
    void make_room();
    void take_first_fix(const Vec3& position, double clock);
    Move advance(const Vec3& position, double clock);
    void watch_direction(float delta);
    void begin_lap(std::int64_t ms);
    void end_sector(std::int64_t ms);
    void end_lap(std::int64_t ms);
    bool detect_crossings(const Move& move);

    double race_distance_ = 0;
};

}  // namespace trov::track
