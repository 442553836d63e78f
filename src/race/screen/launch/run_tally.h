#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "pad/control_inputs.h"

namespace trov::race {
class RaceField;
}

namespace trov::race_screen {

/// What a run has counted since its start: its laps and the ticks of the lap that runs, its top
/// speeds and distances, the time since the finish, player two's place, and the inputs the cars
/// used last. The run owns it and counts each tick into it; main thread only.
class RunTally {
public:
    /// A new run counts from nothing.
    void begin_run();

    /// The times of the player's completed laps, in seconds.
    const std::vector<double>& lap_times() const { return lap_times_; }
    /// A lap is completed in `seconds`.
    void count_lap(double seconds) { lap_times_.push_back(seconds); }
    /// The laps that the run had before a replay of it played, which the replay's run replaced.
    void restore_lap_times(const std::vector<double>& laps) { lap_times_ = laps; }

    /// The ticks of the lap that runs, counted from the tick that started it as 1.
    std::int32_t lap_ticks() const { return lap_ticks_; }
    /// The recording's tick at which that lap started.
    std::int32_t lap_start_tick() const { return lap_start_tick_; }
    /// Another tick of the lap that runs.
    void count_lap_tick() { ++lap_ticks_; }
    /// A new lap starts at the recording's `tick`, which is its first.
    void begin_lap_at(std::int32_t tick);
    /// The lap had started by the last tick.
    bool lap_started_before() const { return lap_started_before_; }
    void note_lap_started(bool started) { lap_started_before_ = started; }

    /// The race clock when a licence test's lap started.
    double run_start_clock() const { return run_start_clock_; }
    void mark_run_start(double race_clock) { run_start_clock_ = race_clock; }

    /// The player's fastest speed while racing live, in km/h.
    float top_speed() const { return top_speed_; }
    /// The player's fastest speed at any time but a demonstration's, as the speed messages show.
    float top_speed_any() const { return top_speed_any_; }
    void note_speed(float kmh);
    void note_any_speed(float kmh);
    /// The top speed is the one that the simulation measured.
    void take_top_speed(float kmh) { top_speed_ = kmh; }

    /// Metres the player's car has driven this run.
    double odometer() const { return odometer_; }
    void count_distance(double metres) { odometer_ += metres; }
    /// Metres each opponent has driven this run.
    const std::vector<double>& opponent_trip() const { return opponent_trip_; }
    /// Adds one step of `t` seconds to each opponent's trip.
    void count_opponent_trip(const race::RaceField& running, double t);

    /// Seconds since the first finish of the run.
    double after_finish_time() const { return after_finish_time_; }
    void count_after_finish(double t) { after_finish_time_ += t; }

    /// Player two's place at its finish; 0 before.
    std::int32_t second_position() const { return second_position_; }
    /// Of two players, which one finished first: player one's entry or player two's.
    const std::array<bool, 2>& first_finisher() const { return first_finisher_; }
    /// Player one finishes, first of the two when player two has not.
    void note_player_finish(bool first) { first_finisher_[0] = first; }
    /// Player two finishes in `position`, first of the two when player one has not.
    void take_second_finish(std::int32_t position, bool first);

    /// Each player's inputs as the car used them in the last tick.
    const sim::ControlInputs& player_inputs() const { return player_inputs_; }
    const sim::ControlInputs& second_inputs() const { return second_inputs_; }
    void note_inputs(const sim::ControlInputs& inputs) { player_inputs_ = inputs; }
    void note_second_inputs(const sim::ControlInputs& inputs) { second_inputs_ = inputs; }

private:
    std::vector<double> lap_times_;
    std::int32_t lap_ticks_ = 0;
    std::int32_t lap_start_tick_ = 0;
    bool lap_started_before_ = false;
    double run_start_clock_ = 0;
    float top_speed_ = 0;
    float top_speed_any_ = 0;
    double odometer_ = 0;
    std::vector<double> opponent_trip_;
    double after_finish_time_ = 0;
    std::int32_t second_position_ = 0;
    std::array<bool, 2> first_finisher_ = {};
    sim::ControlInputs player_inputs_;
    sim::ControlInputs second_inputs_;
};

}  // namespace trov::race_screen
