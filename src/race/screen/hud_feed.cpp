#include "race/screen/hud_feed.h"

#include <algorithm>
#include <cmath>

#include "race/screen/run.h"
#include "race/screen/run_mode.h"
#include "race/track/race_track.h"

namespace trov::race_screen {
namespace {

void car_meters(const Run& run, race::HudData& data) {
    const sim::VehicleState& state = run.drawn_state;
    data.speed_kmh = std::abs(state.speed_kmh);
    data.rpm = state.rpm;
    data.gear = state.gear;
    data.odometer_km = run.odometer / 1000;
    data.x = state.position.x;
    data.z = state.position.z;
    if (run.player_vehicle) {
        const sim::VehicleSetup& setup = run.player_vehicle->setup();
        data.rev_limit = setup.rev_limit;
        data.shift_rpm = setup.gears > 1 ? setup.shift_rpm : 0;
        data.turbo = setup.turbo;
        data.boost = run.player_vehicle->boost();
        data.brake = run.player_vehicle->brake_pedal();
    }
    data.accel = state.throttle;
    data.steering = state.steer;
}

void laps_and_times(const Run& run, race::HudData& data) {
    const race::RaceTrack& track = *run.track;
    data.total_laps = run.laps;
    data.laps_done = track.laps_completed();
    data.lap = track.lap_started() ? std::min(data.laps_done + 1, std::max(run.laps, 1)) : 0;
    data.lap_time = track.current_lap_time(run.race_clock);
    data.last_lap = track.last_lap_time();
    data.best_lap = track.best_lap_time();
    data.lap_times = run.lap_times;
    data.wrong_way = track.wrong_way();
    data.finished = run.finished;
    const double to_start = run.time_to_start();
    data.countdown = to_start > 0 ? to_start : (to_start > -1 ? 0 : -1);
    if (run.finished) {
        data.since_finish = run.after_finish_time;
    }
}

void place_in_field(const Run& run, race::HudData& data) {
    const race::RaceField* field = run.field.get();
    data.cars = run.car_count();
    if (!field) {
        data.rank = 1;
        return;
    }
    data.rank = run.finished ? run.finish_position : field->player_position();
    for (int i = 0; i < field->opponents(); ++i) {
        const sim::VehicleState& other = field->opponent_state(i);
        data.others.push_back({other.position.x, other.position.z});
    }
}

void second_player(const Run& run, race::HudData& data) {
    const race::RaceField& field = *run.field;
    const sim::VehicleState& state = run.second_drawn_state;
    const sim::VehicleSetup& setup = field.second_setup();
    data.speed_kmh = std::abs(state.speed_kmh);
    data.rpm = state.rpm;
    data.gear = state.gear;
    data.accel = state.throttle;
    data.steering = state.steer;
    data.rev_limit = setup.rev_limit;
    data.shift_rpm = setup.gears > 1 ? setup.shift_rpm : 0;
    data.turbo = setup.turbo;
    data.boost = field.second_boost();
    data.brake = field.second_brake();
    data.x = state.position.x;
    data.z = state.position.z;
    const race::CarLaps laps = field.second_laps();
    data.total_laps = run.laps;
    data.laps_done = laps.laps;
    data.lap = laps.started ? std::min(laps.laps + 1, std::max(run.laps, 1)) : 0;
    data.lap_time = laps.current_lap;
    data.best_lap = laps.best_lap;
    data.wrong_way = laps.wrong_way;
    data.finished = laps.finished;
    data.rank = field.second_position();
    data.cars = run.car_count();
    const double to_start = run.time_to_start();
    data.countdown = to_start > 0 ? to_start : (to_start > -1 ? 0 : -1);
}

}  // namespace

race::HudData second_hud_data(const Run& run, const RunMode& mode, const std::string& car_name,
                              const std::string& view_name) {
    race::HudData data;
    data.live = mode.live();
    data.mode = race::hud_modes::kBattle;
    data.battle = true;
    data.car_name = car_name;
    data.view_name = view_name;
    if (run.has_second()) {
        second_player(run, data);
    }
    return data;
}

race::HudData hud_data(const Run& run, const RunMode& mode, const std::string& car_name,
                       const std::string& view_name) {
    race::HudData data;
    data.live = mode.live();
    data.mode = run.field ? race::hud_modes::kRace : race::hud_modes::kTimeTrial;
    data.car_name = car_name;
    data.view_name = view_name;
    car_meters(run, data);
    if (run.track) {
        laps_and_times(run, data);
    }
    place_in_field(run, data);
    return data;
}

}  // namespace trov::race_screen
