/*
 * Keeps a run's clocks, laps and finish in step with the simulation, whether the race is timed by
 * a field or by the run's own countdown. `reset_run_state` sets the start, `after_step` then
 * follows each step, and `finish` ends a run from outside the field. What is counted goes to the
 * tally, and where the cars are drawn goes to `drawn_`. Methods that use the player's vehicle or
 * the second car without a check need it to be there.
 */
#include "race/screen/launch/run.h"

#include <algorithm>

#include "race/screen/launch/launch.h"
#include "race/screen/launch/run_mode.h"
#include "race/track/race_track.h"
#include "sim/field/exact_services.h"

namespace trov::race_screen {

// A licence test with a standing start, no field and no `go_timing` gives lap true but clock
// false; a field makes both true.
LapFromGo lap_from_go(const Launch& launch, bool has_field) {
    const bool licence = !launch.license_event.empty() && !flying_start(launch.event_start);
    const bool from_go = launch.go_timing || has_field;
    return {.lap = licence || from_go, .clock = from_go};
}

void Run::reset_run_state(const Launch& launch) {
    if (player_vehicle()) {
        drawn_.stand(player_vehicle()->state());
    }
    if (has_second()) {
        drawn_.stand_second(field()->second().state());
    }
    race_clock_ = 0;
    countdown_ = 0;
    finished_ = false;
    finish_position_ = 0;
    licence_style_ = false;
    tally_.begin_run();
    start_clock_on_tick();
    if (race::RaceTrack* course = track()) {
        const LapFromGo go = lap_from_go(launch, field() != nullptr);
        course->lap_set_lap1_from_go(go.lap, go.clock);
        course->lap_reset(0);
        // The course is given the starting position at time 0, and the tally then notes whether
        // the lap has started by this alone, so that `after_step` does not report such a start as
        // news.
        if (player_vehicle()) {
            course->lap_update(player_vehicle()->state().position, 0);
        }
        tally_.note_lap_started(course->lap_started());
    }
}

// Race time is negative before the signal: -3 gives 3 seconds to wait, and 2 gives 0.
double Run::pre_start_time() const {
    const race::RaceField* running = active_field();
    return running ? std::max(-running->race_time(), 0.0) : 0.0;
}

double Run::time_to_start() const {
    const race::RaceField* running = active_field();
    return running ? -running->race_time() : countdown_;
}

// Call it once the simulation has stepped, with a track and a player vehicle in place. The order
// inside matters: clocks first, then laps, then finishes.
Run::StepNews Run::after_step(double t, const RunMode& mode) {
    StepNews news;
    race::RaceField* running = active_field();
    race::RaceTrack& course = *track();
    if (countdown_ > 0) {
        countdown_ -= t;
        // Repeated subtraction can leave a tiny remainder, which would hold the start back by one
        // more step. The step that ends the countdown adds nothing to the race clock, so the lap
        // begins at 0.
        if (countdown_ <= 1e-9) {
            countdown_ = 0;
            race_clock_ = 0;
            course.lap_reset(0);
            course.lap_update(player_vehicle()->state().position, 0);
        }
    } else {
        race_clock_ += t;
    }
    const sim::VehicleState& state = player_vehicle()->state();
    const bool racing = countdown_ <= 0 && time_to_start() <= 0;
    if (racing) {
        const double clock = running ? std::max(running->race_time(), 0.0) : race_clock_;
        if (course.lap_update(state.position, clock) && !licence_style_) {
            tally_.count_lap(course.last_lap_time());
            news.lap_completed = true;
        }
    }
    if (course.lap_started()) {
        // Compared with the tally's earlier note before that note is renewed below; the other way
        // round, the start would never be news.
        news.lap_started = !tally_.lap_started_before();
        tally_.count_lap_tick();
    }
    tally_.note_lap_started(course.lap_started());
    // Dividing by 3.6 turns km/h into m/s: 180 km/h over 0.01 s adds 0.5 m.
    tally_.count_distance(state.speed_kmh / 3.6 * t);
    if (field()) {
        tally_.count_opponent_trip(*field(), t);
    }
    if (mode.live() && racing && !finished_) {
        tally_.note_speed(state.speed_kmh);
    }
    // What the speed messages show also grows while a replay plays and after the finish, but a
    // demonstration's driving is not the player's.
    if (!mode.demo_playing()) {
        tally_.note_any_speed(state.speed_kmh);
    }
    // Taken before `finished_` is set below, so when both players finish in the same step, player
    // two's is still recorded as coming while the player was unfinished.
    take_second_finish();
    if (field() && !finished_ && field()->player_finish() >= 0) {
        finished_ = true;
        news.finished = true;
        course.lap_freeze();
        finish_position_ = field()->player_position();
        tally_.note_player_finish(has_second() && !second_finished());
    }
    // A replay shows the finish it recorded: the clocks of the run's end stand still.
    if ((finished_ || second_finished()) && !mode.replay_playing()) {
        tally_.count_after_finish(t);
    }
    return news;
}

// Clocks, finish and tally keep their values until the next `reset_run_state`.
void Run::unload() {
    loaded_ = false;
    drop_field();
}

// One of the two is always 0: a race time of -2.5 gives a countdown of 2.5 and a clock of 0.
void Run::follow_field_clock(double race_time) {
    countdown_ = std::max(-race_time, 0.0);
    race_clock_ = std::max(race_time, 0.0);
}

void Run::follow_solo_clock() {
    if (!solo_field() || !race::exact_race_of(*solo_field())) {
        return;
    }
    follow_field_clock(solo_field()->race_time());
}

void Run::finish(const RunFinish& finish) {
    finished_ = true;
    // The flag is only ever raised here; `reset_run_state` lowers it. While it is up, `after_step`
    // counts no laps.
    if (finish.off_course) {
        licence_style_ = true;
    }
    finish_position_ = finish.place;
    if (finish.freeze_lap && track()) {
        track()->lap_freeze();
    }
    if (finish.top_speed) {
        tally_.take_top_speed(*finish.top_speed);
    }
}

void Run::keep_previous_state() {
    drawn_.keep_previous(player_vehicle()->state());
}

void Run::keep_second_previous_state() {
    drawn_.keep_second_previous(field()->second().state());
}

void Run::show_cars_where_they_stand() {
    show_player_where_it_stands();
    if (has_second()) {
        drawn_.show_second(field()->second().state());
    }
}

void Run::show_player_where_it_stands() {
    drawn_.show(player_vehicle()->state());
}

void Run::stand_player_where_it_is() {
    drawn_.stand(player_vehicle()->state());
}

// Blends from the state kept by `keep_previous_state`, which therefore has to run before each
// step.
void Run::place_drawn_car() {
    drawn_.place_between(player_vehicle()->state(), tick_fraction());
}

void Run::place_drawn_second() {
    drawn_.place_second_between(field()->second().state(), tick_fraction());
}

// A position above 0 in the tally marks the finish as already taken.
void Run::take_second_finish() {
    // Its place is taken once, in the tick of its finish.
    if (tally_.second_position() > 0 || !second_finished()) {
        return;
    }
    tally_.take_second_finish(field()->second().position(), !finished_);
}

}  // namespace trov::race_screen
