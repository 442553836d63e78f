#include "race/screen/runs/hud_feed.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "race/camera/camera_rig.h"
#include "race/cars/car_setup.h"
#include "race/hud/data/hud_rows.h"
#include "race/screen/launch/launch.h"
#include "race/screen/launch/run.h"
#include "race/screen/launch/run_mode.h"
#include "race/screen/runs/lap_events.h"
#include "race/track/race_track.h"
#include "sim/event/license.h"
#include "sim/field/race_field.h"
#include "sim/race/flow/race_flow.h"
#include "sim/race/flow/race_time.h"
#include "sim/spec/engine_condition.h"

namespace trov::race_screen {
namespace {

constexpr double kNoTime = -1;
/// A rolling start's signal comes this long after the race clock starts.
constexpr double kRollingSignal = 5;
/// The countdown shows only its last seconds.
constexpr double kCountdownShown = 3;
/// The red zone starts this far below the rev limit when the car gives none.
constexpr float kRedZoneMargin = 500;
/// Below this the telemetry has no steering, and no pedals, to show.
constexpr std::int32_t kNoSteering = -999;
/// The telemetry's steering is in hundredths, the other way round.
constexpr float kSteeringScale = -100;
/// An odometer counts in units of two metres.
constexpr double kOdometerMetres = 2;

/// Milliseconds as seconds, -1 for none.
double ms_seconds(std::int64_t ms) {
    return ms < 0 ? kNoTime : static_cast<double>(ms) / 1000;
}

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
    const double limit = in.run.terms().time_limit;
    const race::HudModeSelect select{
        .run = in.hud_run,
        .laps = in.run.terms().laps,
        .time_limit = limit > 0 ? static_cast<std::uint32_t>(limit / 60) : 0u,
        .side_by_side = static_cast<std::uint8_t>(in.split_horizontal ? 0 : 1),
        .replay = static_cast<std::uint8_t>(in.mode.replay_playing() ? 1 : 0),
        .replay_split = static_cast<std::uint8_t>(in.two_player_replay ? 1 : 0)};
    if (in.forced_mode >= 0 && in.forced_mode < race::hud_modes::kModes &&
        !race::hud_layout(static_cast<race::HudMode>(in.forced_mode)).empty()) {
        return static_cast<race::HudMode>(in.forced_mode);
    }
    return race::hud_mode(select);
}

/// The car's meters from its drawn state and its setup.
void car_meters(const sim::VehicleState& state, const sim::VehicleSetup& setup,
                race::HudData& data) {
    data.speed_kmh = std::abs(state.speed_kmh);
    data.rpm = state.rpm;
    data.gear = state.gear;
    data.state_flag = state.rev_limiter ? 1 : 0;
    data.x = state.position.x;
    data.z = state.position.z;
    data.rev_limit = setup.rev_limit;
    if (setup.gears <= 1) {
        data.shift_rpm = 0;
    } else {
        data.shift_rpm = setup.shift_rpm > 0 ? setup.shift_rpm : setup.rev_limit - kRedZoneMargin;
    }
    data.turbo = setup.turbo;
}

/// The pedals, the steering and the gearbox as the car was driven in the last tick.
void driven_inputs(const sim::ControlInputs& inputs, race::HudData& data) {
    data.gearbox_mode = inputs.automatic ? 1 : 0;
    data.accel = inputs.throttle;
    data.brake = inputs.brake;
    data.steering = inputs.steer;
}

/// What the car's own instruments add for player one: the pedals and steering it read, its
/// warning lamps and its tyres.
void telemetry_values(const sim::VehicleTelemetry& telemetry, race::HudData& data) {
    if (telemetry.steer_pct >= kNoSteering) {
        data.accel = telemetry.throttle_pedal;
        data.brake = telemetry.brake_pedal;
        data.steering = static_cast<float>(telemetry.steer_pct) / kSteeringScale;
    }
    if (telemetry.tcs_status >= 0) {
        data.lamp_amber = telemetry.tcs_status;
        data.lamp_green = telemetry.ascc_status > 0 ? 1 : 0;
    }
    if (telemetry.wear_on) {
        data.tyres_valid = true;
        data.tyres = telemetry.wear_level;
    }
}

/// The distance on the car's odometer, and its oil lamp, when the car reports its facts.
void car_condition(const race::RaceVehicle& car, race::HudData& data) {
    if (!car.facts()) {
        return;
    }
    const sim::EngineCondition condition = car.engine_condition();
    data.odometer_km = condition.odometer * kOdometerMetres / 1000;
    data.oil_worn = sim::oil_worn(condition.oil);
}

/// The last lap's, the best lap's and the current lap's times of player one.
void player_laps(const HudSources& in, race::HudData& data) {
    const Run& run = in.run;
    const race::RaceTrack& track = *run.track();
    const double race_time = run.field() ? run.field()->race_time() : run.race_clock();
    data.lap = track.lap_started() ? track.laps_completed() + 1 : 0;
    data.lap_time = track.current_lap_time(race_time);
    // A free session's clock runs from the start, but its lap only from the line.
    if (run.terms().free_session && !track.lap_started()) {
        data.lap_time = 0;
    }
    data.last_lap = track.last_lap_time();
    data.best_lap = track.best_lap_time();
    data.wrong_way = track.wrong_way();
    if (in.launch.go_timing) {
        data.lap_time = run.finished() ? in.machine_test_time : run.race_clock();
    }
    if (in.ghost_running) {
        data.best_lap = ms_seconds(in.lap_events.best_lap());
    }
}

/// The licence test's medal times, and its clock instead of the lap's.
void licence_times(const HudSources& in, race::HudData& data) {
    const race::LicenseTimes& times = in.medal_times;
    if (times.bronze <= 0) {
        return;
    }
    data.targets = {times.gold / 1000.0, times.silver / 1000.0, times.bronze / 1000.0};
    const race::LicenseRun& attempt = in.license_run;
    if (attempt.state == race::LicenseRun::State::failed) {
        data.lap_time = kNoTime;
    } else if (attempt.state == race::LicenseRun::State::finished) {
        data.lap_time = attempt.time;
    } else if (attempt.timed_from_signal || in.run.track()->lap_started()) {
        data.lap_time = std::max(in.run.race_clock() - in.run.tally().run_start_clock(), 0.0);
    } else {
        data.lap_time = 0;
    }
}

/// Whether player one's total is final: the run is over and did not fail, and, but in a split
/// screen, no pod-race disqualification is being sat out.
bool player_time_final(const HudSources& in) {
    const Run& run = in.run;
    if (!run.finished() || run.licence_style()) {
        return false;
    }
    return in.launch.split_screen || in.pod_sit_timer < 0;
}

/// Player one's total: the laps so far and the running lap.
void player_total(const HudSources& in, const LapList& list, race::HudData& data) {
    data.finished = player_time_final(in);
    if (data.finished) {
        data.total_time = list.total;
    } else if (data.lap_time < 0) {
        data.total_time = list.count < 1 ? kNoTime : list.total;
    } else {
        data.total_time = list.total + data.lap_time;
    }
}

double target_time(const HudSources& in) {
    if (in.run.field()) {
        return ms_seconds(in.lap_events.session_best_lap());
    }
    if (in.run.terms().free_session) {
        return session_record_seconds(in.run.session_best_times()[4]);
    }
    return ms_seconds(in.lap_events.best_lap());
}

/// A solo run's standing start counts its seconds down on the HUD; other starts do not.
bool solo_counts_down(const race::EventStart& start) {
    return start.start_count > 0 && start.type < sim::exact::kStartAfterTenSeconds;
}

/// The other cars on the course map: the opponents, then the other player.
void map_dots(const HudSources& in, int player, race::HudData& data) {
    const race::RaceField* running = in.run.active_field();
    if (!running) {
        return;
    }
    for (int i = 0; i < running->opponents().count(); ++i) {
        const sim::VehicleState& other = running->opponents().state(i);
        data.others.push_back({other.position.x, other.position.z});
    }
    if (running->second().present()) {
        const Run& run = in.run;
        const sim::VehicleState& other = player == 0 ? run.drawn().second() : run.drawn().player();
        data.others.push_back({other.position.x, other.position.z});
    }
}

/// Laps, cars, place and countdown of a race on a field.
void place_in_field(const HudSources& in, int player, race::HudData& data) {
    const Run& run = in.run;
    const race::RaceField& field = *run.field();
    data.total_laps = run.terms().laps;
    data.cars = run.car_count();
    if (player == 1) {
        data.rank =
            run.second_finished() ? run.tally().second_position() : field.second().position();
    } else {
        data.rank = run.finished() ? run.finish_position() : field.player_position();
    }
    data.countdown = field_countdown(field.race_time(), run.terms().rolling_start);
}

/// The same of a solo run: a free session's practice field places the player among its cars.
void place_in_solo_run(const HudSources& in, race::HudData& data) {
    const Run& run = in.run;
    if (in.hud_run == race::HudRun::time_trial && in.launch.request.action == "time_trial") {
        data.total_laps = 1;
    }
    const race::RaceField* solo = run.solo_field();
    if (run.terms().free_session && solo && solo->opponents().count() > 0) {
        data.cars = solo->opponents().count() + 1;
        data.rank = solo->player_position();
    }
    data.countdown = solo_countdown(solo_counts_down(in.launch.event_start), run.countdown(),
                                    run.race_clock(), in.flying_start_time);
}

/// Player one's car drives itself: the computer has it, its half of a split screen is over, or
/// it runs up to a flying start's line.
bool first_auto_drive(const HudSources& in) {
    const Run& run = in.run;
    if (in.mode.replay_playing()) {
        return false;
    }
    if (in.launch.split_screen && run.finished()) {
        return true;
    }
    if (run.player_vehicle()) {
        const int driver = run.player_vehicle()->driver_kind();
        if (driver >= 2 && driver <= 4) {
            return true;
        }
    }
    const bool run_up = !run.terms().event_race && flying_start(in.launch.event_start);
    return run_up && run.track() && !run.track()->lap_started();
}

/// Player one's car, laps and times.
void first_player(const HudSources& in, race::HudData& data) {
    const Run& run = in.run;
    driven_inputs(run.tally().player_inputs(), data);
    data.lamp_red = run.tally().player_inputs().handbrake ? 1 : 0;
    // Without the car's own odometer the run's distance stands for it.
    data.odometer_km = run.tally().odometer() / 1000;
    data.trip_m = run.tally().odometer();
    if (run.player_vehicle()) {
        const race::RaceVehicle& car = *run.player_vehicle();
        car_meters(run.drawn().player(), car.setup(), data);
        data.boost = car.boost();
        telemetry_values(car.telemetry(), data);
        car_condition(car, data);
    }
    if (run.track()) {
        player_laps(in, data);
        licence_times(in, data);
    }
    player_total(in, in.lap_events.laps(0), data);
    if (run.finished() && in.launch.license_event.empty() && !run.licence_style()) {
        data.since_finish = run.tally().after_finish_time();
    }
    if (in.launch.split_screen) {
        data.winner = run.tally().first_finisher()[0] ? 1 : 0;
    }
    data.auto_drive = first_auto_drive(in);
}

/// Player two's car, laps and times, from the field's second car.
void second_player(const HudSources& in, race::HudData& data) {
    const Run& run = in.run;
    const race::RaceField& field = *run.field();
    car_meters(run.drawn().second(), field.second().setup(), data);
    driven_inputs(run.tally().second_inputs(), data);
    data.boost = field.second().boost();
    const race::CarLaps laps = field.second().laps();
    data.lap = laps.started ? laps.laps + 1 : 0;
    data.lap_time = laps.current_lap;
    data.best_lap = laps.best_lap;
    data.wrong_way = laps.wrong_way;
    data.finished = run.second_finished();
    const LapList& list = in.lap_events.laps(1);
    // The field keeps no last lap by car; player two's own list does.
    data.last_lap = laps.last_lap >= 0 || list.recent.empty() ? laps.last_lap : list.recent.back();
    if (run.second_finished()) {
        data.total_time = list.total;
        if (in.launch.license_event.empty()) {
            data.since_finish = run.tally().after_finish_time();
        }
    } else {
        data.total_time = list.total + std::max(data.lap_time, 0.0);
    }
    if (in.launch.split_screen) {
        data.winner = run.tally().first_finisher()[1] ? 2 : 0;
        data.auto_drive = run.second_finished() && !in.mode.replay_playing();
    }
}

/// What a machine test reads out on its speed line: the top speed of the run.
void machine_test_value(const HudSources& in, race::HudData& data) {
    if (in.launch.go_timing && in.run.tally().top_speed() > 0) {
        data.test_value = in.run.tally().top_speed();
    }
}

/// A text or list emptied, with the room it had.
template <typename Room>
Room emptied(Room& room) {
    Room reused = std::move(room);
    reused.clear();
    return reused;
}

/// Every value back to its default, with the room of each text and list reused.
void start_afresh(race::HudData& data) {
    race::HudData fresh;
    fresh.lap_times = emptied(data.lap_times);
    fresh.prompt = emptied(data.prompt);
    fresh.car_name = emptied(data.car_name);
    fresh.event_name = emptied(data.event_name);
    fresh.view_name = emptied(data.view_name);
    fresh.others = emptied(data.others);
    fresh.controls = emptied(data.controls);
    fresh.title = emptied(data.title);
    // The event messages are copied over their places of the frame before (see the HUD layer).
    fresh.messages = std::move(data.messages);
    data = std::move(fresh);
}

}  // namespace

