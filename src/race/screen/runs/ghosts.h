#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "race/replay/replay.h"
#include "race/screen/results/run_end.h"

namespace trov {
class Vfs;
}

namespace trov::data {
class CarDatabase;
}

namespace trov::race {
struct LicenseRun;
}

namespace trov::sim::exact {
struct RaceRecord;
struct SoloRecorders;
}  // namespace trov::sim::exact

namespace trov::race_screen {

struct DrivePresses;
struct FieldRequest;
class Launch;
class LapEvents;
class Run;
class RunMode;

/// What the ghosts read of the run that is driven.
struct GhostRun {
    RunFacts facts;
    const RunMode& mode;
    const Launch& launch;
    const Run& run;
};

/// How a run ended, for the ghost it leaves.
struct GhostRunEnd {
    const race::LicenseRun& licence;
    double machine_test_time = -1;
    std::uint32_t recorded_ticks = 0;  ///< The ticks of the run's recording.
    /// The run's recording as it ended, made only when a ghost keeps it.
    std::function<race::Replay()> finished_recording;
};

/// What the end of a run asks of the screen for its ghost: the recording that is latched as the
/// ghost, which "Save ghost" writes, and whether the quick menu offers to save it.
struct GhostNews {
    std::optional<race::Replay> ghost_replay;
    bool offer_save = false;
};

/// What loading a saved ghost reads: the folder of saved replays, the run, its launch and its
/// recording so far, the request its field is built with (without playback or ghost), and the
/// disc, whose program a saved run must have been recorded with.
struct SavedGhostSources {
    std::string folder;
    GhostRun run;
    race::ReplayKind kind = race::ReplayKind::none;  ///< Of the current run.
    const race::Replay& recording;
    const data::CarDatabase& database;
    const Vfs* vfs = nullptr;
    const FieldRequest& request;
    /// Hands the run a saved best lap (null for none) to become its ghost; false when the run's
    /// recorders refuse it. The screen carries it out on the run.
    std::function<bool(const sim::exact::SoloRecorders*)> take_best_lap;
};

/// The ghosts of the race screen's runs: the whole run that the next field drives again beside the
/// player (of a time trial, licence test or machine test), the best run of this screen, a free
/// run's new best lap, the game's ghost option and whether Select has hidden the ghost car. Saved
/// ghosts come in through `take_saved_run`. Owned by the race screen; called on the main thread.
class Ghosts {
public:
    /// The game's option: ghosts are shown.
    bool option() const { return option_; }
    void take_option(bool shown) { option_ = shown; }
    /// The ghost car is drawn; Select flips it while driving.
    bool visible() const { return visible_; }

    /// Select shows or hides the ghost car while one runs.
    void toggle(const DrivePresses& presses, const RunMode& mode, const RunFacts& facts);
    /// The field's recorded ghost car is drawn this frame.
    bool car_shown(const RunFacts& facts, const RunMode& mode, const Launch& launch,
                   const Run& run) const;
    /// The whole run that the next field drives again; null when it drives none.
    std::shared_ptr<const sim::exact::RaceRecord> exact_source(const RunMode& mode,
                                                               const RunFacts& facts) const;

    /// A new run begins: its laps have set no best yet.
    void begin_run() { new_ghost_lap_ = false; }
    /// A lap of this free run beat the best, and is kept as the ghost when the run ends.
    bool new_best_lap() const { return new_ghost_lap_; }
    /// A lap of a free run was completed; a new best lap is saved when the run ends.
    void mark_lap(double lap_time, const GhostRun& run);
    /// The ghost that the run leaves: its best lap, or its whole run when it was the best. The
    /// news says whether its recording is latched as the ghost, and whether the quick menu
    /// offers to save it instead.
    GhostNews after_run(const GhostRun& run, const GhostRunEnd& end, LapEvents& lap_events);
    /// The screen's best run becomes the ghost. True when the ghost is a lap's instead: then the
    /// run's own best lap becomes it, which the screen has the run do.
    bool take_best_run(const GhostRun& run);
    /// Drops every ghost of the runs before, which raced another course or car. The screen drops
    /// the run's free-run recorders, which hold the best lap of such a ghost, and the latched
    /// ghost's recording at the same time.
    void forget();

    /// The best saved run of the course and car becomes the ghost: its whole run, or its best
    /// lap. The toast that tells what was found.
    std::string take_saved(const SavedGhostSources& sources);

    /// A saved whole run becomes the ghost of the next field build.
    void take_saved_run(std::shared_ptr<const sim::exact::RaceRecord> record, double time);
    /// A saved best lap became the recorders' ghost; its time is the ghost's.
    void take_saved_lap_time(double time) { run_ghost_time_ = time; }
    double ghost_time() const { return run_ghost_time_; }

private:
    bool load_saved(const SavedGhostSources& sources);
    /// The best lap of a saved free run becomes the ghost of this run and of the runs after it.
    bool install_best_lap(const SavedGhostSources& sources, const race::Replay& saved);

    void keep_lap_ghost(const GhostRun& run, const GhostRunEnd& end, GhostNews& news);
    void keep_run_ghost(const GhostRun& run, const GhostRunEnd& end, LapEvents& lap_events,
                        GhostNews& news);

    /// The whole run that a ghost drives again, from the next field build on, and its time.
    std::shared_ptr<const sim::exact::RaceRecord> run_ghost_;
    double run_ghost_time_ = -1;
    /// The best run of this screen as a race record, and its time; in a free run only the time
    /// of the best lap.
    std::shared_ptr<const sim::exact::RaceRecord> best_run_;
    double best_run_time_ = -1;
    bool new_ghost_lap_ = false;  ///< This run has set a new best lap for the ghost.
    bool option_ = true;
    bool visible_ = true;
};

}  // namespace trov::race_screen
