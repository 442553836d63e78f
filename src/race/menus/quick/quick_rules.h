#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "race/menus/common/result_row.h"
#include "race/menus/common/run_kind.h"

// The rules of the menus around a run: what its quick menu offers, what follows its end, and how
// its result lists and practice times are shown.

namespace trov::race {

/// What a quick-menu item does, by its action string.
enum class QuickAction {
    none = 0,
    start = 1,
    free_run = 2,
    replay = 3,
    demo = 4,
    save_replay = 5,
    save_ghost = 6,
    load_ghost = 7,
    records = 8,
    logger = 9,
    option = 10,
    setting = 11,
    next_session = 12,
    save_game = 13,
    exit = 14,
    yes = 15,
    no = 16,
};

QuickAction quick_menu_action(std::string_view action);

/// Which items a run's quick menu offers.
struct QuickMenuItems {
    bool replay = false;           ///< "replay" and "save_replay".
    bool ghost = false;            ///< "save_ghost" and "data_logger".
    bool no_exit = false;          ///< Withholds "exit" and "save_game".
    bool no_settings = false;      ///< Withholds "setting", "save_setting" and "load_setting".
    bool no_free_session = false;  ///< Withholds "free_session".

    bool enabled(std::string_view item) const;
    /// Refined whenever the menu opens.
    void visit(RunKind kind, bool career_car, bool dirt_course);
    /// Set when the run ends; fields are only ever set here.
    void after_run(RunKind kind, bool finished, bool session_record, bool withhold_exit);
};

struct RunOutcome {
    bool finished = false;
    int place = -1;  ///< From 0; -1 none.
    bool recorded = false;
};

/// What the end of a run leads to.
struct PostRun {
    bool prize = false;         ///< The finish may earn a prize or trophy.
    bool record = false;        ///< A record was stored.
    bool replay_first = false;  ///< The replay plays before the quick menu.

    bool operator==(const PostRun&) const = default;
};

PostRun post_run(RunKind kind, const RunOutcome& outcome);

/// What runs behind the menu after the run: 0 nothing, 1 the race backdrop, 2 a preview run; the
/// caller's flag for career and free runs.
int menu_backdrop(RunKind kind, int flag);

/// 1 a replay the player watches, 2 one running behind a menu.
enum class PlayMode { watched = 1, behind_menu = 2 };

bool replay_over(PlayMode mode, bool at_end);

struct PauseExitRun {
    RunKind kind = RunKind::plain_race;
    bool exit_finishes = false;  ///< A machine test whose kind lets an exit end it.
    bool finished = false;
    int laps_completed = 0;
    float top_speed = 0;  ///< m/s
};

/// Whether leaving from the pause menu counts as the run's finish.
bool pause_exit_finishes(const PauseExitRun& run);
/// Seconds from the finish to the result overlay.
double exit_finish_overlay_delay(const PauseExitRun& run);

/// How a result list is shown in a menu.
enum class ResultList { standings = 0, masked = 1, championship = 2 };

std::vector<ResultRow> result_menu_list(ResultList list, bool finished,
                                        const std::vector<ResultRow>& rows,
                                        const std::optional<std::vector<ResultRow>>& kept);

// Free practice: entry 0 is the player, entry i + 1 opponent i; times in ms, 359999999 none.

bool practice_regrids(std::span<const std::uint32_t> times);
/// Each entry's slot on the grid; equal times keep their order.
std::vector<int> practice_grid(std::span<const std::uint32_t> times);
void practice_list_times(std::vector<ResultRow>& rows, std::span<const std::uint32_t> times);

}  // namespace trov::race