race::HudRun hud_run_of(const HudRunFacts& facts) {
    if (facts.split_screen) {
        return race::HudRun::battle;
    }
    if (facts.go_timing) {
        const bool timed = facts.machine_test_kind == 1 || facts.machine_test_kind == 2;
        return timed ? race::HudRun::machine_timed : race::HudRun::machine_speed;
    }
    if (facts.licence) {
        return race::HudRun::license;
    }
    if (facts.free_session) {
        return race::HudRun::free_practice;
    }
    if (facts.has_field) {
        return race::HudRun::race;
    }
    if (!facts.from_menu) {
        return race::HudRun::time_trial;
    }
    if (facts.mode == "free_run" || facts.mode == "go_free_run") {
        return race::HudRun::free_run;
    }
    return race::HudRun::time_trial;
}

double field_countdown(double t, bool rolling_start) {
    if (t < 0) {
        return t >= -kCountdownShown ? -t : kNoTime;
    }
    const double signal = rolling_start ? kRollingSignal : 0;
    return t >= signal && t < signal + 1 ? 0 : kNoTime;
}

double solo_countdown(bool counts_down, double left, double clock, double flying_start) {
    if (counts_down) {
        if (left > 0) {
            return left <= kCountdownShown ? left : kNoTime;
        }
        return clock < 1 ? 0 : kNoTime;
    }
    if (flying_start >= 0) {
        const double since = clock - flying_start;
        return since >= 0 && since < 1 ? 0 : kNoTime;
    }
    return kNoTime;
}

