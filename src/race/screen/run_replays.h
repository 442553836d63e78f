#pragma once

#include <optional>
#include <string>
#include <vector>

#include "race/replay/replay.h"
#include "race/replay/replay_recorder.h"
#include "race/screen/replays/kept_replays.h"
#include "race/screen/replays/playback.h"

namespace trov {
class App;
}

namespace trov::race {
struct ReplayFile;
}

namespace trov::race_screen {

class KeptResult;
class Launch;
class Run;
struct RaceSetup;
struct RunMode;

/// What a finished recording is completed with: the launch, what is raced, the run as it ended
/// and the result it kept.
struct RecordingSources {
    const Launch& launch;
    const RaceSetup& setup;
    const Run& run;
    const KeptResult& result;
};

/// The replays of the race screen's runs: the recorder of the run being driven, the playback of a
/// recording, the recordings kept aside (the last run's, the player's while something else plays,
/// a new best as a ghost), the lap times of the run its replay interrupts and the small state of
/// what the run's end and the developer preset ask of them. Owned by the race screen; main thread
/// only.
class RunReplays {
public:
    /// The replays of a run are completed with what `sources` names, which outlives them.
    explicit RunReplays(const RecordingSources& sources) : sources_(sources) {}

    race::ReplayRecorder recorder;
    Playback playback;
    KeptReplays kept;
    std::vector<double> kept_lap_times;  ///< The last run's, kept across its replay.
    bool exit_at_replay_end = false;     ///< The replay's end goes on to the menus.
    bool auto_replay_pending = false;    ///< The run's replay starts once the screen is on top.
    bool preset_replay_pending = false;  ///< The preset's replay is being started.
    /// The preset's save took a run that was already over, which its replay need not save again.
    bool preset_saved_run_end = false;

    /// The run's recording as a replay file holds it: the one kept for the run, else the
    /// recorder's, completed with what the run set up and how it ended.
    race::Replay finished_recording() const;
    /// Keeps the run's recording once, unless something plays back.
    void latch_run(const RunMode& mode);
    /// Saves the replay being played, else the run's own; the toast that reports it, none when
    /// there was nothing to save.
    std::optional<std::string> save_current(const std::string& folder) const;
    /// Saves the run's ghost, else what `save_current` saves.
    std::optional<std::string> save_ghost(const std::string& folder) const;
    /// Saves a replay that has ticks; the toast that reports it.
    static std::optional<std::string> save(const std::string& folder, const race::Replay& replay);

    /// The saved replay that the preset names: "last" for the newest one, else the first whose
    /// path or file name is the item.
    static std::optional<race::ReplayFile> preset_file(const std::string& folder,
                                                       const std::string& item);

private:
    RecordingSources sources_;
};

/// The folder of this disc's saved replays.
std::string replay_dir(const App& app);

}  // namespace trov::race_screen
