/*
 * Works out what a run's summary adds to its recorded inputs, and whether a replay can be played
 * back. replay_kind_of() and recording_power_ps() produce values that RecordingFacts has fields
 * for, and complete_recording() writes those facts into the replay. The functions share no state,
 * and play_refusal() is a separate check that changes nothing.
 */
#include "race/screen/replays/recording/run_recording.h"

#include <numeric>

#include "core/log/log.h"
#include "game/figures/power_figures.h"
#include "sim/record/race_record.h"
#include "sim/spec/car_spec.h"
#include "sim/spec/engine_condition.h"

namespace trov::race_screen {
namespace {

using race::ReplayKind;

// Gives -1 for no time. Laps of 62.5 and 61.0 give 123.5 with opponents but 61.0, the last lap,
// without them; an event result overrides both.
double total_time(const RecordingFacts& facts) {
    if (facts.event_result) {
        return facts.event_result_time < 0 ? -1 : facts.event_result_time;
    }
    if (facts.lap_times.empty()) {
        return -1;
    }
    if (facts.has_opponents) {
        return std::accumulate(facts.lap_times.begin(), facts.lap_times.end(), 0.0);
    }
    return facts.lap_times.back();
}

}  // namespace

// The first match wins, so the order matters. The two tests for a run not from the menu cover it
// with and without opponents, so whatever gets past them came from the menu.
ReplayKind replay_kind_of(const ReplayKindFacts& facts) {
    if (facts.online) {
        return ReplayKind::online;
    }
    if (facts.two_player) {
        return ReplayKind::battle;
    }
    if (facts.licence) {
        return ReplayKind::license;
    }
    if ((!facts.from_menu && facts.has_opponents) || facts.mode == "single_race") {
        return ReplayKind::arcade;
    }
    if (!facts.from_menu && !facts.has_opponents) {
        return ReplayKind::time_trial;
    }
    // Both modes also start with go_, so they must be tested before the career prefix.
    if (facts.free_run || facts.mode == "go_free_run" || facts.mode == "go_machine_test") {
        return ReplayKind::practice;
    }
    if (facts.from_menu && facts.mode.starts_with("go_")) {
        return ReplayKind::career;
    }
    return ReplayKind::time_trial;
}

// Optional facts that are unset leave the recorder's values in place, but the record is replaced
// even by null.
race::Replay complete_recording(race::Replay replay, const RecordingFacts& facts) {
    replay.final_position = facts.final_position;
    replay.kind = facts.kind;
    replay.laps = static_cast<int>(facts.lap_times.size());
    replay.total_time = total_time(facts);
    if (facts.has_opponents) {
        replay.setup_flag = facts.setup_flag;
    }
    if (facts.battle) {
        replay.battle = facts.battle;
    }
    replay.model = facts.model;
    if (facts.wheel) {
        replay.wheel = *facts.wheel;
    }
    replay.record = facts.record;
    if (facts.power_ps) {
        replay.power_ps = *facts.power_ps;
    }
    if (replay.record && replay.record->frames != replay.inputs.size()) {
        log_message(LogLevel::warning, "Replay: the race has %u frames, the run %u ticks",
                    replay.record->frames, static_cast<unsigned>(replay.inputs.size()));
    }
    return replay;
}

std::optional<float> recording_power_ps(const data::CarDatabase& database,
                                        const std::string& car_label,
                                        const std::optional<data::PartIds>& parts,
                                        const std::optional<sim::CarSettings>& settings,
                                        const sim::EngineCondition& engine) {
    std::optional<sim::CarSpec> spec;
    // Parts without settings get the stock settings for those parts; settings without parts are
    // ignored.
    if (parts) {
        const sim::CarSettings chosen =
            settings.value_or(sim::stock_settings(database, car_label, *parts));
        spec = sim::build_car_spec(database, car_label, *parts, chosen);
    } else {
        spec = sim::build_car_spec(database, car_label);
    }
    if (!spec) {
        return std::nullopt;
    }
    return game::spec_power_ps(*spec, sim::engine_condition_factor(engine.engine, engine.oil));
}

std::optional<std::string> play_refusal(const race::Replay& replay, const PlayCheck& check) {
    // The fingerprint counts only once there is a record and program data to match it with, so it
    // is tested last.
    if (!replay.record || !check.has_app || !check.program_data) {
        return kNotThisDisc;
    }
    if (!check.fingerprint_known) {
        return kOtherVersion;
    }
    return std::nullopt;
}

}  // namespace trov::race_screen
