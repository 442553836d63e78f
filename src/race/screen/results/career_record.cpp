/*
 * Decides whether a run leaves a career record, in which list and with what value. career_record
 * turns away runs that may not store one, then picks a builder by the licence flag and the
 * request's action. Each builder checks its own conditions and answers an empty record, with the
 * list none, when they fail. The record is only returned here, not stored.
 */
#include "race/screen/results/career_record.h"

namespace trov::race_screen {
namespace {

using List = CareerRecord::List;

constexpr const char kTimeTrialKey[] = "at:";

// Without a request the mode is empty and so matches none of the actions tested below.
std::string mode_of(const ResultFacts& result) {
    return result.request ? result.request->action : std::string();
}

std::string event_of(const ResultFacts& result) {
    return result.request ? result.request->code : std::string();
}

CareerRecord licence_record(const ResultFacts& result, const CareerRecordFacts& facts) {
    if (mode_of(result) != "go_license" || !result.licence_passed || facts.presented_medal < 0) {
        return {};
    }
    return {List::licence, event_of(result), result.licence_time, {}};
}

CareerRecord machine_test_record(const ResultFacts& result) {
    // Kinds 1 and 2 store the machine value; any other kind stores the top speed.
    const bool timed = result.machine_kind == 1 || result.machine_kind == 2;
    const double value = timed ? result.machine_value : result.top_speed;
    const bool measured = result.machine_value > 0 || result.exit_was_finish;
    if (!result.finished || value <= 0 || !measured) {
        return {};
    }
    return {List::machine_test, event_of(result), value, {}};
}

CareerRecord time_trial_record(const ResultFacts& result, const CareerRecordFacts& facts) {
    if (!result.finished || result.solo_failed || result.best_lap <= 0 ||
        !facts.key.starts_with(kTimeTrialKey)) {
        return {};
    }
    // sizeof counts the closing zero, so one is taken off: three characters go, and "at:x" is
    // stored as "x".
    return {List::time_trial, facts.key.substr(sizeof(kTimeTrialKey) - 1), result.best_lap, {}};
}

CareerRecord course_record(const ResultFacts& result, const CareerRecordFacts& facts) {
    const std::string mode = mode_of(result);
    const bool free_run = !result.has_field && (mode == "free_run" || mode == "go_free_run");
    if (!free_run || result.best_lap <= 0) {
        return {};
    }
    return {List::course_time_trial, facts.course, result.best_lap, facts.car};
}

}  // namespace

CareerRecord career_record(const ResultFacts& result, const CareerRecordFacts& facts) {
    if (!facts.career_run || facts.stored_already || facts.playback) {
        return {};
    }
    if (result.licence) {
        return licence_record(result, facts);
    }
    const std::string mode = mode_of(result);
    if (mode == "go_machine_test") {
        return machine_test_record(result);
    }
    if (mode == "time_trial" && !result.has_field && result.laps > 0) {
        return time_trial_record(result, facts);
    }
    // A time trial with a field or without laps also gets here, and its action makes course_record
    // answer none.
    return course_record(result, facts);
}

}  // namespace trov::race_screen
