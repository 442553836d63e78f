/*
 * Builds the field of each new run and ties it to the track and the clock. build_field drops the
 * last field, loads the program tables and goes on to the solo or the event build by
 * terms_.event_race. The event build passes one FieldConfig and terms_ through steps in a fixed
 * order: the event's start, the career rule, the split-screen battle, the online seats, the laps
 * and the run options. Later steps read or replace what earlier ones set, as decide_laps does with
 * the time limit from take_event_start. Both builds end in bind_field when the field could be
 * created.
 */
#include <algorithm>
#include <string>
#include <utility>

#include "core/documents/ini.h"
#include "core/log/log.h"
#include "course/grid/field_size.h"
#include "data/database/car_database.h"
#include "disc/release/units.h"
#include "disc/vfs.h"
#include "game/career/events/career_race.h"
#include "menu/flow/game_options.h"
#include "race/screen/launch/field_rules.h"
#include "race/screen/launch/launch.h"
#include "race/screen/launch/run_course.h"
#include "race/screen/launch/run_mode.h"
#include "sim/field/exact_services.h"
#include "sim/field/program/program_choice.h"
#include "sim/race/flow/race_flow.h"
#include "sim/record/race_record.h"

namespace trov::race_screen {
namespace {

using sim::exact::Conductor;

const char* start_word(const race::EventStart& start) {
    if (start.type == sim::exact::kStartRolling) {
        // A speed above 0 makes a rolling type flying, the same split that flying_start makes.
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
    // The two assists end up in fields of different types; take_run_options reads them back from
    // here as the second player's defaults.
    human.pad_byte = assist_a ? 1 : 0;
    human.pad_flag = assist_b;
    return human;
}

race::ExactCarSource source_or(const std::optional<race::ExactCarSource>& source,
                               const std::string& label) {
    if (source) {
        return *source;
    }
    // Without a source of its own the car is known by its label alone, and the other fields keep
    // their defaults.
    race::ExactCarSource plain;
    plain.label = label;
    return plain;
}

/// A run that races by the first release's rules: the disc's demonstrations were recorded so,
/// and a preview of one plays as one. A preview of the player's own run plays it back as it was
/// driven, on the disc's own tables.
bool demonstration_rules(const Launch& launch, const RunMode& mode) {
    return mode.attract_demo() || mode.demo_playing() || !launch.demo_name.empty();
}

std::string recorded_with_part(const std::string& error) {
    // Cuts the error down to the part worth showing: "x: recorded with y" gives "recorded with y".
    // An error without the phrase gives an empty string, and build_event_field then shows its
    // general message.
    const std::size_t at = error.find("recorded with");
    return at == std::string::npos ? std::string() : error.substr(at);
}

void take_event_start(const Launch& launch, const FieldRequest& request, RunTerms& terms,
                      race::FieldConfig& config) {
    // terms outlives a build, so these two are cleared ahead of the early return; an event that
    // the database lacks would otherwise run under the last race's time limit or rolling start.
    terms.rolling_start = false;
    terms.time_limit = 0;
    const data::CarDatabase& database = *request.database;
    const data::Event* event = database.event(launch.event_id);
    if (event == nullptr) {
        return;
    }
    const race::EventStart start = race::event_start(*event);
    terms.start_kind = start.type;
    terms.start_speed = start.type == 0 && start.start_value > 0 ? start.start_value : 0;
    OpponentFacts facts;
    facts.wide_switch = launch.wide_grid;
    facts.event_id = launch.event_id;
    facts.event_cars = start.cars;
    facts.launch_paints = !launch.opponent_paints.empty();
    facts.listed = static_cast<std::int32_t>(launch.opponent_ids.size());
    facts.mode = launch.request.action;
    facts.expert_count = launch.request.expert_rules.opponents;
    // Reads the disc only when event_opponents calls it. It borrows request and event, which last
    // as long as this function, and it relies on build_field having refused a null vfs.
    facts.field_size = [&] { return course::course_field_size(*request.vfs, event->course); };
    const OpponentCount opponents = event_opponents(facts);
    config.max_opponents = opponents.count;
    config.pit_grid = opponents.wide_grid;
    // A time limit counts only for an event without a lap count. It is in seconds: 1800 is logged
    // as 30 minutes.
    if (start.laps == 0 && start.start_time > 0) {
        terms.time_limit = start.start_time;
    }
    // A rolling start is one that names no speed; start_speed_ms then uses its fixed speed, and
    // tests this flag before start_speed.
    terms.rolling_start = start.type == sim::exact::kStartRolling && start.start_value <= 0;
    // Worked out for the log line alone; nothing is stored from it.
    const double countdown_s = terms.rolling_start || terms.start_speed > 0 ? 0 : start.start_count;
    log_message(LogLevel::info,
                "Race: event %s start type %d (%s), countdown %.0f s, %d cars, %d laps, time "
                "limit %.0f min",
                launch.event_id.c_str(), start.type, start_word(start), countdown_s, start.cars,
                start.laps, terms.time_limit / 60);
}

void take_career_rule(const Launch& launch, const FieldRequest& request, RunTerms& terms,
                      race::FieldConfig& config) {
    const menu::flow::GameRequest& asked = launch.request;
    // A career race from the menus grids its field by weight per power, as the console did, unless
    // its mod event lists the grid; elsewhere only a mod event's drawn race does.
    if (launch.from_menu && asked.action.starts_with("go_")) {
        terms.career_run = launch.mod_grid != Launch::ModGrid::listed;
    } else {
        terms.career_run = launch.mod_grid == Launch::ModGrid::drawn;
    }
    // A replay that stored the flag overrules the launch, so its grid is ordered as it was when
    // recorded. One without the flag keeps the rule chosen above.
    if (request.replay && request.replay->setup_flag) {
        terms.career_run = *request.replay->setup_flag;
    }
    config.grid_by_power = terms.career_run;
    config.power_hp = request.vfs && language_units(request.vfs->language()).horsepower;
}

void take_battle(const FieldRequest& request, const race::ReplayBattle& live, RunTerms& terms,
                 race::FieldConfig& config) {
    // A replayed battle brings its recorded settings, since the current options may have changed
    // since it was driven.
    if (request.replay && request.replay->battle) {
        terms.battle = *request.replay->battle;
    } else {
        terms.battle = live;
    }
    config.battle_catch_up = terms.battle.boost;
    config.battle_handicap = terms.battle.handicap;
    config.battle_wear = terms.battle.tire_damage ? 1 : 0;
    // A battle has no CPU opponents. This clears the launch's list and the count from
    // take_event_start, so it must run after that step.
    config.opponents.clear();
    config.max_opponents = 0;
}

// Settles the lap count as a chain of overrides in which the later one wins: the general rule,
// then split screen, free practice and last an online race. It needs terms.time_limit, so
// take_event_start comes first.
void decide_laps(const Launch& launch, const FieldRequest& request, RunTerms& terms) {
    const data::Event* event = request.database->event(launch.event_id);
    LapFacts facts;
    facts.launch_laps = launch.laps;
    facts.event_laps = event ? event->laps : 0;
    facts.time_limit = terms.time_limit;
    const bool replay_battle = request.replay && request.replay->battle;
    // A negative count in the recording means that it has none to give. A replayed battle is left
    // out here because its laps come from the battle itself further down.
    if (request.playback && request.playback->laps >= 0 && !replay_battle) {
        facts.replay_laps = request.playback->laps;
    }
    facts.mode = launch.request.action;
    facts.event_id = launch.event_id;
    facts.multiplier = launch.request.expert_rules.race_length;
    terms.laps = event_laps(facts);
    if (launch.split_screen) {
        if (replay_battle) {
            // For split screen the replay's count comes first, then a positive count in the
            // launch's plan as the general rule resolved it, and the option's count only when the
            // plan has none.
            terms.laps = request.replay->battle->laps;
        } else if (launch.plan.laps <= 0) {
            terms.laps = menu::flow::option_laps(request.config);
        }
        // The battle keeps a copy of the count, which live_battle had left at 0.
        terms.battle.laps = terms.laps;
    }
    if (terms.free_session) {
        terms.laps = 0;
    }
    if (launch.online_race) {
        // An online race has at least one lap: a plan of 0 becomes 1.
        terms.laps = std::max(launch.plan.laps, 1);
    }
}

}  // namespace

FieldOutcome RunCourse::build_field(const Launch& launch, const RunMode& mode,
                                    const FieldRequest& request) {
    // Noted before drop_field destroys the field. Only a race field is read, so a solo run in
    // between keeps the names that take_practice_field falls back on.
    if (field_) {
        race_opponents_ = field_->opponents().labels();
    }
    drop_field();
    // Cleared on each build, so a message from an earlier failed replay is not shown for this run.
    terms_.failure_toast.clear();
    if (request.vfs == nullptr) {
        return FieldOutcome::failed("No disc loaded");
    }
    // A failure from here on leaves the course without a field, because the last one is already
    // gone.
    if (std::string failure; !load_program_data(*request.vfs, failure)) {
        return FieldOutcome::failed(std::move(failure));
    }
    if (!terms_.event_race) {
        return build_solo_field(launch, mode, request);
    }
    return build_event_field(launch, mode, request);
}

// Fills the options that solo and event runs share. It reads terms_.laps, so the laps must be
// decided first; callers set the mode afterwards.
race::ExactFieldOptions RunCourse::exact_options(const Launch& launch, const RunMode& mode,
                                                 const FieldRequest& request) const {
    race::ExactFieldOptions options;
    options.program = program_data_;
    if (demonstration_rules(launch, mode)) {
        options.rules_program = sim::Program::ntsc_u;
        options.force_rules = true;
    } else if (launch.online_race) {
        // Every machine races by the same rules, whatever its release.
        const std::optional<sim::Program> rules =
            program_data_ ? race::online_rules(*program_data_) : sim::Program::ntsc_u;
        options.rules_program = rules.value_or(sim::Program::ntsc_u);
        options.force_rules = rules.has_value();
    }
    options.course_file = request.course_bytes;
    const CourseEntry* course = launch.course();
    options.course_name = course ? course->name : std::string();
    const CarEntry* car = launch.car();
    // Both assists are on unless the launch fixes the aids, in which case its own two values hold.
    const bool assist_a = launch.aids_fixed ? launch.fixed_asm : true;
    const bool assist_b = launch.aids_fixed ? launch.fixed_tcs : true;
    options.player = human_of(source_or(launch.player_source, car ? car->id : std::string()),
                              request.wheel, request.original_analog, assist_a, assist_b);
    options.player.condition = request.condition;
    options.player.condition_wear = request.dirt;
    options.playback = request.playback;
    options.ghost = request.ghost;
    options.spark_points = request.spark_points;
    // The demo and the menu backdrop are tested first, so they win over the plan's auto_drive.
    // Otherwise the driver stays at its default.
    if (mode.attract_demo() || mode.menu_backdrop()) {
        options.player_driver = sim::exact::kPlayerByAi;
    } else if (launch.plan.auto_drive) {
        options.player_driver = sim::exact::kPlayerWithAi;
    }
    // The race behind the menus runs on without end; a career preview is only watched.
    options.demo_run = mode.menu_backdrop();
    options.open_race = mode.career_preview();
    options.laps = terms_.laps;
    // Called last, so the logger sees the filled options and can change any of them.
    if (request.logger_options) {
        request.logger_options(options);
    }
    return options;
}

race::ReplayBattle RunCourse::live_battle(const Launch& launch, const data::CarDatabase& database,
                                          const IniDocument* config) const {
    race::ReplayBattle live;
    const std::string boost = menu::flow::option_value(config, "split_boost");
    live.boost = boost == "low" ? 1 : boost == "high" ? 2 : 0;
    live.handicap = static_cast<float>(menu::flow::option_handicap(config));
    const CourseEntry* course = launch.course();
    // Tire damage stays off on a dirt course even when the option is on; with no known course the
    // option alone decides.
    live.tire_damage = menu::flow::option_on(config, "split_tire_damage") &&
                       !(course && is_dirt_course(database, course->name));
    // Filled in by decide_laps once the race's count is known.
    live.laps = 0;
    if (launch.from_menu) {
        live.model = launch.request.second.model;
        live.wheel = launch.request.second.wheel;
    }
    // A negative paint means that none was chosen, and the second car then takes paint 1.
    live.paint = launch.second_paint >= 0 ? launch.second_paint : 1;
    return live;
}

void RunCourse::take_run_options(const Launch& launch, const RunMode& mode,
                                 const FieldRequest& request, race::FieldConfig& config) const {
    race::ExactFieldOptions& options = config.options;
    // Replaces the whole options struct, so every field set below has to come after it.
    options = exact_options(launch, mode, request);
    // A race that is neither split screen nor online keeps the default mode.
    if (launch.split_screen) {
        options.mode = Conductor::battle_split;
    } else if (launch.online_race) {
        options.mode = Conductor::battle_ilink;
    }
    options.laps = terms_.laps;
    const data::Event* event = request.database->event(launch.event_id);
    const menu::flow::GameRequest& asked = launch.request;
    options.wear_x = game::career_wear_x(event ? event->laps : 0, asked.action, launch.event_id,
                                         asked.expert_rules.tire_wear);
    if (!launch.split_screen) {
        return;
    }
    const CarEntry* car = launch.car();
    // With no second car named, both players drive the same model: an empty car2 takes the id of
    // the player's car, when there is one.
    const std::string second = launch.plan.car2.empty() && car ? car->id : launch.plan.car2;
    bool assist_a = options.player.pad_byte != 0;
    bool assist_b = options.player.pad_flag;
    // The second player has the first one's assists unless the aids are fixed and second_aids is 0
    // or more. Then 0 turns both on, 1 only assist_b, and 2 or more neither.
    if (launch.aids_fixed && launch.second_aids >= 0) {
        assist_a = launch.second_aids == 0;
        assist_b = launch.second_aids < 2;
    }
    options.second = human_of(source_or(launch.second_source, second), request.second_wheel,
                              request.original_analog, assist_a, assist_b);
}

FieldOutcome RunCourse::build_event_field(const Launch& launch, const RunMode& mode,
                                          const FieldRequest& request) {
    const data::CarDatabase& database = *request.database;
    const menu::flow::GameRequest& asked = launch.request;
    race::FieldConfig config;
    config.event_id = launch.event_id;
    config.opponents = launch.opponent_ids;
    config.opponent_events = launch.opponent_names;
    // Either source is enough to switch rubber banding off: the launch's own flag or the career
    // rule for the chosen catch-up.
    config.no_rubber_band = launch.no_rubber_band ||
                            game::career_no_rubber_band(asked.action, asked.expert_rules.catch_up);
    config.player_slot = launch.grid_place;
    config.practice_grid = request.practice_grid;
    take_event_start(launch, request, terms_, config);
    take_career_rule(launch, request, terms_, config);
    if (launch.split_screen) {
        take_battle(request, live_battle(launch, database, request.config), terms_, config);
    }
    if (launch.online_race && request.online_field) {
        // Runs after the event and career steps so that it works on their config and can change
        // it, and before the field is created from it.
        online_names_ = request.online_field(config);
    }
    decide_laps(launch, request, terms_);
    take_run_options(launch, mode, request, config);
    std::string error;
    field_ = race::RaceField::create(*track_, database, config, &error);
    if (!field_) {
        // Only a failed playback sets the toast, while the returned failure covers every run.
        if (request.playback) {
            log_message(LogLevel::error, "Replay: the recorded race cannot be built (%s)",
                        error.c_str());
            const std::string reason = recorded_with_part(error);
            terms_.failure_toast = reason.empty() ? "This replay cannot be played."
                                                  : "This replay cannot be played: " + reason + ".";
        }
        std::string failure =
            (launch.online_race ? "Online race: " : "This race cannot be set up: ") + error;
        log_message(LogLevel::warning, "Race: %s", failure.c_str());
        return FieldOutcome::failed(std::move(failure));
    }
    bind_field(*field_);
    return FieldOutcome::built_field();
}

void RunCourse::bind_field(race::RaceField& built) {
    // Borrowed from the field, so drop_field sets it to null before the field goes.
    player_vehicle_ = &built.player();
    track_->set_lap_source(race::exact_lap_source(built));
    // The time left over is dropped along with the old step, because it was measured against it:
    // 0.019 s left at 50 Hz would give a tick_fraction of 1.14 at 60 Hz, past the end of its 0 to
    // 1 range. At an unchanged rate the clock is left alone.
    if (1.0 / fixed_step_.step != built.tick_hz()) {
        fixed_step_.step = 1.0 / built.tick_hz();
        fixed_step_.remainder = 0;
    }
    // Both builds have decided terms_.laps by now, so the field gets the final count.
    built.set_laps(terms_.laps);
}

}  // namespace trov::race_screen
