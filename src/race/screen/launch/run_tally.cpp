/*
 * Sums up a run as it is driven: begin_run() clears the counts, and the other methods then raise
 * maxima, add distances or record a finish.
 */
#include "race/screen/launch/run_tally.h"

#include <algorithm>

#include "sim/field/race_field.h"

namespace trov::race_screen {
namespace {

/// The lap times a run has room for before its list grows: a race has at most 99 laps.
constexpr std::size_t kLapRoom = 100;

}  // namespace

void RunTally::begin_run() {
    player_inputs_ = {};
    second_inputs_ = {};
    second_position_ = 0;
    first_finisher_ = {};
    run_start_clock_ = 0;
    after_finish_time_ = 0;
    lap_times_.clear();
    // clear() keeps the storage, so from the second run on this normally allocates nothing.
    lap_times_.reserve(kLapRoom);
    top_speed_ = 0;
    top_speed_any_ = 0;
    odometer_ = 0;
    opponent_trip_.clear();
    lap_ticks_ = 0;
    lap_start_tick_ = 0;
}

void RunTally::begin_lap_at(std::int32_t tick) {
    lap_start_tick_ = tick;
    lap_ticks_ = 1;
}

void RunTally::note_speed(float kmh) {
    top_speed_ = std::max(top_speed_, kmh);
}

void RunTally::note_any_speed(float kmh) {
    top_speed_any_ = std::max(top_speed_any_, kmh);
}

void RunTally::count_opponent_trip(const race::RaceField& running, double t) {
    // Existing sums are kept and new entries start at 0, so later calls add to what the first one
    // after begin_run() sized.
    opponent_trip_.resize(static_cast<std::size_t>(running.opponents().count()), 0.0);
    for (int k = 0; k < running.opponents().count(); ++k) {
        // Dividing km/h by 3.6 gives metres per second: 90 km/h for 0.5 s adds 12.5 m.
        opponent_trip_[static_cast<std::size_t>(k)] +=
            running.opponents().state(k).speed_kmh / 3.6 * t;
    }
}

void RunTally::take_second_finish(std::int32_t position, bool first) {
    second_position_ = position;
    first_finisher_[1] = first;
}

}  // namespace trov::race_screen
