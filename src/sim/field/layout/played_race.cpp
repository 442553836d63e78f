/*
 * Rebuilds a race from its record. The program is first brought to the recorded rules and the car
 * and course data are checked, and then the record supplies the setup, to which the options may
 * add a few settings. An analysis cuts that field down to the player's car and perhaps a run to
 * compare it with. Labels are worked out last because they have to match the final list of cars.
 */
#include "core/log/log.h"
#include "core/text/strings.h"
#include "data/database/car_database.h"
#include "sim/field/layout/race_plan.h"
#include "sim/field/program/program_choice.h"
#include "sim/race/flow/step/race_modes.h"
#include "sim/race/solo/solo_recorders.h"
#include "sim/record/data_fingerprint.h"
#include "sim/record/race_playback.h"
#include "sim/record/race_record.h"

namespace trov::race {
namespace {

using namespace sim::exact;

// Returns a program that behaves as the recorded one did, or throws.
std::shared_ptr<const ProgramData> recorded_program(std::shared_ptr<const ProgramData> program,
                                                    const RaceRecord& record) {
    program = record_program_data(std::move(program), record.program_fingerprint);
    if (!program) {
        throw FieldError("the replay was recorded with another version of the game");
    }
    if (record.behaviour == program->behaviour) {
        return program;
    }
    if (!program->can_behave(record.behaviour)) {
        throw FieldError(strprintf("the replay was recorded with %s rules",
                                   sim::program_name(record.behaviour.program)));
    }
    // The rules are changed on a copy, because the original is shared and its other holders must
    // not see them change.
    const auto adjusted = std::make_shared<ProgramData>(*program);
    adjusted->set_behaviour(record.behaviour);
    return adjusted;
}

// A recorded fingerprint of 0 skips the data check. A different course name is logged but does not
// stop the playback.
void check_data(const data::CarDatabase& db, const ExactFieldOptions& options,
                const std::shared_ptr<const RaceCourse>& course) {
    const RaceRecord& record = *options.playback;
    if (record.data_fingerprint != 0 &&
        record.data_fingerprint !=
            exact_data_fingerprint(db, record.entries, course_bytes(options), course)) {
        throw FieldError("the replay was recorded with other car or course data");
    }
    if (record.course_name != options.course_name) {
        log_message(LogLevel::warning, "Race (exact): the replay's course %s is played on %s",
                    record.course_name.c_str(), options.course_name.c_str());
    }
}

void add_compared_run(RaceSetup& setup, const RaceRecord& record, const RaceRecord& compared) {
    StartEntry entry = ghost_entry(compared);
    // The compared car takes the place of the record's own second car if there was one; otherwise
    // it keeps the slot from `ghost_entry`.
    if (record.entries.size() >= 2) {
        entry.slot = record.entries[1].slot;
    }
    setup.entries.push_back(entry);
    setup.draw_word = 1;
    if (!compared.spark_points.empty() && !compared.spark_points.front().empty()) {
        // Brings the list to exactly one element, even from empty, so that the compared car's
        // points land at index 1, the same as its entry.
        setup.spark_points.resize(1);
        setup.spark_points.push_back(compared.spark_points.front());
    }
}

/// The data logger runs the player's car again on its own, or beside the run it is compared with.
void plan_analysis(const ExactFieldOptions& options, RacePlan& plan) {
    const RaceRecord& record = *options.playback;
    // Works on a copy so that the shared record stays whole. Changes to cars other than car 0 are
    // dropped, since those cars are removed from the setup below.
    const auto trimmed = std::make_shared<RaceRecord>(record);
    std::erase_if(trimmed->changes, [](const RaceChange& change) { return change.car != 0; });
    plan.playback = trimmed;
    plan.analysis = true;

    RaceSetup& setup = plan.setup;
    // Points into the trimmed copy, which `plan.playback` keeps alive.
    setup.race_config = &trimmed->race_config;
    setup.entries.resize(1);
    // The minimum keeps an empty list empty, where a plain resize to 1 would add an element.
    setup.spark_points.resize(std::min<std::size_t>(setup.spark_points.size(), 1));
    const RaceRecord* compared = options.analysis_ghost.get();
    if (compared && !compared->entries.empty()) {
        add_compared_run(setup, record, *compared);
    }

    const auto recorders =
        std::make_shared<SoloRecorders>(false, later_store(plan.program->behaviour));
    recorders->analysis(run_recording_of(record), compared ? run_recording_of(*compared) : Bytes());
    setup.solo_recorders = recorders;
    // A second entry can only be the compared run, whose index is then 1.
    setup.shadow_index = setup.entries.size() == 2 ? 1 : -1;
    setup.no_ghost = 0;
}

/// A record knows its cars only by their ids, so the configuration's labels come first.
std::vector<std::string> played_labels(const data::CarDatabase& db, const FieldConfig& config,
                                       const RacePlan& plan) {
    const std::vector<StartEntry>& entries = plan.setup.entries;
    std::vector<std::string> labels = {config.options.player.car.label};
    if (plan.humans == 2) {
        labels.push_back(config.options.second.car.label);
    }
    // Ghosts carry the player's label, as they do in a live race.
    while (labels.size() < entries.size() && ghost_of(plan.setup.mode, labels.size())) {
        labels.push_back(config.options.player.car.label);
    }
    // The configured opponents are used only if they fill the remaining places exactly. With 6
    // entries, of which one is the player and one a ghost, 4 opponents fit; with 3, the places
    // stay blank and get the database's names below.
    if (labels.size() + config.opponents.size() == entries.size()) {
        labels.insert(labels.end(), config.opponents.begin(), config.opponents.end());
    }
    labels.resize(entries.size());
    for (std::size_t car = 0; car < labels.size(); ++car) {
        if (labels[car].empty()) {
            labels[car] = db.names.name(entries[car].equipment.car);
        }
    }
    return labels;
}

}  // namespace

void plan_played_race(const data::CarDatabase& db, const FieldConfig& config, RacePlan& plan) {
    const ExactFieldOptions& options = config.options;
    const RaceRecord& record = *options.playback;
    // The program has to be settled before `record.setup` is called with it further down.
    plan.program = recorded_program(plan.program, record);
    check_data(db, options, plan.setup.course);
    plan.humans = is_battle(record.mode) ? 2 : 1;
    // Makes sure that every player has an entry before anything indexes them.
    if (std::ssize(record.entries) < plan.humans) {
        throw FieldError("the replay has no players' cars");
    }

    plan.playback = options.playback;
    plan.setup = record.setup(*plan.program, db, plan.setup.course);
    // These options can switch a setting on but do not clear one that the record has set.
    if (options.logger_run) {
        plan.setup.logger_run = 1;
    }
    if (options.keep_marks) {
        plan.setup.keep_marks = 1;
    }
    // A free run is played back whole, even if an analysis was asked for.
    if (options.analysis && is_solo(record.mode) && record.mode != Conductor::free_run) {
        plan_analysis(options, plan);
    }
    plan.labels = played_labels(db, config, plan);
}

}  // namespace trov::race
