/*
 * Works out a race that is driven now rather than played back, by filling in a plan whose program
 * and course are already settled. General terms are written first, and the timed, online and
 * battle steps then overwrite some of them. The cars are appended after that, players first, and a
 * car's entry and its label are added together so that one index serves both lists. The last steps
 * need the finished car list: the recorders take the ghost's index from that order, and the spark
 * points are looked up from the labels.
 */
#include <algorithm>

#include "core/log/log.h"
#include "core/maths/numeric.h"
#include "core/text/strings.h"
#include "data/database/car_database.h"
#include "sim/event/course_category.h"
#include "sim/event/event_start.h"
#include "sim/event/wear_scale.h"
#include "sim/field/layout/grid.h"
#include "sim/field/layout/race_plan.h"
#include "sim/field/views/car_views.h"
#include "sim/program/program_data.h"
#include "sim/race/flow/step/race_modes.h"
#include "sim/race/solo/solo_recorders.h"
#include "sim/record/race_playback.h"
#include "sim/record/race_record.h"

namespace trov::race {
namespace {

using namespace sim::exact;

// Takes the place of the event's record in a race without an event, so reads through
// `setup_.event` find zeros. It has static storage because the plan keeps the span over it after
// the planner is gone.
constexpr std::array<std::uint8_t, 512> kNoEvent{};

/// The modes that are judged by the clock, with or without other cars on the course.
bool against_the_clock(Conductor mode) {
    return is_solo(mode) || mode == Conductor::free_practice || mode == Conductor::licence_pace_car;
}

// Lives for a single call. It writes straight into the caller's plan through references, so an
// exception leaves that plan partly filled.
class LivePlanner {
public:
    // Laying out the grid dereferences the plan's program and course, so both have to be set
    // before a planner is built.
    LivePlanner(const data::CarDatabase& db, const FieldConfig& config, RacePlan& plan)
        : db_(db),
          config_(config),
          options_(config.options),
          plan_(plan),
          setup_(plan.setup),
          event_(whole_event(db, config.event_id)),
          grid_(lay_out_grid(db, *plan.program, *plan.setup.course, config)) {}

    // The order of the steps matters. `set_terms` has to come first, because the later steps read
    // its event and course category and replace its laps, start type and countdown.
    void plan() {
        set_terms();
        adjust_race_config();
        if (against_the_clock(options_.mode)) {
            set_timed_run_terms();
        }
        // This follows the timed terms, so the online start type is the one that stands if both
        // apply.
        if (!config_.remotes.empty()) {
            set_online_terms();
        }
        if (options_.mode == Conductor::battle_split) {
            set_battle_terms();
        }

        // The players go in before the ghost, which starts as a copy of entry 0.
        add_players();
        const bool has_ghost = add_ghost();
        add_opponents();
        for (const FieldConfig::Remote& remote : config_.remotes) {
            add_remote(remote);
        }
        if (is_solo(options_.mode)) {
            set_recorders(has_ghost);
        }
        // Left until last because it needs the label of every car.
        setup_.spark_points = exact_spark_points(db_, plan_.labels, options_.spark_points);
    }

private:
    // The setup gets plain pointers here: the plan's shared pointer keeps the program alive, while
    // the database has to be kept alive by the caller.
    void set_terms() {
        plan_.humans = human_count(options_.mode);
        plan_.remotes = config_.remotes.size();
        setup_.program = plan_.program.get();
        setup_.cars = &db_;
        setup_.made_grid = grid_.kind;
        setup_.event = event_ ? event_->record : ByteSpan(kNoEvent);
        setup_.course_category = exact_course_category(db_, options_.course_name);
        setup_.mode = options_.mode;
        setup_.player_driver = options_.player_driver;
        setup_.demo_run = options_.demo_run;
        setup_.open_race = options_.open_race;
        setup_.laps = options_.laps;
        // A provisional choice. The timed, online and battle steps may replace it.
        setup_.start_type = event_ ? event_start(*event_).type : kStartAfterTenSeconds;
        // Reads the record chosen above, so a race without an event gets 0.
        setup_.countdown = setup_.event[data::event_field::kCountdown];
    }

