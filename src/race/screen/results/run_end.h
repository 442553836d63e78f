#pragma once

#include <cstdint>
#include <string>

#include "race/menus/common/run_kind.h"
#include "race/menus/quick/quick_rules.h"

namespace trov::race_screen {

/// What classifies a run and decides what its end leaves.
struct RunFacts {
    bool online = false;
    bool attract_demo = false;  ///< Also a career preview.
    bool from_theater = false;
    bool free_session = false;
    bool split_screen = false;
    bool licence = false;
    bool go_timing = false;  ///< A machine test.
    bool has_field = false;
    std::int32_t laps = 0;
    bool from_menu = false;
    std::int32_t championship_round = 0;
    std::string mode;  ///< The request's action.
    bool preset_prerace = false;
    bool preset_zvq = false;
};

/// A machine test's kinds that are timed (400 m and 1000 m) rather than measured at top speed.
bool timed_kind(std::int32_t kind);

/// The kind of the run, tested in the order: unscored, free session, split race, licence,
/// machine test, then without a field free run or time trial, then the menus' races.
race::RunKind run_kind_of(const RunFacts& run);

/// No ghost at all: online, attract, theater, free session or split screen.
bool ghostless(const RunFacts& run);
/// A whole-run ghost: licence and machine tests, and time trials without a field.
bool whole_run_ghost(const RunFacts& run);
/// A best-lap ghost: a free run without a field.
bool lap_ghost(const RunFacts& run);

/// What else decides whether the field's recorded ghost car is drawn this frame.
struct GhostCarFacts {
    bool preset_ghost = true;  ///< The launch allows ghosts.
    bool option = true;        ///< The game's ghost option.
    bool visible = true;       ///< Select has not hidden it.
    bool replay = false;       ///< A replay plays.
    bool demonstration = false;
    bool preview = false;      ///< A preview runs behind the quick menu.
    bool has_field = false;    ///< A race field or a solo field.
    bool lap_started = false;  ///< The track's lap is under way.
};
/// A whole-run ghost from the start, a best lap's once the lap has started; never in a replay, a
/// demonstration or a preview.
bool ghost_car_shown(const RunFacts& run, const GhostCarFacts& ghost);

/// On the Vexlin edition's menus a race of the player's own with a field always drives on behind
/// the menu: not online, watched, from the theater, practice, split, a test or a preset's career
/// race, and not a championship round.
bool vexlin_backdrop(const RunFacts& run);

/// The run's time for its ghost, seconds; -1 for none.
struct GhostTimes {
    bool licence_result = false;  ///< The licence test has a recorded result.
    double licence_time = -1;
    std::int32_t machine_kind = 0;
    double machine_time = 0;
    bool licence_style = false;
    double best_lap = -1;
};
double ghost_run_time(const RunFacts& run, const GhostTimes& times);

/// A recording this long (ten minutes) never becomes a ghost.
inline constexpr std::uint32_t kLongestGhostTicks = 36000;

/// What a whole-run ghost does after a run.
struct WholeRunGhostStep {
    bool clear_new_best = false;
    bool keep_recording = false;  ///< The finished recording becomes `ghost_replay` and `best_run`.
    bool take_best_run = false;   ///< `take_best_run_ghost`, with the game's ghost option on.
    bool save_pending = false;    ///< Offer to save it instead.
};
WholeRunGhostStep whole_run_ghost_step(double run_time, std::uint32_t recording_ticks,
                                       bool run_new_best, double current_ghost_time, bool has_ghost,
                                       bool has_best_run, bool ghost_option);

/// What the end of a run is judged by.
struct AfterRunFacts {
    race::RunKind kind = race::RunKind::plain_race;
    race::RunOutcome outcome;
    bool online = false;
    bool free_session = false;
    bool career_preview = false;
    bool from_menu = false;
    bool prizes_allowed = false;  ///< The request keeps the run in the career.
    std::string mode;             ///< The request's action.
};

/// The prize that a run's finish queues for the menus.
enum class RunPrize : std::uint8_t {
    none,
    event_prize,    ///< The event's own prize, by the finishing place.
    arcade_trophy,  ///< A single race of the arcade.
};

/// What the end of a run does before its record is stored: leave at once, or go on and queue a
/// prize.
struct AfterRunPlan {
    bool leave = false;
    RunPrize prize = RunPrize::none;
};
AfterRunPlan plan_after_run(const AfterRunFacts& facts);

/// What follows once the record is stored (`outcome.recorded`): the automatic replay, and a
/// presentation when a prize was really queued, a record was set or a notice asks for one.
struct AfterRunShow {
    bool auto_replay = false;
    bool record = false;  ///< The record's presentation refreshes the quick menu's top three.
    bool presentation = false;
};
AfterRunShow show_after_run(race::RunKind kind, const race::RunOutcome& outcome, bool prize_queued,
                            bool notice_presentation);

}  // namespace trov::race_screen
