#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "race/menus/common/result_row.h"
#include "race/menus/results/result_latch.h"
#include "race/menus/results/result_panel_flow.h"
#include "race/screen/results/run_result.h"

namespace trov::race_screen {

struct CarCondition;
class CarUpkeep;
class Launch;
class Run;
class SoloRuns;
struct RaceSetup;
class RunMode;

/// What the result of a run is made from: the launch, what is raced, the run and its mode, the
/// car's condition and dirt, the solo run's outcome and whether the pre-race menu is still up.
struct ResultSources {
    const Launch& launch;
    const RaceSetup& setup;
    const RunMode& mode;
    const Run& run;
    const CarCondition& condition;
    const SoloRuns& solo;
    const CarUpkeep& upkeep;
    const bool& in_prerace;
};

/// The result that a run keeps: taken once when the run is over (with the result menu's rows of
/// a race), posted when the screen is left, and what the run's end has done and how it ended:
/// the prize queued, the career record stored, the way the player ended a demonstration, a pause
/// exit counted as the finish. Also the result pages' clocks. Owned by the race screen; main
/// thread only.
class KeptResult {
public:
    /// The result of a run is made from what `sources` names, which outlives it.
    explicit KeptResult(const ResultSources& sources) : sources_(sources) {}

    race::RaceResultLatch latch;
    std::optional<std::vector<race::ResultRow>> rows;  ///< The result menu's, of a race.
    bool prize_queued = false;
    bool record_set = false;            ///< A career record entry was tried for the run.
    bool records_stored = false;        ///< The run's career record is stored already.
    bool top3_pending = false;          ///< The top three wait for the presentation's end.
    bool ended_by_start = false;        ///< The player ended a demonstration with a button.
    bool exit_was_finish = false;       ///< A pause exit counted as the run's finish.
    bool licence_unfinished = false;    ///< The last licence test ended without a finish.
    std::uint32_t condition_start = 0;  ///< The car's condition counter when the run began.
    double finish_overlay_delay = 5.0;  ///< Before a solo run's result shows, seconds.
    double all_finished_at = -1;        ///< When every car of the field had finished.

    /// What the run's result is built from now.
    ResultFacts facts() const;
    /// Keeps the result of the run once, unless it is only watched, and saves a career race or a
    /// licence medal at once. `kept_rows` are the quick menu's rows of the run before.
    void take(const std::optional<std::vector<race::ResultRow>>& kept_rows);
    /// Hands the kept result, with what changed since, back to the menus.
    void post() const;
    /// Stores the run's career record once; true when it made an entry.
    bool record();

    /// A new run begins from the condition that the last one left: the last run's result and
    /// rows go, as every run is reported on its own.
    void begin_run(std::uint32_t odometer);
    /// A new run's results start their clocks afresh.
    void start_results();
    /// A pause exit is the run's finish, with its own delay before the result shows.
    void exit_as_finish(double overlay_delay);

    /// The results of a finished run have had their time, or were confirmed.
    bool results_over(const Launch& launch, const Run& run, const SoloRuns& solo,
                      race::ResultPanelFlow& pages, bool confirm);

    /// What stays of the run the player drove while something else runs behind the menus.
    struct Held {
        race::RaceResultLatch latch;
        std::optional<std::vector<race::ResultRow>> rows;
        std::uint32_t condition_start = 0;
    };
    Held hold() const { return {latch, rows, condition_start}; }
    void restore(Held held);

private:
    ResultSources sources_;

    bool solo_results_over(const Launch& launch, const Run& run, const SoloRuns& solo,
                           bool confirm) const;
};

}  // namespace trov::race_screen