    // Leaves the setup's race configuration alone when there is nothing to change. Otherwise it
    // edits a copy of the event's configuration; a `wear_x` below 1 means that wear stays as the
    // event has it.
    void adjust_race_config() {
        if (!config_.no_rubber_band && options_.wear_x < 1) {
            return;
        }
        RaceConfig adjusted = race_config(setup_.event);
        if (config_.no_rubber_band) {
            clear_rubber_band(adjusted);
        }
        if (options_.wear_x >= 1) {
            apply_wear_x(adjusted, options_.wear_x, db_);
        }
        // The plan owns the adjusted copy, since the setup holds no more than a pointer to it.
        plan_.race_config = std::make_shared<const RaceConfig>(adjusted);
        setup_.race_config = plan_.race_config.get();
    }

    // Licence tests and the machine test get -1 laps whatever was asked for, and so does a lap
    // count below 1. A time trial set to 0 laps thus gets -1, and one set to 3 keeps 3.
    void set_timed_run_terms() {
        const Conductor mode = options_.mode;
        if (is_licence(mode) || mode == Conductor::machine_test || setup_.laps < 1) {
            setup_.laps = -1;
        }
        setup_.reference_times = options_.reference_times;
        setup_.license_times = options_.license_times;
        setup_.no_grading = options_.no_grading;
        setup_.speed_units = options_.speed_units;
        setup_.logger_run = options_.logger_run;
        setup_.keep_marks = options_.keep_marks;
        // An event decides the start by its own rule for the mode. Without one, a time trial or
        // free run starts rolling, and the other timed modes keep the start from `set_terms`.
        if (event_) {
            setup_.start_type = demo_start_type(*event_, mode);
        } else if (mode == Conductor::time_trial || mode == Conductor::free_run) {
            setup_.start_type = kStartRolling;
        }
    }

    // Shared by online and battle races. The configured wear is doubled, so 1 becomes 2.
    void set_multiplayer_terms(StartType start) {
        setup_.start_type = start;
        setup_.multiplayer_laps = options_.laps;
        setup_.battle_wear = 2 * config_.battle_wear;
    }

    void set_online_terms() {
        set_multiplayer_terms(kStartAfterFourSeconds);
        // Discards the countdown that `set_terms` took from the event.
        setup_.countdown = 0;
    }

    void set_battle_terms() {
        set_multiplayer_terms(kStartAtOnce);
        setup_.battle_handicap = saturate_round(config_.battle_handicap);
        // Values outside 0 to 2 are pulled to the nearer end: 3 becomes 2 and -1 becomes 0.
        setup_.battle_catch_up = std::clamp(config_.battle_catch_up, 0, 2);
    }

    /// The player is the practice's car 0, and the opponents follow.
    std::uint32_t practice_time(std::size_t car) const {
        // The times count only if there is exactly one for the player and one for each opponent.
        // With 5 opponents the list must hold 6; at any other length no car gets a time, which
        // also keeps the index below in range.
        const bool applies = options_.mode == Conductor::free_practice &&
                             config_.practice_times.size() == grid_.opponents.size() + 1;
        return applies ? config_.practice_times[car] : kNoTime;
    }

    // The one place where cars are added, which keeps `entries` and `labels` the same length and
    // in the same order.
    void add_entry(const StartEntry& entry, const std::string& label) {
        setup_.entries.push_back(entry);
        plan_.labels.push_back(label);
    }

    // The tires are fitted to the entry's own equipment, so the source stays as it was. This needs
    // the course category from `set_terms`.
    StartEntry entry_of(const Equipment& equipment, std::int32_t slot, bool human) const {
        StartEntry entry = {.equipment = equipment, .pad_driven = human, .human = human};
        entry.slot = slot;
        course_tires(db_, entry.equipment, setup_.course_category);
        return entry;
    }

    // A car that cannot be built ends the planning, with `who` telling the two players apart in
    // the message.
    void add_player(const ExactHuman& human, std::int32_t slot, const char* who) {
        std::string error;
        const std::optional<Equipment> equipment = exact_equipment(db_, human.car, &error);
        if (!equipment) {
            throw FieldError(std::string(who) + " car " + human.car.label + ": " + error);
        }
        StartEntry entry = entry_of(*equipment, slot, true);
        entry.driver_setting = human.driver_setting;
        entry.wheel_steering = human.wheel_steering;
        entry.pad_bytes = {human.pad_byte, human.pad_flag};
        entry.condition_words = exact_condition_words(human.condition, human.condition_wear);
        entry.practice_time = practice_time(0);
        add_entry(entry, human.car.label);
    }

    void add_players() {
        add_player(options_.player, grid_.player_slot, "player");
        if (plan_.humans == 2) {
            add_player(options_.second, grid_.second_slot, "second player");
        }
    }

