/*
 * Builds what a run drives on, the track and one race field, and keeps the run's clocks, laps and
 * finish as it is stepped. A track must be built before a field, because the field is created on
 * it and then becomes its source of laps. An event race gets its opponents and start from the
 * event, while other runs get a solo field whose conductor is chosen by the launch. After either
 * is built, bind_field joins it to the track, the fixed step and the player's vehicle. The state
 * is then reset before a run, and after_step does the bookkeeping of each simulated step.
 */
#include "race/screen/run.h"

#include <algorithm>

#include "core/log.h"
#include "data/car_database.h"
#include "disc/vfs.h"
#include "race/screen/launch.h"
#include "race/screen/run_mode.h"
#include "race/track/race_track.h"
#include "sim/event/license.h"
#include "sim/field/exact_services.h"
#include "sim/field/program/program_cache.h"
#include "sim/race/flow/race_flow.h"
#include "sim/race/solo/solo_recorders.h"
#include "sim/record/demo/demo_record.h"

namespace trov::race_screen {
namespace {

using sim::exact::Conductor;

constexpr std::int32_t kDefaultLaps = 3;
constexpr std::int32_t kOpponents = 5;
constexpr std::int32_t kWideOpponents = 31;
constexpr float kRollingStartMs = 22.222223f;  // 80 km/h

// A rolling start with a speed of its own is called flying in the log; one without is called
// rolling and uses the fixed 80 km/h.
const char* start_word(const race::EventStart& start) {
    if (start.type == sim::exact::kStartRolling) {
        return start.start_value > 0 ? "flying" : "rolling";
    }
    return "standing";
}

race::ExactHuman human_of(const race::ExactCarSource& car, bool wheel, bool original_analog,
                          bool assist_a, bool assist_b) {
    race::ExactHuman human;
    human.car = car;
    human.wheel_steering = wheel ? 1 : 0;
    human.analog_original = original_analog;
    human.pad_byte = assist_a ? 1 : 0;
    human.pad_flag = assist_b;
    return human;
}

// Without a prepared source the car is known by its label alone, and the rest of the source keeps
// its defaults.
race::ExactCarSource source_or(const std::optional<race::ExactCarSource>& source,
                               const std::string& label) {
    if (source) {
        return *source;
    }
    race::ExactCarSource plain;
    plain.label = label;
    return plain;
}

/// Medal times of the field's options: none is 0.
std::array<std::uint32_t, 3> medal_times(const data::Event& event) {
    const race::LicenseTimes times = race::license_times(event);
    // Negative times are raised to 0 before the cast, as -1 would turn into 4294967295 ms.
    const auto at_least_0 = [](std::int32_t ms) {
        return static_cast<std::uint32_t>(std::max(ms, 0));
    };
    return {at_least_0(times.gold), at_least_0(times.silver), at_least_0(times.bronze)};
}

}  // namespace

// The launch's laps win over the event's, and 0 means a run without a lap count. With neither
// given, a time limit of 3600 s yields 0 laps, and no limit yields 3.
std::int32_t run_laps(std::int32_t launch_laps, std::int32_t event_laps, double time_limit) {
    if (launch_laps > 0) {
        return launch_laps;
    }
    if (event_laps != 0) {
        return event_laps;
    }
    return time_limit > 0 ? 0 : kDefaultLaps;
}

Run::~Run() {
    drop_field();
}

void Run::build_track(const Vfs& vfs, ByteSpan course_file, const std::string& course) {
    // The field was created on the old track, so it has to go first. The old track is then
    // released before the new one is made, so the two are never held together.
    drop_field();
    track.reset();
    track = race::make_track(vfs, course_file, course);
}

// The data is read once and kept by the run, so later fields reuse it. After a failure nothing is
// kept, and the next call tries again.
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

void Run::drop_field() {
    // The lap source was made from the field, so the track must let go of it before the field is
    // destroyed. The vehicle pointer leads into the field as well and is cleared with it.
    if (track) {
        track->set_lap_source(nullptr);
    }
    player_vehicle = nullptr;
    field.reset();
    solo_field.reset();
}

// Gives nothing for an event race, a split screen or an online run. The order matters for the
// others: a free session or a licence test would otherwise fall through to the lap count and
// become a free run or a time trial.
std::optional<Conductor> Run::solo_conductor(const Launch& launch) const {
    if (event_race || launch.split_screen || launch.online_race) {
        return std::nullopt;
    }
    if (free_session) {
        return Conductor::free_practice;
    }
    if (!launch.license_event.empty()) {
        return race::demo_conductor(launch.license_event);
    }
    if (launch.go_timing) {
        return Conductor::machine_test;
    }
    return laps <= 0 ? Conductor::free_run : Conductor::time_trial;
}

bool Run::build_field(const Launch& launch, const RunMode& mode, const FieldRequest& request,
                      std::string& failure) {
    // The old field goes before anything can fail, so after a failure there is no field and
    // player_vehicle is null.
    drop_field();
    if (!load_program_data(*request.vfs, failure)) {
        return false;
    }
    if (!event_race) {
        return build_solo_field(launch, mode, request, failure);
    }
    return build_event_field(launch, mode, request, failure);
}

race::ExactFieldOptions Run::exact_options(const Launch& launch, const RunMode& mode,
                                           const FieldRequest& request) const {
    race::ExactFieldOptions options;
    options.program = program_data;
    options.course_file = request.course_bytes;
    options.playback = request.playback;
    options.ghost = request.ghost;
    const CourseEntry* course = launch.course();
    options.course_name = course ? course->name : std::string();
    const CarEntry* car = launch.car();
    // Both aids are on unless the launch fixes them.
    const bool assist_a = launch.aids_fixed ? launch.fixed_asm : true;
    const bool assist_b = launch.aids_fixed ? launch.fixed_tcs : true;
    options.player = human_of(source_or(launch.player_source, car ? car->id : std::string()),
                              request.wheel, request.original_analog, assist_a, assist_b);
    // A demonstration or a menu backdrop has nobody at the controls, so this choice comes before
    // the preset's auto drive.
    if (mode.attract_demo || mode.menu_backdrop) {
        options.player_driver = sim::exact::kPlayerByAi;
    } else if (launch.preset.auto_drive) {
        options.player_driver = sim::exact::kPlayerWithAi;
    }
    // Copies the laps as they stand, so decide_laps has to run before this function.
    options.laps = laps;
    return options;
}

void Run::take_event_start(const Launch& launch, const data::CarDatabase& database,
                           race::FieldConfig& config) {
    rolling_start = false;
    time_limit = 0;
    const data::Event* event = database.event(launch.event_id);
    if (event == nullptr) {
        return;
    }
    const race::EventStart start = race::event_start(*event);
    start_kind = start.type;
    start_speed = start.type == 0 && start.start_value > 0 ? start.start_value : 0;
    const bool wide = launch.event_id.starts_with("X");
    const std::int32_t limit = wide ? kWideOpponents : kOpponents;
    config.pit_grid = wide;
    if (start.cars >= 2) {
        // The player takes one place of the event's cars: 16 cars leave 15 opponents, which are
        // cut to 5 unless the event is a wide one. An event with fewer than 2 cars leaves the
        // configured number alone.
        config.max_opponents = std::min(limit, start.cars - 1);
    }
    // The start time counts as a time limit when the event has no laps, in seconds, as the log's
    // division by 60 shows.
    if (start.laps == 0 && start.start_time > 0) {
        time_limit = start.start_time;
    }
    rolling_start = start.type == sim::exact::kStartRolling && start.start_value <= 0;
    // Worked out for the log line alone; the run's own countdown is not set here.
    const double countdown_s = rolling_start || start_speed > 0 ? 0 : start.start_count;
    log_message(LogLevel::info,
                "Race: event %s start type %d (%s), countdown %.0f s, %d cars, %d laps, time "
                "limit %.0f min",
                launch.event_id.c_str(), start.type, start_word(start), countdown_s, start.cars,
                start.laps, time_limit / 60);
}

// For an event race this follows take_event_start, because the time limit found there decides
// between no laps and the default 3.
void Run::decide_laps(const Launch& launch, const data::CarDatabase& database) {
    const data::Event* event = database.event(launch.event_id);
    const std::int32_t event_laps = event ? event->laps : 0;
    laps = run_laps(launch.laps, event_laps, time_limit);
    if (launch.split_screen && launch.preset.laps > 0) {
        laps = launch.preset.laps;
    }
    // Comes last so that a free session has no lap count, whatever the launch, event or preset
    // says.
    if (free_session) {
        laps = 0;
    }
}

bool Run::build_event_field(const Launch& launch, const RunMode& mode, const FieldRequest& request,
                            std::string& failure) {
    const data::CarDatabase& database = *request.database;
    race::FieldConfig config;
    config.event_id = launch.event_id;
    config.opponents = launch.opponent_ids;
    config.practice_grid = request.practice_grid;
    take_event_start(launch, database, config);
    // Done after the event's start was read, which may have set a number of opponents that a split
    // screen must not have.
    if (launch.split_screen) {
        config.opponents.clear();
        config.max_opponents = 0;
    }
    decide_laps(launch, database);
    config.options = exact_options(launch, mode, request);
    if (launch.split_screen) {
        config.options.mode = Conductor::battle_split;
        const CarEntry* car = launch.car();
        // If the preset names no second car, player two drives the same car as player one.
        const std::string second = launch.preset.car2.empty() && car ? car->id : launch.preset.car2;
        config.options.second = human_of(source_or(launch.second_source, second), false,
                                         request.original_analog, true, true);
    }
    std::string error;
    field = race::RaceField::create(*track, database, config, &error);
    if (!field) {
        failure = "This race cannot be set up: " + error;
        log_message(LogLevel::warning, "Race: %s", failure.c_str());
        return false;
    }
    bind_field(*field);
    return true;
}

bool Run::build_solo_field(const Launch& launch, const RunMode& mode, const FieldRequest& request,
                           std::string& failure) {
    const data::CarDatabase& database = *request.database;
    if (launch.split_screen || launch.online_race) {
        failure = "This run cannot be set up";
        return false;
    }
    decide_laps(launch, database);
    // May be dereferenced because of the test above and because build_field comes here for runs
    // that are not event races; solo_conductor gives nothing for those cases.
    const Conductor conductor = *solo_conductor(launch);
    race::FieldConfig config;
    config.event_id = launch.time_trial_event.empty() ? launch.event_id : launch.time_trial_event;
    config.max_opponents = 0;
    config.options = exact_options(launch, mode, request);
    config.options.mode = conductor;
    if (const data::Event* event = database.event(config.event_id)) {
        config.options.license_times = medal_times(*event);
    }
    if (conductor == Conductor::free_practice) {
        take_practice_field(launch, request, config);
    }
    if (conductor == Conductor::free_run && mode.live()) {
        // The recorders belong to the run and not to the field, so a rebuilt free run goes on with
        // the same ones.
        if (!solo_recorders) {
            solo_recorders = std::make_shared<sim::exact::SoloRecorders>(true, false);
        }
        config.options.solo_recorders = solo_recorders;
    }
    std::string error;
    solo_field = race::RaceField::create(*track, database, config, &error);
    if (!solo_field) {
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
    config.opponents = launch.opponent_ids;
    // Every listed opponent is let in, without the limit of 5 or 31 that an event race applies.
    config.max_opponents = static_cast<std::int32_t>(launch.opponent_ids.size());
    config.pit_grid = launch.event_id.starts_with("X");
    config.practice_grid = request.practice_grid;
    config.practice_times = request.practice_times;
}

void Run::bind_field(race::RaceField& built) {
    player_vehicle = &built.player();
    track->set_lap_source(race::exact_lap_source(built));
    // The remainder is time left over from steps of the old length, so it is dropped when the
    // field ticks at another rate. At 60 ticks a second the step becomes 1/60 s.
    if (1.0 / fixed_step.step != built.tick_hz()) {
        fixed_step.step = 1.0 / built.tick_hz();
        fixed_step.remainder = 0;
    }
    built.set_laps(laps);
}

// Event speeds are in km/h and are divided by 3.6, so 108 becomes 30 m/s. The result is 0 for a
// standing start, and also for an event race whose field has not been built.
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
    return start.type == sim::exact::kStartRolling && start.start_value > 0
               ? start.start_value / 3.6f
               : 0;
}

// Needs the field in place, as the states are copied from it. It also clears the countdown, so a
// caller that wants one has to set it afterwards.
void Run::reset_run_state() {
    if (player_vehicle) {
        // The previous and the drawn state start out equal, so nothing of an earlier run's
        // position is left in them.
        previous_state = player_vehicle->state();
        drawn_state = previous_state;
    }
    if (has_second()) {
        second_previous_state = field->second_state();
        second_drawn_state = second_previous_state;
    }
    race_clock = 0;
    countdown = 0;
    finished = false;
    finish_position = 0;
    after_finish_time = 0;
    lap_times.clear();
    top_speed = 0;
    top_speed_any = 0;
    odometer = 0;
    lap_ticks = 0;
    lap_start_tick = 0;
    fixed_step.remainder = 0;
    if (track) {
        track->lap_set_lap1_from_go(active_field() != nullptr, active_field() != nullptr);
        track->lap_reset(0);
        // The track is told the starting position at time 0, and lap_started_before is read after
        // that, so it already reflects this update.
        if (player_vehicle) {
            track->lap_update(player_vehicle->state().position, 0);
        }
        lap_started_before = track->lap_started();
    }
}

double Run::time_to_start() const {
    const race::RaceField* running = active_field();
    // The field's race time is negative before the start: -3 means 3 s to go. Without a field the
    // run's own countdown serves instead.
    return running ? -running->race_time() : countdown;
}

int Run::car_count() const {
    const race::RaceField* running = active_field();
    if (!running) {
        return 1;
    }
    return running->opponents() + 1 + (running->has_second() ? 1 : 0);
}

// Meant to follow each simulated step of t seconds. The track and the player's vehicle must exist,
// since both are used without a test.
Run::StepNews Run::after_step(double t, bool live) {
    StepNews news;
    race::RaceField* running = active_field();
    if (countdown > 0) {
        countdown -= t;
        // Repeated subtraction leaves a rounding residue, so anything up to a billionth of a
        // second counts as zero. Laps are then reset at the car's present position, so that they
        // are timed from the start.
        if (countdown <= 1e-9) {
            countdown = 0;
            race_clock = 0;
            track->lap_reset(0);
            track->lap_update(player_vehicle->state().position, 0);
        }
    } else {
        race_clock += t;
    }
    const sim::VehicleState& state = player_vehicle->state();
    // Read after the countdown was lowered, so the step that brings it to zero already counts as
    // racing.
    const bool racing = countdown <= 0 && time_to_start() <= 0;
    if (racing) {
        const double clock = running ? std::max(running->race_time(), 0.0) : race_clock;
        // The completed lap is stored before the finish is tested below, so the last lap of a race
        // is in lap_times when the laps freeze.
        if (track->lap_update(state.position, clock)) {
            lap_times.push_back(track->last_lap_time());
            news.lap_completed = true;
        }
    }
    if (track->lap_started()) {
        ++lap_ticks;
    }
    // Adds metres: 108 km/h over 1/60 s is 0.5 m. This also runs on during a countdown and after
    // the finish.
    odometer += state.speed_kmh / 3.6 * t;
    // The first top speed is limited to live racing before the finish, while top_speed_any takes
    // in every step.
    if (live && racing && !finished) {
        top_speed = std::max(top_speed, state.speed_kmh);
    }
    top_speed_any = std::max(top_speed_any, state.speed_kmh);
    // Looks at the event field alone, so a solo field never sets the finish here. The finished
    // flag makes the block run once, which keeps the position as it was at the finish.
    if (field && !finished && field->player_finish() >= 0) {
        finished = true;
        news.finished = true;
        track->lap_freeze();
        finish_position = field->player_position();
    }
    // The finishing step itself is counted, so the time after the finish starts at t and not at 0.
    if (finished) {
        after_finish_time += t;
    }
    return news;
}

}  // namespace trov::race_screen