double session_record_seconds(std::uint32_t ms) {
    return ms == sim::exact::kNoTime ? kNoTime : static_cast<double>(ms) / 1000;
}

float hud_top_speed_kmh(const race::CarSetup& setup) {
    if (setup.gear_ratios.empty() || !(setup.final_drive > 0)) {
        return 0;
    }
    const float radius = setup.wheels.rear_radius;
    return radius * (setup.rev_limit / 60 * 2 * 3.14159f) /
           (setup.final_drive * setup.gear_ratios.back()) * 3.6f;
}

void OpponentTopSpeeds::prepare(const data::CarDatabase& database, const race::RaceField& field) {
    const auto count = static_cast<std::size_t>(field.opponents().count());
    if (known_.size() != count) {
        known_.assign(count, {});
    }
    // Keyed by the car too: the next race may bring as many opponents in other cars.
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& label = field.opponents().label(static_cast<int>(i));
        if (known_[i].kmh < 0 || known_[i].label != label) {
            known_[i].label = label;
            known_[i].kmh = hud_top_speed_kmh(race::car_setup_from_database(database, label));
        }
    }
}

float OpponentTopSpeeds::of(const data::CarDatabase& database, const race::RaceField& field,
                            int opponent) {
    // The field's are all worked out as it is built, so that the replay following another car
    // later (at a cut, which follows the music) takes no new room; a field met here first is
    // worked out whole.
    const auto asked = static_cast<std::size_t>(opponent);
    if (known_.size() != static_cast<std::size_t>(field.opponents().count()) ||
        known_[asked].kmh < 0 || known_[asked].label != field.opponents().label(opponent)) {
        prepare(database, field);
    }
    return known_[asked].kmh;
}

