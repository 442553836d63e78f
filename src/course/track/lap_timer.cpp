/*
 * Turns a stream of positions and clocks into lap, sector and split times. Each update finds the
 * car's lap distance, adds the shortest signed change to an unwrapped race distance, and checks
 * which lines that move passed. The first update after a reset only places the car, and timing
 * begins once the race distance reaches zero. Line times are interpolated within the move, so they
 * do not depend on when updates happen to fall.
 */
#include "course/track/lap_timer.h"

#include <algorithm>
#include <cmath>

#include "core/maths/numeric.h"
#include "course/track/track.h"

namespace trov::track {
namespace {

constexpr int kThirdsPerMs = 3;
constexpr float kBackwardLimit = 30;
constexpr float kWrongWayOn = 15;
constexpr float kWrongWayOff = 5;

// Clocks before zero count as zero.
std::int64_t thirds(double seconds) {
    return saturate_round<std::int64_t>(std::max(seconds, 0.0) * 3000);
}

double seconds_between(std::int64_t from_ms, std::int64_t to_ms) {
    return static_cast<double>(to_ms - from_ms) / 1000;
}

}  // namespace

LapTimer::LapTimer(const Track& timed, int sectors)
    : track(&timed), sector_count(std::max(sectors, 1)), splits(display_checkpoints(timed.road)) {
    for (int i = 1; i <= sector_count; ++i) {
        sector_ends.push_back((track->length * i) / sector_count);
    }
    make_room();
}

void LapTimer::make_room() {
    const auto sectors = static_cast<std::size_t>(sector_count);
    sector_times.reserve(sectors);
    last_sector_times.reserve(sectors);
    // One update crosses at most a split and the lap line.
    crossings.reserve(2);
}

void LapTimer::reset(double clock) {
    positioned = lap_started = frozen = wrong_way = false;
    laps = 0;
    last_clock = clock;
    begin_lap(lap1_from_go ? 0 : clock_ms(clock));
    last_lap = best_lap = -1;
    // Best and last laps are cleared too, while the sector layout, `go` and `lap1_from_go` stay as
    // set.
    last_sector_times.clear();
    crossings.clear();
    race_distance_ = 0;
    lap_position = backward = 0;
}

void LapTimer::set_sector_distances(std::vector<float> ends) {
    if (ends.empty()) {
        return;
    }
    std::ranges::sort(ends);
    // The last sector must end with the lap: on a 3100 m track, 3000, 1000, 2000 becomes 1000,
    // 2000, 3100.
    ends.back() = track->length;
    sector_ends = std::move(ends);
    sector_count = static_cast<std::int32_t>(sector_ends.size());
    make_room();
}

bool LapTimer::update(const Vec3& position, double clock) {
    crossings.clear();
    if (track->length <= 0) {
        return false;
    }
    if (!positioned) {
        take_first_fix(position, clock);
        return false;
    }
    const Move move = advance(position, clock);
    if (lap_started) {
        // Distance and direction are still followed while frozen; only the timing stops.
        return !frozen && detect_crossings(move);
    }
    if (move.from < 0 && move.to >= 0) {
        lap_started = true;
        begin_lap(lap1_from_go ? 0 : move.ms_at(0));
    }
    return false;
}

void LapTimer::take_first_fix(const Vec3& position, double clock) {
    lap_position = track->locate(position).distance;
    // A car in the second half of the lap is taken to be waiting behind the line: 4950 on a 5000 m
    // track becomes -50, and its first lap starts when it crosses zero.
    const bool behind_line = lap_position > track->length * 0.5f;
    race_distance_ = behind_line ? lap_position - track->length : lap_position;
    positioned = true;
    if (race_distance_ >= 0) {
        lap_started = true;
        lap_start_ms = sector_start_ms = lap1_from_go ? 0 : clock_ms(clock);
    }
    last_clock = clock;
}

LapTimer::Move LapTimer::advance(const Vec3& position, double clock) {
    const float previous = lap_position;
    lap_position = track->locate(position, previous).distance;
    float delta = lap_position - previous;
    // Picks the shorter way round, so passing the line does not look like a lap in reverse: 4990
    // to 10 on 5000 m gives -4980, then +20. A real move must therefore stay below half a lap per
    // update.
    if (delta > track->length * 0.5f) {
        delta -= track->length;
    }
    if (delta < -track->length * 0.5f) {
        delta += track->length;
    }
    const Move move{race_distance_, race_distance_ + delta, last_clock, clock};
    race_distance_ = move.to;
    last_clock = clock;
    watch_direction(delta);
    return move;
}

void LapTimer::watch_direction(float delta) {
    // The cap limits how much forward driving clears the warning: from 30 m it takes just over 25
    // m. The gap between the on and off limits stops it flickering.
    backward = std::clamp(backward - delta, 0.0f, kBackwardLimit);
    if (backward > kWrongWayOn) {
        wrong_way = true;
    } else if (backward < kWrongWayOff) {
        wrong_way = false;
    }
}

bool LapTimer::detect_crossings(const Move& move) {
    const double lap_start = static_cast<double>(track->length) * laps;
    if (next_split < std::ssize(splits)) {
        const double line = lap_start + splits[next_split];
        // Excluding the start and including the end means that a line reached exactly in one
        // update is not counted again in the next.
        if (move.from < line && line <= move.to) {
            const std::int64_t ms = move.ms_at(line);
            crossings.push_back({next_split++, Crossing::split, laps, ms, ms - lap_start_ms});
        }
    }
    // One move may end several sectors. The final sector is left out here because `end_lap` closes
    // it at the lap line.
    while (sector_index + 1 < sector_count && sector_ends[sector_index] <= move.to - lap_start) {
        end_sector(move.ms_at(lap_start + sector_ends[sector_index]));
    }
    // The target depends on laps completed, so reversing over the line and crossing it again does
    // not count the same lap twice.
    const double lap_line = static_cast<double>(track->length) * (laps + 1);
    if (move.to < lap_line) {
        return false;
    }
    end_lap(move.ms_at(lap_line));
    return true;
}

void LapTimer::begin_lap(std::int64_t ms) {
    lap_start_ms = sector_start_ms = ms;
    sector_index = next_split = 0;
    sector_times.clear();
}

void LapTimer::end_sector(std::int64_t ms) {
    sector_times.push_back(seconds_between(sector_start_ms, ms));
    sector_start_ms = ms;
    ++sector_index;
}

void LapTimer::end_lap(std::int64_t ms) {
    // The last sector is closed before the list is copied, so that the copy is complete.
    end_sector(ms);
    last_sector_times = sector_times;
    last_lap = seconds_between(lap_start_ms, ms);
    if (best_lap < 0 || best_lap > last_lap) {
        best_lap = last_lap;
    }
    // The crossing carries the lap count from before the increment. It must be recorded before
    // `begin_lap` overwrites the lap's start and split index.
    crossings.push_back({next_split, Crossing::lap_line, laps++, ms, ms - lap_start_ms});
    begin_lap(ms);
}

void LapTimer::teleport(const Vec3& position) {
    backward = 0;
    wrong_way = false;
    lap_position = track->locate(position).distance;
    const double length = track->length;
    if (length <= 0) {
        return;
    }
    // Keeps the race distance nearest the old one. On 5000 m, going from 10100 to lap position
    // 4900 first gives 14900, then 9900, just behind the line. Completed laps are left alone.
    double distance = std::floor(race_distance_ / length) * length + lap_position;
    if (distance - race_distance_ > length * 0.5) {
        distance -= length;
    }
    if (race_distance_ - distance > length * 0.5) {
        distance += length;
    }
    race_distance_ = distance;
}

double LapTimer::current_lap_time(double clock) const {
    // When the first lap counts from the go signal, the time runs before the car has reached the
    // line.
    const bool running = lap1_from_go && go ? clock > 0 : lap_started;
    return running ? std::max(seconds_between(lap_start_ms, clock_ms(clock)), 0.0) : 0;
}

float LapTimer::lap_progress() const {
    const double length = track->length;
    if (length <= 0 || !lap_started) {
        return 0;
    }
    const double into_lap = std::fma(-static_cast<double>(laps), length, race_distance_);
    // The clamp covers a car that has reversed behind the start of its current lap.
    return static_cast<float>(std::clamp(into_lap / length, 0.0, 1.0));
}

std::int64_t LapTimer::clock_ms(double seconds) {
    // The division drops the remainder: 1.2346 s is 3704 thirds, which gives 1234 ms.
    return thirds(seconds) / kThirdsPerMs;
}

std::int64_t LapTimer::crossing_ms(double a, double b, double line, double t0, double t1) {
    // A move that gained no distance is timed at its end. From -10 to 30 between 1.00 s and 1.04
    // s, the line at 0 is a quarter of the way: 3000 + 30 thirds, or 1010 ms.
    const auto share = static_cast<float>(b <= a ? 1 : std::clamp((line - a) / (b - a), 0.0, 1.0));
    const auto elapsed = static_cast<float>(std::max<std::int64_t>(thirds(t1) - thirds(t0), 0));
    return (thirds(t0) + saturate_cast<std::int64_t>(share * elapsed)) / kThirdsPerMs;
}

}  // namespace trov::track
