/*
 * Fills one HudData record for player 0 or 1 from the run, its laps and the launch. hud_data sets
 * what both players share, then first_player or second_player adds that car's meters and times,
 * and place_in_field adds the rank, the countdown and the other cars. Nothing is kept between
 * calls, so a value that no step writes stays at the record's default. Several steps overwrite
 * what earlier ones wrote or read it back, so their order matters.
 */
#include "race/screen/hud_feed.h"

#include <algorithm>
#include <cmath>

#include "race/camera/camera_rig.h"
#include "race/cars/car_setup.h"
#include "race/hud/data/hud_rows.h"
#include "race/screen/lap_events.h"
#include "race/screen/launch.h"
#include "race/screen/run.h"
#include "race/screen/run_mode.h"
#include "race/track/race_track.h"
#include "sim/event/license.h"
#include "sim/race/flow/race_time.h"

namespace trov::race_screen {
namespace {

// Stands for a time that does not exist. 0 cannot do this, since it is a real time and, in a
// countdown, the start signal itself.
constexpr double kNoTime = -1;
/// A rolling start's signal comes this long after the race clock starts.
constexpr double kRollingSignal = 5;
/// The countdown shows only its last seconds.
constexpr double kCountdownShown = 3;
/// The red zone starts this far below the rev limit when the car gives none.
constexpr float kRedZoneMargin = 500;

/// Milliseconds as seconds, -1 for none.
double ms_seconds(std::int64_t ms) {
    // 0 ms counts as a time and gives 0; 83456 gives 83.456.
    return ms < 0 ? kNoTime : static_cast<double>(ms) / 1000;
}

// A custom camera decides by its own hud_incar flag, and an id that is not in the list counts as
// outside the car. The bumper and roof views count as inside unless the free view is on. An intro
// is outside in both cases.
bool in_car_view(const race::CameraRig& camera) {
    if (camera.mode == race::CameraMode::custom) {
        const race::CustomCamera* custom =
            race::find_custom_camera(camera.custom_cameras, camera.custom_id);
        return !camera.intro && custom && custom->hud_incar;
    }
    const bool seated =
        camera.mode == race::CameraMode::bumper || camera.mode == race::CameraMode::roof;
    return seated && !camera.intro && !camera.free_view();
}

race::HudMode mode_of(const HudSources& in) {
    const double limit = in.run.time_limit;
    // The limit is divided by 60 and cut to a whole number, so 150 gives 2; no limit gives 0.
    const race::HudModeSelect select{
        .run = in.hud_run,
        .laps = in.run.laps,
        .time_limit = limit > 0 ? static_cast<std::uint32_t>(limit / 60) : 0u,
        .side_by_side = static_cast<std::uint8_t>(in.split_horizontal ? 0 : 1),
        .replay = static_cast<std::uint8_t>(in.mode.replay_playing ? 1 : 0),
        .replay_split = static_cast<std::uint8_t>(in.two_player_replay ? 1 : 0)};
    // A forced mode holds only when it is in range and has a layout. The range is tested first, so
    // that no other number is cast to a mode; a mode that fails either test leaves the choice to
    // the run.
    if (in.forced_mode >= 0 && in.forced_mode < race::hud_modes::kModes &&
        !race::hud_layout(static_cast<race::HudMode>(in.forced_mode)).empty()) {
        return static_cast<race::HudMode>(in.forced_mode);
    }
    return race::hud_mode(select);
}

/// The car's meters from its drawn state and its setup.
void car_meters(const sim::VehicleState& state, const sim::VehicleSetup& setup,
                race::HudData& data) {
    // The sign is dropped, so a car reversing at -12 shows 12.
    data.speed_kmh = std::abs(state.speed_kmh);
    data.rpm = state.rpm;
    data.gear = state.gear;
    data.x = state.position.x;
    data.z = state.position.z;
    data.rev_limit = setup.rev_limit;
    // A car with at most one gear has nothing to shift to and gets no shift point. Otherwise the
    // setup's own value is used, or the rev limit less the margin: 7000 gives 6500.
    if (setup.gears <= 1) {
        data.shift_rpm = 0;
    } else {
        data.shift_rpm = setup.shift_rpm > 0 ? setup.shift_rpm : setup.rev_limit - kRedZoneMargin;
    }
    data.turbo = setup.turbo;
    data.accel = state.throttle;
    data.steering = state.steer;
}

/// The last lap's, the best lap's and the current lap's times of player one.
void player_laps(const HudSources& in, race::HudData& data) {
    const Run& run = in.run;
    const race::RaceTrack& track = *run.track;
    const race::RaceField* running = run.active_field();
    // The current lap is measured on the field's clock when there is a field, else on the run's.
    const double race_time = run.field ? run.field->race_time() : run.race_clock;
    data.laps_done = track.laps_completed();
    // The lap being driven, counted from 1: with two laps done it is 3. It is 0 until the first
    // lap starts.
    data.lap = track.lap_started() ? data.laps_done + 1 : 0;
    // Before the start signal the lap clock has nothing to count.
    const bool started = !running || running->race_time() >= 0;
    data.lap_time = started ? track.current_lap_time(race_time) : 0;
    data.last_lap = track.last_lap_time();
    data.best_lap = track.best_lap_time();
    data.wrong_way = track.wrong_way();
    // A machine test shows the run's clock instead of a lap's. After the finish the stored final
    // time replaces it, but until one is stored the clock is still shown.
    if (in.launch.go_timing) {
        data.lap_time =
            run.finished && in.machine_test_time >= 0 ? in.machine_test_time : run.race_clock;
    }
    // With a ghost the best lap is the one whose splits are kept, so this must follow the track's
    // value above.
    if (in.ghost_running) {
        data.best_lap = ms_seconds(in.lap_events.best_splits.best_lap());
    }
}

/// The licence test's medal times, and its clock instead of the lap's.
void licence_times(const HudSources& in, race::HudData& data) {
    const race::LicenseTimes& times = in.medal_times;
    // No bronze time means that the run has no medal times, and the lap time from player_laps
    // stands.
    if (times.bronze <= 0) {
        return;
    }
    data.targets = {times.gold / 1000.0, times.silver / 1000.0, times.bronze / 1000.0};
    const race::LicenseRun& attempt = in.license_run;
    // A failed attempt has no time. The negative value also tells player_total to leave the
    // current lap out of the total.
    if (attempt.state == race::LicenseRun::State::failed) {
        data.lap_time = kNoTime;
    } else if (attempt.state == race::LicenseRun::State::finished) {
        data.lap_time = attempt.time;
    } else if (attempt.timed_from_signal || in.run.track->lap_started()) {
        // Timing runs from the moment the attempt began, not from the race clock's zero: a clock
        // of 12.5 with a start at 4 shows 8.5. The floor of 0 keeps a start that lies ahead of the
        // clock from showing as a negative time, which would read as no time.
        data.lap_time = std::max(in.run.race_clock - in.run_start_clock, 0.0);
    } else {
        data.lap_time = 0;
    }
}

/// Whether player one's total is final, and the total itself.
void player_total(const HudSources& in, const LapList& list, race::HudData& data) {
    // Must run after the lap time is settled, because a running total is the finished laps plus
    // that lap: 122 s done and 10 s into the lap gives 132. Without a lap time it is the finished
    // laps alone, or none when there are none.
    const bool final_time = in.run.finished && !in.licence_failed;
    data.finished = final_time;
    if (final_time) {
        data.total_time = list.total;
    } else if (data.lap_time < 0) {
        data.total_time = list.count < 1 ? kNoTime : list.total;
    } else {
        data.total_time = list.total + std::max(data.lap_time, 0.0);
    }
}

// The time to beat depends on the kind of run: the session's best lap in a field, the stored
// record in a free session, else the best lap with splits.
double target_time(const HudSources& in) {
    if (in.run.field) {
        return ms_seconds(in.lap_events.session_best_lap);
    }
    if (in.run.free_session) {
        return session_record_seconds(in.run.session_best_times[4]);
    }
    return ms_seconds(in.lap_events.best_splits.best_lap());
}

/// Laps, cars, place and countdown from the field.
void place_in_field(const HudSources& in, int player, race::HudData& data) {
    const Run& run = in.run;
    const race::RaceField* field = run.field.get();
    data.cars = run.car_count();
    if (!field) {
        // Alone on the track the car is first. Without a solo field the remaining countdown is
        // negated, so that 2 s left becomes a race time of -2.
        const race::RaceField* solo = run.solo_field.get();
        data.rank = 1;
        data.countdown =
            solo_countdown(solo ? solo->race_time() : -run.countdown, in.standing_countdown,
                           run.race_clock, in.flying_start_time);
        return;
    }
    data.total_laps = run.laps;
    if (player == 1) {
        data.rank = field->second_position();
    } else {
        // The place is fixed at the finish; until then it follows the field.
        data.rank = run.finished ? run.finish_position : field->player_position();
    }
    data.countdown = field_countdown(field->race_time(), run.rolling_start);
    for (int i = 0; i < field->opponents(); ++i) {
        const sim::VehicleState& other = field->opponent_state(i);
        data.others.push_back({other.position.x, other.position.z});
    }
    // The other player's car is not among the opponents and is added here, at its drawn position.
    if (field->has_second()) {
        const sim::VehicleState& other = player == 0 ? run.second_drawn_state : run.drawn_state;
        data.others.push_back({other.position.x, other.position.z});
    }
}

/// Player one's car, laps and times.
void first_player(const HudSources& in, race::HudData& data) {
    const Run& run = in.run;
    if (run.player_vehicle) {
        car_meters(run.drawn_state, run.player_vehicle->setup(), data);
        data.boost = run.player_vehicle->boost();
        data.brake = run.player_vehicle->brake_pedal();
        const int driver = run.player_vehicle->driver_kind();
        // Driver kinds 2 to 4 mark a car that drives itself; a replay does not count as that.
        data.auto_drive = !in.mode.replay_playing && driver >= 2 && driver <= 4;
    }
    data.odometer_km = run.odometer / 1000;
    data.trip_m = run.odometer;
    const LapList& list = in.lap_events.lap_lists[0];
    if (run.track) {
        // licence_times overwrites the lap time that player_laps sets, and player_total below
        // reads the result.
        player_laps(in, data);
        licence_times(in, data);
    }
    player_total(in, list, data);
    data.record_time = target_time(in);
    if (run.finished && in.launch.license_event.empty() && !in.licence_failed) {
        data.since_finish = run.after_finish_time;
    }
}

/// Player two's car, laps and times, from the field's second car.
void second_player(const HudSources& in, race::HudData& data) {
    const Run& run = in.run;
    // There must be a field here; hud_data calls this only when the run has a second car.
    const race::RaceField& field = *run.field;
    car_meters(run.second_drawn_state, field.second_setup(), data);
    data.boost = field.second_boost();
    data.brake = field.second_brake();
    const race::CarLaps laps = field.second_laps();
    data.laps_done = laps.laps;
    data.lap = laps.started ? laps.laps + 1 : 0;
    data.lap_time = field.race_time() >= 0 ? laps.current_lap : 0;
    data.best_lap = laps.best_lap;
    data.wrong_way = laps.wrong_way;
    data.finished = laps.finished;
    const LapList& list = in.lap_events.lap_lists[1];
    if (laps.finished) {
        data.total_time = list.total;
        data.since_finish = in.launch.license_event.empty() ? run.after_finish_time : -1;
        data.auto_drive = !in.mode.replay_playing;
    } else {
        data.total_time = list.total + std::max(data.lap_time, 0.0);
    }
}

}  // namespace

// With a standing start -4 gives -1, -2.4 gives 2.4 and 0.5 gives 0. With a rolling start 2 gives
// -1, 5.5 gives 0 and 6 gives -1 again.
double field_countdown(double t, bool rolling_start) {
    if (t < 0) {
        return t >= -kCountdownShown ? -t : kNoTime;
    }
    const double signal = rolling_start ? kRollingSignal : 0;
    return t >= signal && t < signal + 1 ? 0 : kNoTime;
}

double solo_countdown(double t, double standing, double clock, double flying_start) {
    if (t < 0) {
        const double left = -t;
        return left <= kCountdownShown ? left : kNoTime;
    }
    // Past zero the signal is timed on the race clock. A standing start shows it for the clock's
    // first second, a flying start for the second after its own mark, and a run with neither shows
    // none.
    if (standing > 0) {
        return clock < 1 ? 0 : kNoTime;
    }
    if (flying_start >= 0) {
        const double since = clock - flying_start;
        return since >= 0 && since < 1 ? 0 : kNoTime;
    }
    return kNoTime;
}

double session_record_seconds(std::uint32_t ms) {
    // The milliseconds are unsigned, so an empty record is marked by the simulation's own constant
    // and not by a negative number.
    return ms == sim::exact::kNoTime ? kNoTime : static_cast<double>(ms) / 1000;
}

float hud_top_speed_kmh(const race::CarSetup& setup) {
    // Both values end up in the divisor. The negated test also turns away a final drive that is
    // not a number.
    if (setup.gear_ratios.empty() || !(setup.final_drive > 0)) {
        return 0;
    }
    const float radius = setup.wheels.rear_radius;
    // Revolutions per minute become radians per second, then wheel speed in m/s, then km/h. A 0.3
    // m radius, 6000 rpm, final drive 4 and last gear 0.8 give about 212.
    return radius * (setup.rev_limit / 60 * 2 * 3.14159f) /
           (setup.final_drive * setup.gear_ratios.back()) * 3.6f;
}

race::HudData hud_data(const HudSources& in, const race::CameraRig& camera, int player) {
    race::HudData data;
    data.mode = mode_of(in);
    data.live = in.mode.live();
    data.imperial = in.speed_in_miles;
    data.in_car = in_car_view(camera);
    data.view_name = camera.view_name();
    data.car_name = in.player_setup.name;
    data.event_name = in.course_label;
    data.battle = in.launch.split_screen;
    data.lap_lines = race::lap_list_lines(in.hud_run == race::HudRun::race ? in.run.laps : 0);
    if (const float top = hud_top_speed_kmh(in.player_setup); top > 0) {
        data.top_speed_kmh = top;
    }
    const LapList& list = in.lap_events.lap_lists[player == 1 ? 1 : 0];
    data.lap_times = list.recent;
    if (player == 1) {
        if (in.run.has_second()) {
            second_player(in, data);
        }
    } else {
        first_player(in, data);
    }
    // Replaces the count that the player's step took from the track or field, so that it agrees
    // with the lap list shown. The current lap's number keeps its own source.
    data.laps_done = list.count;
    if (in.hud_run == race::HudRun::time_trial && !in.run.field) {
        data.total_laps = 1;
    }
    place_in_field(in, player, data);
    if (in.launch.go_timing && in.machine_test_time >= 0) {
        data.test_value = static_cast<float>(in.machine_test_time);
    }
    return data;
}

}  // namespace trov::race_screen
