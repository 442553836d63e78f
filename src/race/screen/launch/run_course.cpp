/*
 * Keeps the course's track with the field that runs on it, and builds the field of a solo run. A
 * track comes in through take_track, which drops the field on the last one first; build_field then
 * reaches build_solo_field when terms_.event_race is false. That build picks a conductor, fills a
 * FieldConfig, creates the field and passes it to bind_field. terms_ carries the decisions from
 * step to step, and free practice flips its free_session and event_race together as it begins and
 * ends. The recorders and session bests live outside the field, so they outlast drop_field.
 */
#include "race/screen/launch/run_course.h"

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

/// Medal times of the field's options: none is 0.
std::array<std::uint32_t, 3> medal_times(const data::Event& event) {
    const race::LicenseTimes times = race::license_times(event);
    // The clamp comes before the cast: a time of -1 would otherwise turn into 4294967295 ms, a
    // medal that any lap wins.
    const auto at_least_0 = [](std::int32_t ms) {
        return static_cast<std::uint32_t>(std::max(ms, 0));
    };
    return {at_least_0(times.gold), at_least_0(times.silver), at_least_0(times.bronze)};
}

}  // namespace

RunCourse::~RunCourse() {
    drop_field();
}

void RunCourse::build_track(const Vfs& vfs, ByteSpan course_file, const std::string& course) {
    // The old track and its field go before the new one is made, so two tracks are not held at
    // once, and a make_track that throws leaves no track rather than the last course's.
    take_track(nullptr);
    take_track(race::make_track(vfs, course_file, course));
}

void RunCourse::take_track(std::unique_ptr<race::RaceTrack> built) {
    // Must come before the move, because it detaches the lap source from the old track, on which
    // the old field was created.
    drop_field();
    track_ = std::move(built);
}

bool RunCourse::load_program_data(const Vfs& vfs, std::string& failure) const {
    // Once filled, the tables are returned whatever disc is passed. A failed read leaves the
    // pointer null, so the next call tries again.
    if (program_data_) {
        return true;
    }
    std::string error;
    program_data_ = race::exact_program_data(vfs, &error);
    if (!program_data_) {
        failure = "Races cannot be set up on this disc: " + error;
        log_message(LogLevel::warning, "Race: %s", failure.c_str());
        return false;
    }
    return true;
}

bool RunCourse::has_pit_box(const Vfs* vfs, ByteSpan course_file, const std::string& course) const {
    std::string failure;
    if (!vfs || !load_program_data(*vfs, failure)) {
        return false;
    }
    try {
        // An exception from reading the course is logged and counts as no pit box, so the caller
        // has one refusal to handle.
        return race::exact_has_pit_box(*race::exact_course(course_file, course, *program_data_));
    } catch (const std::exception& error) {
        log_message(LogLevel::warning, "Race: free run: %s", error.what());
        return false;
    }
}

bool RunCourse::begin_free_session(const Vfs* vfs, ByteSpan course_file,
                                   const std::string& course) {
    // Checked before terms_ is touched, so a refused session leaves the next run as it was.
    if (!has_pit_box(vfs, course_file, course)) {
        log_message(LogLevel::warning,
                    "Race: free run refused: the course's stop line has no pit box");
        return false;
    }
    terms_.free_session = true;
    // Free practice is built as a solo run: with this false, build_field takes the solo path and
    // solo_conductor can answer free_practice.
    terms_.event_race = false;
    return true;
}

void RunCourse::end_free_session(const RaceSetup& setup) {
    if (const race::RaceField* practice = solo_field_.get()) {
        // The names follow the order of the best laps, the player first and then the opponents by
        // index. They are read from the solo field, so this has to run before drop_field; without
        // a solo field only the two flags change.
        std::vector<std::string> names = {setup.player_setup.name};
        for (int i = 0; i < practice->opponents().count(); ++i) {
            names.push_back(setup.car_display_name(practice->opponents().label(i), false));
        }
        free_practice_.end_session(race::exact_best_laps(*practice).best, names);
    }
    terms_.free_session = false;
    terms_.event_race = true;
}

void RunCourse::drop_field() {
    if (track_) {
        // The track lets go of its lap source while the field it was made from still exists.
        track_->set_lap_source(nullptr);
    }
    player_vehicle_ = nullptr;
    field_.reset();
    solo_field_.reset();
}

std::optional<Conductor> RunCourse::solo_conductor(const Launch& launch) const {
    if (terms_.event_race || launch.split_screen || launch.online_race) {
        return std::nullopt;
    }
    // The first match wins: free practice beats a licence event, which beats a timed machine test.
    if (terms_.free_session) {
        return Conductor::free_practice;
    }
    if (!launch.license_event.empty()) {
        return launch.license_pace_car ? Conductor::licence_pace_car
                                       : race::demo_conductor(launch.license_event);
    }
    if (launch.go_timing) {
        return Conductor::machine_test;
    }
    // Reads the lap count that build_solo_field has just decided: 0 laps is a free run, 2 laps a
    // time trial.
    return terms_.laps <= 0 ? Conductor::free_run : Conductor::time_trial;
}