race::HudData hud_data(const HudSources& in, const race::CameraRig& camera, int player) {
    race::HudData data;
    hud_data(in, camera, player, data);
    return data;
}

void hud_data(const HudSources& in, const race::CameraRig& camera, int player,
              race::HudData& data) {
    start_afresh(data);
    data.mode = mode_of(in);
    data.live = !in.mode.replay_playing() && !in.mode.attract_demo();
    data.imperial = in.speed_in_miles;
    data.in_car = in_car_view(camera);
    data.view_name = camera.view_name();
    data.car_name = in.player_setup.name;
    data.event_name = in.course_label;
    data.battle = in.launch.split_screen;
    data.lap_lines =
        race::lap_list_lines(in.hud_run == race::HudRun::race ? in.run.terms().laps : 0);
    if (const float top = hud_top_speed_kmh(in.player_setup); top > 0) {
        data.top_speed_kmh = top;
    }
    const LapList& list = in.lap_events.laps(player);
    data.lap_times = list.recent;
    data.laps_done = list.count;
    if (player != 1) {
        first_player(in, data);
    } else if (in.run.has_second()) {
        second_player(in, data);
    }
    data.record_time = target_time(in);
    if (data.mode == race::hud_modes::kFreePractice) {
        data.pole_icon = in.solo_icon_car != kNoIconCar;
    }
    if (in.run.field()) {
        place_in_field(in, player, data);
    } else {
        place_in_solo_run(in, data);
    }
    map_dots(in, player, data);
    machine_test_value(in, data);
}

}  // namespace trov::race_screen
