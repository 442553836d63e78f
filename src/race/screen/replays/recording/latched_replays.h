#pragma once

#include <functional>
#include <optional>
#include <string>

#include "race/replay/replay.h"

namespace trov::race {
struct ReplayRecorder;
}

namespace trov::race_screen {

/// The recordings a race screen latches beside the one being recorded: the last run's, the player's
/// own while a demonstration, preview or backdrop race uses the recorder, and the run that set a
/// new best as a ghost. Main thread only.
struct LatchedReplays {
    /// The player's run set aside while something else plays.
    std::optional<race::Replay> backdrop_replay;
    /// The replay of the run just driven, latched once per run so that watching and saving it again
    /// use the same recording.
    std::optional<race::Replay> last_run_replay;
    /// The finished recording of a run that set a new best lap or run.
    std::optional<race::Replay> ghost_replay;

    /// Latches the run's recording unless something plays back or one is latched already.
    void latch(bool replay_playing, bool attract_demo, bool demo_playing,
               const std::function<race::Replay()>& finished_recording);
    /// The run set aside goes back to the recorder, and is latched as the last run when it has
    /// ticks.
    void restore_pre_demo(race::ReplayRecorder& recorder);
    /// What "Save ghost" writes: the ghost, else the last run; null for neither.
    const race::Replay* ghost_to_save() const;
};

/// The toast that reports a save.
const char* save_toast(const std::optional<std::string>& saved_path);

}  // namespace trov::race_screen
