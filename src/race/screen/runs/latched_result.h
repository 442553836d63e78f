#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "race/menus/common/result_row.h"
#include "race/menus/results/result_latch.h"
#include "race/menus/results/result_panel_flow.h"
#include "race/screen/results/run_result.h"

namespace trov::test {
struct LatchedResultStage;
}

namespace trov::race_screen {

class CarCondition;
class CarUpkeep;
class QuickMenus;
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
    /// Whose pre-race menu says whether the run never left it.
    const QuickMenus& quick_menus;
};

/// The result that a run latches: taken once when the run is over (with the result menu's rows of
/// a race), posted when the screen is left, and what the run's end has done and how it ended:
/// the prize queued, the career record stored, the way the player ended a demonstration, a pause
/// exit counted as the finish. Also the result pages' clocks. Owned by the race screen; main
/// thread only.
class LatchedResult {
public:
    /// The result of a run is made from what `sources` names, which outlives it.
    explicit LatchedResult(const ResultSources& sources) : sources_(sources) {}

    /// The run's result once it is latched, and the result menu's rows of a race.
    const race::RaceResultLatch& latch() const { return latch_; }
    const std::optional<std::vector<race::ResultRow>>& rows() const { return rows_; }
    /// A prize of the run waits for the menus to present it.
    bool prize_queued() const { return prize_queued_; }
    /// A prize was queued for the run; the run keeps one that was queued before.
    void note_prize(bool queued) { prize_queued_ = queued || prize_queued_; }
    /// The player ended a demonstration or a preview with a button, or it ran to its finish.
    bool ended_by_start() const { return ended_by_start_; }
    void end_watched_run(bool by_start) { ended_by_start_ = by_start; }
    /// The last licence test ended without a finish.
    bool licence_unfinished() const { return licence_unfinished_; }
    void note_licence_end(bool finished) { licence_unfinished_ = !finished; }
    /// The presentation that follows names a record, and the top three show it once it is over.
    void wait_for_top3(bool record) { top3_pending_ = record; }
    /// True once, when the top three were waiting for the presentation's end.
    bool take_top3_wait() { return std::exchange(top3_pending_, false); }
    /// Before a solo run's result shows, seconds.
    double finish_overlay_delay() const { return finish_overlay_delay_; }

    /// What the run's result is built from now.
    ResultFacts facts() const;
    /// Latches the result of the run once, unless it is only watched, and saves a career race or a
    /// licence medal at once. `kept_rows` are the quick menu's rows of the run before.
    void take(const std::optional<std::vector<race::ResultRow>>& kept_rows);
    /// Hands the latched result, with what changed since, back to the menus.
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
    Held hold() const { return {latch_, rows_, condition_start_}; }
    void restore(Held held);

private:
    friend struct trov::test::LatchedResultStage;

    ResultSources sources_;
    race::RaceResultLatch latch_;
    std::optional<std::vector<race::ResultRow>> rows_;
    bool prize_queued_ = false;
    bool record_set_ = false;            ///< A career record entry was tried for the run.
    bool records_stored_ = false;        ///< The run's career record is stored already.
    bool top3_pending_ = false;          ///< The top three wait for the presentation's end.
    bool ended_by_start_ = false;        ///< The player ended a demonstration with a button.
    bool exit_was_finish_ = false;       ///< A pause exit counted as the run's finish.
    bool licence_unfinished_ = false;    ///< The last licence test ended without a finish.
    std::uint32_t condition_start_ = 0;  ///< The car's condition counter when the run began.
    double finish_overlay_delay_ = 5.0;
    double all_finished_at_ = -1;  ///< When every car of the field had finished.

    bool solo_results_over(const Launch& launch, const Run& run, const SoloRuns& solo,
                           bool confirm) const;
};

}  // namespace trov::race_screen
