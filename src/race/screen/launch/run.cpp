#include "race/screen/launch/run.h"

#include <algorithm>

#include "core/log/log.h"
#include "data/database/car_database.h"
#include "disc/release/units.h"
#include "disc/vfs.h"
#include "race/screen/launch/field_rules.h"
#include "race/screen/launch/launch.h"
#include "race/screen/launch/race_setup.h"
#include "race/screen/launch/run_mode.h"
#include "race/track/race_track.h"
#include "sim/event/license.h"
#include "sim/field/exact_services.h"
#include "sim/field/program/program_cache.h"
#include "sim/field/source/course_cache.h"
#include "sim/race/flow/race_flow.h"
#include "sim/race/race_course.h"
#include "sim/race/solo/solo_recorders.h"
#include "sim/record/demo/demo_record.h"

namespace trov::race_screen {
namespace {

using sim::exact::Conductor;

constexpr float kRollingStartMs = 22.222223f;  // 80 km/h
/// The lap times a run has room for before its list grows: a race has at most 99 laps.
constexpr std::size_t kLapRoom = 100;

/// Medal times of the field's options: none is 0.
std::array<std::uint32_t, 3> medal_times(const data::Event& event) {
    const race::LicenseTimes times = race::license_times(event);
    const auto at_least_0 = [](std::int32_t ms) {
        return static_cast<std::uint32_t>(std::max(ms, 0));
    };
    return {at_least_0(times.gold), at_least_0(times.silver), at_least_0(times.bronze)};
}

}  // namespace

Run::~Run() {
    drop_field();
}

void Run::build_track(const Vfs& vfs, ByteSpan course_file, const std::string& course) {
    drop_field();
    track.reset();
    track = race::make_track(vfs, course_file, course);
}

bool Run::load_program_data(const Vfs& vfs, std::string& failure) {
    if (program_data) {
        return true;
    }
    std::string error;
    program_data = race::exact_program_data(vfs, &error);
    if (!program_data) {
        failure = "Races cannot be set up on this disc: " + error;
        log_message(LogLevel::warning, "Race: %s", failure.c_str());
        return false;
    }
    return true;
}

bool Run::has_pit_box(const Vfs* vfs, ByteSpan course_file, const std::string& course) {
    std::string failure;
    if (!vfs || !load_program_data(*vfs, failure)) {
        return false;
    }
    try {
        return race::exact_has_pit_box(*race::exact_course(course_file, course, *program_data));
    } catch (const std::exception& error) {
        log_message(LogLevel::warning, "Race: free run: %s", error.what());
        return false;
    }
}

bool Run::begin_free_session(const Vfs* vfs, ByteSpan course_file, const std::string& course) {
    if (!has_pit_box(vfs, course_file, course)) {
        log_message(LogLevel::warning,
                    "Race: free run refused: the course's stop line has no pit box");
        return false;
    }
    free_session = true;
    event_race = false;
    return true;
}

void Run::end_free_session(const RaceSetup& setup) {
    if (const race::RaceField* field = solo_field.get()) {
        std::vector<std::string> names = {setup.player_setup.name};
        for (int i = 0; i < field->opponents().count(); ++i) {
            names.push_back(setup.car_display_name(field->opponents().label(i), false));
        }
        free_practice.end_session(race::exact_best_laps(*field).best, names);
    }
    free_session = false;
    event_race = true;
}

void Run::drop_field() {
    if (track) {
        track->set_lap_source(nullptr);
    }
    player_vehicle = nullptr;
    field.reset();
    solo_field.reset();
}

std::optional<Conductor> Run::solo_conductor(const Launch& launch) const {
    if (event_race || launch.split_screen || launch.online_race) {
        return std::nullopt;
    }
    if (free_session) {
        return Conductor::free_practice;
    }
    if (!launch.license_event.empty()) {
        return launch.license_pace_car ? Conductor::licence_pace_car
                                       : race::demo_conductor(launch.license_event);
    }
    if (launch.go_timing) {
        return Conductor::machine_test;
    }
    return laps <= 0 ? Conductor::free_run : Conductor::time_trial;
}

bool Run::build_solo_field(const Launch& launch, const RunMode& mode, const FieldRequest& request,
                           std::string& failure) {
    const data::CarDatabase& database = *request.database;
    if (launch.split_screen || launch.online_race) {
        failure = "This run cannot be set up";
        return false;
    }
    const data::Event* event = database.event(launch.event_id);
    const data::Event* own_event = database.event(launch.time_trial_event);
    const std::optional<std::int32_t> own_laps =
        own_event ? std::optional<std::int32_t>(own_event->laps) : std::nullopt;
    const bool lapless = free_session || launch.menu_free_run();
    laps = lapless ? 0 : solo_run_laps(launch.laps, own_laps, event ? event->laps : 0, time_limit);
    const Conductor conductor = *solo_conductor(launch);
    race::FieldConfig config;
    config.event_id = launch.time_trial_event.empty() ? launch.event_id : launch.time_trial_event;
    config.max_opponents = 0;
    config.options = exact_options(launch, mode, request);
    config.options.mode = conductor;
    if (const data::Event* event = database.event(config.event_id)) {
        config.options.license_times = medal_times(*event);
    }
    config.options.reference_times = session_best_times;
    config.options.draw_word = request.ghost_shown ? 1 : 0;
    config.options.recorder_flag = request.ghost_switch ? 1 : 0;
    config.options.speed_units = request.speed_in_miles ? 1 : 0;
    if (conductor == Conductor::free_practice) {
        take_practice_field(launch, request, config);
    } else if (conductor == Conductor::licence_pace_car) {
        config.opponents = launch.opponent_ids;
        config.max_opponents = 1;
        config.player_slot = 0;
    }
    if (conductor == Conductor::free_run && mode.live()) {
        if (!solo_recorders) {
            solo_recorders = std::make_shared<sim::exact::SoloRecorders>(true, false);
        }
        config.options.solo_recorders = solo_recorders;
    }
    std::string error;
    solo_field = race::RaceField::create(*track, database, config, &error);
    if (!solo_field) {
        if (mode.replay_playing() || mode.demo_playing()) {
            log_message(LogLevel::error, "Replay: the recorded run cannot be built (%s)",
                        error.c_str());
        }
        failure = "This run cannot be set up: " + error;
        log_message(LogLevel::warning, "Race: the %s cannot be set up (%s)",
                    sim::exact::conductor_name(conductor), error.c_str());
        return false;
    }
    bind_field(*solo_field);
    log_message(LogLevel::info, "Race: %s, event %s", sim::exact::conductor_name(conductor),
                config.event_id.c_str());
    return true;
}

void Run::take_practice_field(const Launch& launch, const FieldRequest& request,
                              race::FieldConfig& config) const {
    // The race's own field practises, also when its opponents came from the event's list.
    config.opponents = launch.opponent_ids.empty() ? race_opponents : launch.opponent_ids;
    config.max_opponents = static_cast<std::int32_t>(config.opponents.size());
    config.pit_grid = launch.wide_grid || launch.event_id.starts_with("X");
    config.opponent_events = launch.opponent_names;
    config.no_rubber_band = launch.no_rubber_band;
    config.grid_by_power = career_run;
    config.power_hp = request.vfs && language_units(request.vfs->language()).horsepower;
    config.practice_grid = request.practice_grid;
    config.practice_times = request.practice_times;
}

float Run::start_speed_ms(const Launch& launch) const {
    if (event_race) {
        if (!field) {
            return 0;
        }
        if (rolling_start) {
            return kRollingStartMs;
        }
        return start_speed > 0 ? start_speed / 3.6f : 0;
    }
    const race::EventStart& start = launch.event_start;
    return flying_start(start) ? start.start_value / 3.6f : 0;
}

bool flying_start(const race::EventStart& start) {
    return start.type == sim::exact::kStartRolling && start.start_value > 0;
}

LapFromGo lap_from_go(const Launch& launch, bool has_field) {
    const bool licence = !launch.license_event.empty() && !flying_start(launch.event_start);
    const bool from_go = launch.go_timing || has_field;
    return {.lap = licence || from_go, .clock = from_go};
}

void Run::reset_run_state(const Launch& launch) {
    if (player_vehicle) {
        drawn.stand(player_vehicle->state());
    }
    if (has_second()) {
        drawn.stand_second(field->second().state());
    }
    race_clock_ = 0;
    countdown_ = 0;
    player_inputs = {};
    second_inputs = {};
    finished_ = false;
    finish_position_ = 0;
    second_position = 0;
    first_finisher = {};
    run_start_clock = 0;
    licence_style_ = false;
    after_finish_time = 0;
    lap_times.clear();
    lap_times.reserve(kLapRoom);
    top_speed = 0;
    top_speed_any = 0;
    odometer = 0;
    opponent_trip.clear();
    lap_ticks = 0;
    lap_start_tick = 0;
    fixed_step.remainder = 0;
    if (track) {
        const LapFromGo go = lap_from_go(launch, field != nullptr);
        track->lap_set_lap1_from_go(go.lap, go.clock);
        track->lap_reset(0);
        if (player_vehicle) {
            track->lap_update(player_vehicle->state().position, 0);
        }
        lap_started_before = track->lap_started();
    }
}

double Run::pre_start_time() const {
    const race::RaceField* running = active_field();
    return running ? std::max(-running->race_time(), 0.0) : 0.0;
}

double Run::time_to_start() const {
    const race::RaceField* running = active_field();
    return running ? -running->race_time() : countdown_;
}

int Run::car_count() const {
    const race::RaceField* running = active_field();
    if (!running) {
        return 1;
    }
    return running->opponents().count() + 1 + (running->second().present() ? 1 : 0);
}

void Run::count_opponent_trip(const race::RaceField& running, double t) {
    opponent_trip.resize(static_cast<std::size_t>(running.opponents().count()), 0.0);
    for (int k = 0; k < running.opponents().count(); ++k) {
        opponent_trip[static_cast<std::size_t>(k)] +=
            running.opponents().state(k).speed_kmh / 3.6 * t;
    }
}

Run::StepNews Run::after_step(double t, const RunMode& mode) {
    StepNews news;
    race::RaceField* running = active_field();
    if (countdown_ > 0) {
        countdown_ -= t;
        if (countdown_ <= 1e-9) {
            countdown_ = 0;
            race_clock_ = 0;
            track->lap_reset(0);
            track->lap_update(player_vehicle->state().position, 0);
        }
    } else {
        race_clock_ += t;
    }
    const sim::VehicleState& state = player_vehicle->state();
    const bool racing = countdown_ <= 0 && time_to_start() <= 0;
    if (racing) {
        const double clock = running ? std::max(running->race_time(), 0.0) : race_clock_;
        if (track->lap_update(state.position, clock) && !licence_style_) {
            lap_times.push_back(track->last_lap_time());
            news.lap_completed = true;
        }
    }
    if (track->lap_started()) {
        news.lap_started = !lap_started_before;
        ++lap_ticks;
    }
    lap_started_before = track->lap_started();
    odometer += state.speed_kmh / 3.6 * t;
    if (field) {
        count_opponent_trip(*field, t);
    }
    if (mode.live() && racing && !finished_) {
        top_speed = std::max(top_speed, state.speed_kmh);
    }
    // What the speed messages show also grows while a replay plays and after the finish, but a
    // demonstration's driving is not the player's.
    if (!mode.demo_playing()) {
        top_speed_any = std::max(top_speed_any, state.speed_kmh);
    }
    take_second_finish();
    if (field && !finished_ && field->player_finish() >= 0) {
        finished_ = true;
        news.finished = true;
        track->lap_freeze();
        finish_position_ = field->player_position();
        first_finisher[0] = has_second() && !second_finished();
    }
    // A replay shows the finish it recorded: the clocks of the run's end stand still.
    if ((finished_ || second_finished()) && !mode.replay_playing()) {
        after_finish_time += t;
    }
    return news;
}

void Run::unload() {
    loaded_ = false;
    drop_field();
}

void Run::leave_course() {
    track.reset();
    free_session = false;
    free_practice = {};
}

void Run::follow_field_clock(double race_time) {
    countdown_ = std::max(-race_time, 0.0);
    race_clock_ = std::max(race_time, 0.0);
}

void Run::follow_solo_clock() {
    if (!solo_field || !race::exact_race_of(*solo_field)) {
        return;
    }
    follow_field_clock(solo_field->race_time());
}

void Run::finish(const RunFinish& finish) {
    finished_ = true;
    if (finish.off_course) {
        licence_style_ = true;
    }
    finish_position_ = finish.place;
    if (finish.freeze_lap && track) {
        track->lap_freeze();
    }
    if (finish.top_speed) {
        top_speed = *finish.top_speed;
    }
}

void Run::place_drawn_car() {
    drawn.place_between(player_vehicle->state(),
                        static_cast<float>(fixed_step.remainder / fixed_step.step));
}

void Run::take_second_finish() {
    // Its place is taken once, in the tick of its finish.
    if (second_position > 0 || !second_finished()) {
        return;
    }
    second_position = field->second().position();
    first_finisher[1] = !finished_;
}

}  // namespace trov::race_screen