FieldOutcome RunCourse::build_solo_field(const Launch& launch, const RunMode& mode,
                                         const FieldRequest& request) {
    const data::CarDatabase& database = *request.database;
    // Together with build_field's check of event_race, this rules out the cases where
    // solo_conductor returns nothing, so its result can be dereferenced below.
    if (launch.split_screen || launch.online_race) {
        return FieldOutcome::failed("This run cannot be set up");
    }
    const data::Event* event = database.event(launch.event_id);
    const data::Event* own_event = database.event(launch.time_trial_event);
    const std::optional<std::int32_t> own_laps =
        own_event ? std::optional<std::int32_t>(own_event->laps) : std::nullopt;
    const bool lapless = terms_.free_session || launch.menu_free_run();
    // Has to be settled before solo_conductor is asked, since the count tells a free run from a
    // time trial.
    terms_.laps =
        lapless ? 0
                : solo_run_laps(launch.laps, own_laps, event ? event->laps : 0, terms_.time_limit);
    const Conductor conductor = *solo_conductor(launch);
    race::FieldConfig config;
    config.event_id = launch.time_trial_event.empty() ? launch.event_id : launch.time_trial_event;
    config.max_opponents = 0;
    config.options = exact_options(launch, mode, request);
    // Set after exact_options, whose result replaces the whole options struct.
    config.options.mode = conductor;
    // Looked up by the field's own event id, which is the time trial's event when it names one, so
    // the medals can differ from those of the launch's event.
    if (const data::Event* event = database.event(config.event_id)) {
        config.options.license_times = medal_times(*event);
    }
    config.options.reference_times = session_best_times_;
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
        // Only a live free run shares the kept recorders. They are made on first use, and the
        // shared pointer carries their best laps to the next free run after this field is dropped.
        free_run_recorders();
        config.options.solo_recorders = solo_recorders_;
    }
    std::string error;
    solo_field_ = race::RaceField::create(*track_, database, config, &error);
    if (!solo_field_) {
        if (mode.replay_playing() || mode.demo_playing()) {
            log_message(LogLevel::error, "Replay: the recorded run cannot be built (%s)",
                        error.c_str());
        }
        log_message(LogLevel::warning, "Race: the %s cannot be set up (%s)",
                    sim::exact::conductor_name(conductor), error.c_str());
        return FieldOutcome::failed("This run cannot be set up: " + error);
    }
    bind_field(*solo_field_);
    log_message(LogLevel::info, "Race: %s, event %s", sim::exact::conductor_name(conductor),
                config.event_id.c_str());
    return FieldOutcome::built_field();
}

void RunCourse::take_practice_field(const Launch& launch, const FieldRequest& request,
                                    race::FieldConfig& config) const {
    // The race's own field practises, also when its opponents came from the event's list.
    config.opponents = launch.opponent_ids.empty() ? race_opponents_ : launch.opponent_ids;
    config.max_opponents = static_cast<std::int32_t>(config.opponents.size());
    config.pit_grid = launch.wide_grid || launch.event_id.starts_with("X");
    config.opponent_events = launch.opponent_names;
    config.no_rubber_band = launch.no_rubber_band;
    // A solo build does not decide career_run, so this is the value that the last event build
    // left.
    config.grid_by_power = terms_.career_run;
    config.power_hp = request.vfs && language_units(request.vfs->language()).horsepower;
    config.practice_grid = request.practice_grid;
    config.practice_times = request.practice_times;
}

float RunCourse::start_speed_ms(const Launch& launch) const {
    if (terms_.event_race) {
        if (!field_) {
            return 0;
        }
        if (terms_.rolling_start) {
            return kRollingStartMs;
        }
        // The event gives km/h: 90 / 3.6 is 25 m/s.
        return terms_.start_speed > 0 ? terms_.start_speed / 3.6f : 0;
    }
    const race::EventStart& start = launch.event_start;
    return flying_start(start) ? start.start_value / 3.6f : 0;
}

bool flying_start(const race::EventStart& start) {
    // A rolling type without a speed is not flying: take_event_start counts it as a rolling start
    // instead.
    return start.type == sim::exact::kStartRolling && start.start_value > 0;
}

int RunCourse::car_count() const {
    const race::RaceField* running = active_field();
    if (!running) {
        return 1;
    }
    // Five opponents, the player and a second player make 7; with no field the count is the
    // player's car alone.
    return running->opponents().count() + 1 + (running->second().present() ? 1 : 0);
}

sim::exact::SoloRecorders& RunCourse::free_run_recorders() {
    if (!solo_recorders_) {
        solo_recorders_ = std::make_shared<sim::exact::SoloRecorders>(true, false);
    }
    return *solo_recorders_;
}

bool RunCourse::take_saved_best_lap(const sim::exact::SoloRecorders* saved) {
    sim::exact::SoloRecorders& recorders = free_run_recorders();
    // The recorders decide first, and the live field follows only when they accept, so a refused
    // lap changes no ghost in the field.
    if (!saved || !recorders.ghost_from_best(*saved)) {
        return false;
    }
    if (race::RaceField* live = active_field()) {
        race::exact_ghost_from_best(*live, *saved);
    }
    return true;
}

void RunCourse::best_lap_to_ghost() {
    race::RaceField* live = active_field();
    if (live && race::exact_best_lap_to_ghost(*live)) {
        log_message(LogLevel::info, "Race: ghost updated, the best lap");
    } else if (solo_recorders_) {
        solo_recorders_->best_to_ghost(false);
    }
}

void RunCourse::leave_course() {
    track_.reset();
    terms_.free_session = false;
    free_practice_ = {};
}

}  // namespace trov::race_screen
