/*
 * Turns race and licence results into pending runs held by the session, and keeps the career
 * snapshot that the save page offers after a race. Single races, career races and licences are
 * saved at once, while a championship round is only held until the menus book it. The Vexlin
 * edition is asked first and may take a result for itself. The snapshot is built on a copy of the
 * career, set by the begin functions, read through `snapshot_save` and dropped by
 * `end_race_game_save`.
 */
#include "menu/career/saves/session_runs.h"

#include <algorithm>

#include "core/log/log.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/vexlin/vexlin_session.h"
#include "menu/career/zv_mode_session.h"

namespace trov::game {
namespace {

// Medals count from 0 for gold, so a higher number is a lesser medal; the names below follow the
// same order.
constexpr int kBronze = 2;
constexpr float kMaxDirt = 0.8f;
constexpr const char* kMedalNames[] = {"gold", "silver", "bronze"};

bool championship_running(const GameState& state) {
    return state.championship.in_progress();
}

/// Writes the session's career with the new run, or logs why it did not.
bool save_with_run(ZvModeSession& session, PendingRun run) {
    // Copied out before the run is moved away, as the log still needs them. Places count from 0
    // inside a run and from 1 in the log.
    const std::string code = run.code;
    const std::int32_t place = run.place + 1;
    // The session turns the run down when it already holds a better one, and then there is nothing
    // new to write.
    if (!session.hold_run(std::move(run))) {
        log_message(LogLevel::info, "vi vedu: %s place %d not saved: a better run of it is kept",
                    code.c_str(), place);
        return false;
    }
    std::string error;
    if (session.save(&error)) {
        return true;
    }
    log_message(LogLevel::warning, "vi vedu: save failed: %s", error.c_str());
    return false;
}

/// An arcade single race, pending by the course it was raced on.
void save_single_race_run(ZvModeSession& session, const menu::flow::GameResult& result,
                          const std::string& course) {
    const PendingRun run{.kind = PendingRun::single_race,
                         .code = result.code,
                         .course = course,
                         .place = result.position - 1};
    if (save_with_run(session, run)) {
        log_message(LogLevel::info, "vi vedu: arcade race %s on %s place %d saved",
                    result.code.c_str(), course.c_str(), result.position);
    }
}

/// The championship round that a result of it reports.
RoundRun round_run(const menu::flow::GameResult& result) {
    RoundRun round;
    // First place becomes 0; an unfinished race or one without a position becomes -1.
    round.place = result.finished && result.position >= 1 ? result.position - 1 : -1;
    for (const int car : result.standings) {
        // The standings count cars from 0 and the round from 1: 2, 0, 1 becomes 3, 1, 2.
        round.order.push_back(car + 1);
    }
    return round;
}

/// A round's points are the menus' to give; it is pending only until they book it.
void keep_round_run(ZvModeSession& session, const menu::flow::GameResult& result,
                    const std::string& code) {
    RoundRun round = round_run(result);
    if (session.hold_run({.kind = PendingRun::round,
                          .code = code,
                          .place = round.place,
                          .order = std::move(round.order)})) {
        log_message(LogLevel::info, "vi vedu: round %s place %d kept", code.c_str(),
                    result.position);
    } else {
        log_message(LogLevel::info,
                    "vi vedu: round %s place %d not kept: a better run of it is kept", code.c_str(),
                    result.position);
    }
}

}  // namespace

void save_race_run(const menu::flow::GameResult& result, const std::string& course) {
    // True means that the Vexlin edition has dealt with the result, so it must not be recorded a
    // second time here.
    if (vexlin_save_race_run(result, course)) {
        return;
    }
    ZvModeSession* session = zv_mode_session();
    if (!session || !zv_menu::saving_enabled()) {
        return;
    }
    // A race that was not started, not finished or has no position leaves no run, which also keeps
    // the place worked out below from going negative.
    if (!result.started || !result.finished || result.position < 1) {
        return;
    }
    if (result.action == "single_race") {
        save_single_race_run(*session, result, course);
        return;
    }
    if (result.action != "go_race") {
        return;
    }
    // The record's own code wins when the result has one.
    const std::string& code = result.record_code.empty() ? result.code : result.record_code;
    // During a championship the race is a round, which is held without saving the career.
    if (championship_running(session->mode.state)) {
        keep_round_run(*session, result, code);
        return;
    }
    if (save_with_run(*session,
                      {.kind = PendingRun::race, .code = code, .place = result.position - 1})) {
        log_message(LogLevel::info, "vi vedu: race %s place %d saved", code.c_str(),
                    result.position);
    }
}

void save_license_run(const std::string& code, int medal, double time) {
    // The Vexlin edition keeps its licence results in a record of its own.
    if (vexlin_save_license_run(code, medal, time)) {
        return;
    }
    ZvModeSession* session = zv_mode_session();
    // A negative medal means that none was won.
    if (medal < 0 || !session || !zv_menu::saving_enabled()) {
        return;
    }
    // Anything below bronze counts as bronze, so 4 becomes 2; this also keeps the index inside
    // `kMedalNames`.
    const int saved = std::min(medal, kBronze);
    if (save_with_run(*session,
                      {.kind = PendingRun::license, .code = code, .medal = saved, .time = time})) {
        log_message(LogLevel::info, "vi vedu: license %s %s saved", code.c_str(),
                    kMedalNames[saved]);
    }
}

bool begin_race_game_save(const menu::flow::GameResult& result) {
    ZvModeSession* session = zv_mode_session();
    if (!session) {
        return false;
    }
    // Wear, dirt and the round are applied to a copy, so the live career stays as it was if the
    // player does not save.
    ZvMode copy(session->mode.data);
    copy.state = session->saved_state();
    if (result.has_condition) {
        const sim::EngineCondition condition{static_cast<std::uint32_t>(result.condition_count),
                                             result.condition_wear, result.condition_oil};
        copy.workshop.end_run(result.garage_index, condition,
                              static_cast<std::uint32_t>(result.distance));
    }
    const std::int32_t ride = copy.state.ride;
    // A negative dirt leaves the car's own value alone. A reported 1.0 is held to 0.8, while 0.3
    // stays as it is.
    if (result.dirt >= 0 && ride >= 0 &&
        static_cast<std::size_t>(ride) < copy.state.garage.size()) {
        copy.state.garage[static_cast<std::size_t>(ride)].condition.dirt =
            std::min(static_cast<float>(result.dirt), kMaxDirt);
    }
    if (result.action == "go_race" && championship_running(copy.state) && result.started) {
        // The round as the menus will book it: a better run of it pending before this one wins.
        const std::string& code = result.record_code.empty() ? result.code : result.record_code;
        RoundRun round = round_to_book(session->pending_runs(), code, round_run(result));
        copy.results.record_round(round.place, std::move(round.order));
    }
    career_menu_state().race_snapshot = std::move(copy.state);
    return true;
}

void end_race_game_save() {
    career_menu_state().race_snapshot.reset();
}

// Lets a caller offer a career of its own for saving; it replaces a snapshot already waiting.
void begin_snapshot_save(GameState state) {
    career_menu_state().race_snapshot = std::move(state);
}

// Null when no snapshot is waiting. The pointer leads into the menu state and holds only until the
// snapshot is replaced or dropped, so a caller that needs it longer must copy it.
const GameState* snapshot_save() {
    const std::optional<GameState>& pending = career_menu_state().race_snapshot;
    return pending ? &*pending : nullptr;
}

}  // namespace trov::game
