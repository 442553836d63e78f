#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "race/screen/launch/drawn_cars.h"
#include "race/screen/launch/field_rules.h"
#include "race/screen/launch/run_course.h"
#include "race/screen/launch/run_tally.h"

namespace trov::test {
struct RunStage;
}

namespace trov::race_screen {

class Launch;
class RunMode;

/// Whether a run's first lap, and its lap clock, count from the start signal rather than from
/// the first crossing of the line: a licence test without a flying start counts its lap from
/// the signal; a machine test and a race on a field count both.
struct LapFromGo {
    bool lap = false;
    bool clock = false;
};
LapFromGo lap_from_go(const Launch& launch, bool has_field);

/// How a run ends, as a solo run's judge or the pause tells it.
struct RunFinish {
    std::int32_t place = 0;  ///< 1 for a solo run that passed; 0 for one that failed.
    /// The run left the course and ends as a licence test does, recording no further laps.
    bool off_course = false;
    bool freeze_lap = false;         ///< The lap clock stops where the finish found it.
    std::optional<float> top_speed;  ///< The fastest speed the simulation measured, in km/h.
};

/// A run on the course: its clocks, what it has counted and its finish, and where its cars are
/// drawn, over the course and the field that it runs on. It knows no GPU and no window, so a whole
/// race can be run by it alone. Owned by the race screen; main thread only.
class Run : public RunCourse {
public:
    /// Back to the start of a run: clocks, laps and finish.
    void reset_run_state(const Launch& launch);
    /// The race clock counts again from 0, as when a watched film starts over.
    void restart_clock() { race_clock_ = 0; }
    /// The clocks follow a field's race time: the countdown before its start, the clock after.
    void follow_field_clock(double race_time);
    /// The clocks follow the solo field's exact race, when one runs.
    void follow_solo_clock();
    /// The seconds the run's field waits before its start signal; 0 without a field.
    double pre_start_time() const;
    /// Seconds to the start signal; negative once the race runs.
    double time_to_start() const;
    /// Player two has crossed the finish.
    bool second_finished() const { return has_second() && field()->second().finish() >= 0; }

    struct StepNews {
        bool lap_completed = false;  ///< The last of the tally's lap times is new.
        bool lap_started = false;    ///< The player's first lap has just started.
        bool finished = false;       ///< The player has just finished.
    };

    /// Follows the race after one step of `t` seconds: clocks, laps, top speeds and the finish.
    StepNews after_step(double t, const RunMode& mode);

    /// The race is built and runs.
    bool loaded() const { return loaded_; }
    void mark_loaded() { loaded_ = true; }
    /// The race stops and its field goes; the track stays until it is dropped.
    void unload();

    /// The seconds since the start signal; 0 before it.
    double race_clock() const { return race_clock_; }
    /// The seconds to the start signal while the run counts down to it; 0 after.
    double countdown() const { return countdown_; }
    /// The player has crossed the finish, or the run ended otherwise.
    bool finished() const { return finished_; }
    /// The player's place at the finish; 0 before, and for a solo run that failed.
    std::int32_t finish_position() const { return finish_position_; }
    /// The run failed and ends as a licence test does: a time trial that left the course. It
    /// records no further laps.
    bool licence_style() const { return licence_style_; }
    /// The run ends as `finish` says.
    void finish(const RunFinish& finish);
    /// The place that the player's finish earned, where the field's own count is not the last
    /// word, as in an online race.
    void take_finish_place(std::int32_t place) { finish_position_ = place; }

    /// What the run has counted since its start; the screen's tick counts into it too.
    const RunTally& tally() const { return tally_; }
    /// A lap was completed: the next starts at the recording's `tick`, which is its first.
    void begin_lap_at(std::int32_t tick) { tally_.begin_lap_at(tick); }
    /// The inputs that the player's car, and player two's, used in the tick just stepped.
    void note_tick_inputs(const sim::ControlInputs& inputs) { tally_.note_inputs(inputs); }
    void note_second_tick_inputs(const sim::ControlInputs& inputs) {
        tally_.note_second_inputs(inputs);
    }
    /// A licence test's lap has started: its time counts from the race clock as it stands now.
    void mark_licence_start() { tally_.mark_run_start(race_clock_); }
    /// The laps that the run had before a replay of it played, which the replay's run replaced.
    void restore_lap_times(const std::vector<double>& laps) { tally_.restore_lap_times(laps); }

    /// Where the players' cars are drawn.
    const DrawnCars& drawn() const { return drawn_; }
    /// A tick begins: where the player's car stands before it steps, which frames draw from.
    void keep_previous_state();
    /// The same for player two's car, which must race in the field.
    void keep_second_previous_state();
    /// The player's car is drawn where it stands now, and so is player two's when it races.
    void show_cars_where_they_stand();
    /// The player's car alone is drawn where it stands now.
    void show_player_where_it_stands();
    /// The player's car is drawn at `state` for a while, which need not be where the race has it.
    void show_player_at(const sim::VehicleState& state) { drawn_.show(state); }
    /// The player's car is drawn where it stands now and steps on from there, as after a jump.
    void stand_player_where_it_is();
    /// The player's car drawn between its last two ticks, by the fixed step's remainder.
    void place_drawn_car();
    /// Player two's car likewise; it must race in the field.
    void place_drawn_second();
    /// Photo mode, a film's samples and the camera editor are lent the drawn player's car for a
    /// frame, and where it stood before the last tick; they put both back as they were handed.
    sim::VehicleState& lend_drawn_player() { return drawn_.lend_player(); }
    sim::VehicleState& lend_drawn_previous() { return drawn_.lend_previous(); }

private:
    /// Tests count into the tally what only the run's own steps count.
    friend struct trov::test::RunStage;

    bool loaded_ = false;
    double race_clock_ = 0;
    double countdown_ = 0;
    bool finished_ = false;
    std::int32_t finish_position_ = 0;
    bool licence_style_ = false;
    RunTally tally_;
    DrawnCars drawn_;

    /// Player two's finish, once the field reports it.
    void take_second_finish();
};

}  // namespace trov::race_screen
