/*
 * Holds the rules of the menus around a run as plain functions of the run's kind and outcome, with
 * no state but the flags in `QuickMenuItems`. Those flags are set by `visit` and `after_run` and
 * read by `enabled`, which the menu asks for each root item. The rest maps action names to
 * actions, picks the result rows to show, and turns practice times into a starting grid and list
 * texts.
 */
#include "race/menus/quick/quick_rules.h"

#include <utility>

#include "game/results/menu_time.h"

namespace trov::race {
namespace {

// Serves as a limit as well as a value: `practice_regrids` wants a time below it, and
// `practice_list_times` uses it for a car without an entry.
constexpr std::uint32_t kNoTime = 359999999;

constexpr std::pair<std::string_view, QuickAction> kAct[] = {
    {"qm_start", QuickAction::start},
    {"qm_try_again", QuickAction::start},
    {"qm_free_run", QuickAction::free_run},
    {"qm_replay", QuickAction::replay},
    {"qm_demo", QuickAction::demo},
    {"qm_save_replay", QuickAction::save_replay},
    {"qm_save_ghost", QuickAction::save_ghost},
    {"qm_load_ghost", QuickAction::load_ghost},
    {"qm_records", QuickAction::records},
    {"qm_logger", QuickAction::logger},
    {"qm_option", QuickAction::option},
    {"qm_setting", QuickAction::setting},
    {"qm_next_session", QuickAction::next_session},
    {"qm_save_game", QuickAction::save_game},
    {"qm_exit", QuickAction::exit},
    {"qm_yes", QuickAction::yes},
    {"qm_no", QuickAction::no},
};

bool is_solo_test(RunKind kind) {
    return kind == RunKind::time_trial || kind == RunKind::free_run ||
           kind == RunKind::machine_test || kind == RunKind::licence;
}

}  // namespace

// Names must match exactly, and an unknown one gives `none`. Two names lead to `start`, so an
// action cannot be turned back into a single name.
QuickAction quick_menu_action(std::string_view action) {
    for (const auto& [name, value] : kAct) {
        if (name == action) {
            return value;
        }
    }
    return QuickAction::none;
}

bool QuickMenuItems::enabled(std::string_view item) const {
    if (item == "exit" || item == "save_game") {
        return !no_exit;
    }
    if (item == "replay" || item == "save_replay") {
        return replay;
    }
    if (item == "setting" || item == "save_setting" || item == "load_setting") {
        return !no_settings;
    }
    if (item == "free_session") {
        return !no_free_session;
    }
    if (item == "save_ghost" || item == "data_logger") {
        return ghost;
    }
    // Items without a rule are enabled, so a new item name needs a case above before it can be
    // switched off.
    return true;
}

void QuickMenuItems::visit(RunKind kind, bool career_car, bool dirt_course) {
    if (kind == RunKind::time_trial) {
        no_settings = true;
    } else if (kind == RunKind::plain_race || kind == RunKind::free_run) {
        // Settings in these two kinds are offered only with a career car. Each visit works out
        // both flags afresh, so nothing carries over from the run before.
        no_settings = !career_car;
    } else {
        no_settings = false;
    }
    no_free_session = kind == RunKind::career_race && dirt_course;
}

void QuickMenuItems::after_run(RunKind kind, bool finished, bool session_record,
                               bool withhold_exit) {
    // A licence run offers its replay only when finished; other kinds always do. `ghost` and
    // `no_exit` are only ever switched on here, so once set they last for the life of the object
    // unless changed elsewhere.
    replay = kind == RunKind::licence ? finished : true;
    if (session_record && is_solo_test(kind)) {
        ghost = true;
    } else if (kind == RunKind::championship_race && withhold_exit) {
        no_exit = true;
    }
}

PostRun post_run(RunKind kind, const RunOutcome& outcome) {
    switch (kind) {
    case RunKind::plain_race:
        // Places count from 0. A plain race asks for exactly place 0, while career and
        // championship races accept any finished run whose place is not negative.
        return {outcome.finished && outcome.place == 0, false, true};
    case RunKind::split_race:
        return {false, false, true};
    case RunKind::time_trial:
    case RunKind::free_run:
    case RunKind::machine_test:
        return {false, outcome.recorded, true};
    case RunKind::licence:
        return {false, outcome.recorded, false};
    case RunKind::career_race:
    case RunKind::championship_race:
        return {outcome.finished && outcome.place >= 0, false, true};
    default:
        return {};
    }
}

int menu_backdrop(RunKind kind, int flag) {
    switch (kind) {
    case RunKind::time_trial:
    case RunKind::free_run:
    case RunKind::machine_test:
        return 1;
    case RunKind::licence:
        return 2;
    case RunKind::career_race:
    case RunKind::championship_race:
    case RunKind::free_session:
        // For these kinds the caller's flag is passed through unchanged; the other kinds ignore
        // it.
        return flag;
    default:
        return 0;
    }
}

bool replay_over(PlayMode mode, bool at_end) {
    return mode == PlayMode::watched && at_end;
}

bool pause_exit_finishes(const PauseExitRun& run) {
    if (run.finished) {
        return false;
    }
    // A machine test needs both the caller's consent and a top speed above 1, so leaving before
    // the car has really moved does not count as finishing. A free run needs one completed lap.
    if (run.kind == RunKind::machine_test) {
        return run.exit_finishes && run.top_speed > 1.0f;
    }
    return run.kind == RunKind::free_run && run.laps_completed > 0;
}

double exit_finish_overlay_delay(const PauseExitRun& run) {
    return run.kind == RunKind::machine_test ? 0.1 : 5.0;
}

std::vector<ResultRow> result_menu_list(ResultList list, bool finished,
                                        const std::vector<ResultRow>& rows,
                                        const std::optional<std::vector<ResultRow>>& kept) {
    if (finished) {
        return rows;
    }
    if (list == ResultList::masked) {
        // Works on a copy and keeps the number of rows and their points, so the list has its usual
        // length with blank names and times. Clearing `player` also stops the menu from
        // highlighting a row.
        std::vector<ResultRow> masked = rows;
        for (ResultRow& row : masked) {
            row.name = "---";
            row.time = kBlankMenuTime;
            row.player = false;
        }
        return masked;
    }
    // Without kept rows a championship list falls through to the current ones.
    if (list == ResultList::championship && kept) {
        return *kept;
    }
    return rows;
}

bool practice_regrids(std::span<const std::uint32_t> times) {
    return !times.empty() && times[0] < kNoTime;
}

std::vector<int> practice_grid(std::span<const std::uint32_t> times) {
    std::vector<int> slots(times.size(), 0);
    std::vector<bool> taken(times.size(), false);
    for (std::size_t i = 0; i < times.size(); ++i) {
        int rank = 0;
        // The rank is the number of strictly smaller times, so equal times start at the same rank
        // and the loop below moves the later one back. Times 70, 60, 70 give slots 1, 0, 2.
        for (const std::uint32_t other : times) {
            rank += other < times[i] ? 1 : 0;
        }
        // The bound keeps `rank` a valid index into `taken`.
        while (rank + 1 < static_cast<int>(times.size()) && taken[rank]) {
            ++rank;
        }
        taken[rank] = true;
        slots[i] = rank;
    }
    return slots;
}

void practice_list_times(std::vector<ResultRow>& rows, std::span<const std::uint32_t> times) {
    for (ResultRow& row : rows) {
        // Entry 0 belongs to car -1 and entry 1 to car 0. The sum is done in a wider type so that
        // the largest car number cannot overflow.
        const long long index = static_cast<long long>(row.car) + 1;
        const bool known = row.car >= -1 && index < static_cast<long long>(times.size());
        row.time = menu_time_text(known ? times[index] : kNoTime);
    }
}

}  // namespace trov::race