    // Adds at most one ghost and tells whether it did. A recorded ghost replaces the copied entry
    // altogether and is preferred to a free run's shadow, which keeps the player's car and moves
    // it to the second slot.
    bool add_ghost() {
        const Conductor mode = options_.mode;
        StartEntry entry = setup_.entries.front();
        if (options_.ghost && !options_.ghost->entries.empty() &&
            mode != Conductor::licence_pace_car) {
            entry = ghost_entry(*options_.ghost);
            setup_.draw_word = 1;
        } else if (mode == Conductor::free_run && grid_.slots >= 2 && options_.free_run_shadow) {
            entry.slot = grid_.second_slot;
            setup_.draw_word = options_.draw_word;
        } else {
            return false;
        }
        add_entry(entry, options_.player.car.label);
        return true;
    }

    void add_opponents() {
        for (std::size_t i = 0; i < grid_.opponents.size(); ++i) {
            const Grid::Opponent& opponent = grid_.opponents[i];
            StartEntry entry = entry_of(opponent.equipment, opponent.slot, false);
            // Time 0 is the player's, so opponent 0 takes time 1.
            entry.practice_time = practice_time(i + 1);
            entry.overrides = opponent.overrides.bytes;
            entry.overrides_valid = opponent.overrides.valid;
            add_entry(entry, opponent.label);
        }
    }

    /// A car that this disc lacks is raced as a copy of the player's; `source` is then that.
    Equipment remote_equipment(const std::string& name, ExactCarSource& source) const {
        std::string error;
        std::optional<Equipment> equipment = exact_equipment(db_, source, &error);
        if (!equipment) {
            // Overwriting the caller's `source` before logging lets the message, and later the
            // car's label, name the car that is really shown.
            source = options_.player.car;
            log_message(LogLevel::warning, "Race (exact): remote car %s: %s; shown as %s",
                        name.c_str(), error.c_str(), source.label.c_str());
            equipment = exact_equipment(db_, source, &error);
        }
        if (!equipment) {
            // Reached when the player's own car fails as well; `error` then holds the reason of
            // that second attempt.
            throw FieldError("remote player's car " + name + ": " + error);
        }
        return *equipment;
    }

    void add_remote(const FieldConfig::Remote& remote) {
        // Slots count from 0, so a grid of 6 accepts 0 to 5.
        if (remote.slot < 0 || remote.slot >= grid_.slots) {
            throw FieldError(strprintf("the course's grid has %d slots", grid_.slots));
        }
        ExactCarSource source = remote.car;
        // Has to precede `remote_equipment`, which may replace the whole source, label included,
        // with the player's.
        if (source.label.empty()) {
            source.label = remote.name;
        }
        StartEntry entry = entry_of(remote_equipment(remote.name, source), remote.slot, true);
        entry.condition_words = exact_condition_words(remote.condition, 0);
        entry.overrides = remote.overrides;
        entry.overrides_valid = remote.overrides_valid;
        add_entry(entry, source.label);
    }

    // A free run that was handed recorders goes on with a copy of them; every other solo run gets
    // new ones.
    void set_recorders(bool has_ghost) {
        const bool free_run = options_.mode == Conductor::free_run;
        const auto recorders =
            free_run && options_.solo_recorders
                ? std::make_shared<SoloRecorders>(*options_.solo_recorders)
                : std::make_shared<SoloRecorders>(free_run, later_store(plan_.program->behaviour));
        recorders->ghost_allowed = options_.recorder_flag != 0;
        // A free run's shadow also counts as a ghost but needs no recording, so both conditions
        // are tested.
        if (has_ghost && options_.ghost) {
            recorders->run_to_ghost(run_recording_of(*options_.ghost));
        }
        recorders->start();
        setup_.solo_recorders = recorders;
        // The ghost comes right after the players, so its index equals their number: 1 with one
        // player. Without a ghost it is -1.
        setup_.shadow_index = has_ghost ? plan_.humans : -1;
    }

    const data::CarDatabase& db_;
    const FieldConfig& config_;
    const ExactFieldOptions& options_;
    RacePlan& plan_;
    RaceSetup& setup_;
    // Null when the race has no event; each use tests for that first.
    const data::Event* const event_;
    const Grid grid_;
};

}  // namespace

void plan_live_race(const data::CarDatabase& db, const FieldConfig& config, RacePlan& plan) {
    LivePlanner(db, config, plan).plan();
}

}  // namespace trov::race
