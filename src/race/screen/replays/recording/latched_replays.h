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
class LatchedReplays {
public:
    /// The player's run set aside while something else plays.
    const std::optional<race::Replay>& backdrop_replay() const { return backdrop_replay_; }
    /// The replay of the run just driven, latched once per run so that watching and saving it again
    /// use the same recording.
    const std::optional<race::Replay>& last_run_replay() const { return last_run_replay_; }
    /// The finished recording of a run that set a new best lap or run.
    const std::optional<race::Replay>& ghost_replay() const { return ghost_replay_; }

    /// Latches the run's recording unless something plays back or one is latched already.
    void latch(bool replay_playing, bool attract_demo, bool demo_playing,
               const std::function<race::Replay()>& finished_recording);
    /// A new run: the last run's recording goes with its result.
    void forget_last_run() { last_run_replay_.reset(); }
    /// Once a run behind the menu has started again: the last run's recording as it stood before,
    /// unless that run has latched one of its own.
    void restore_last_run(std::optional<race::Replay> held);

    /// The player's run is set aside while something else uses the recorder.
    const race::Replay& set_aside(race::Replay own_run);
    /// The run set aside is the last run's too, when it has ticks; it stays aside.
    void latch_set_aside_run();
    /// The run set aside goes back to the recorder, and is latched as the last run when it has
    /// ticks.
    void restore_pre_demo_run(race::ReplayRecorder& recorder);

    /// A run's recording is the ghost: it set a new best lap or run.
    const race::Replay& latch_ghost(race::Replay recording);
    /// The ghosts of the runs before go, with the course or car they raced.
    void forget_ghost() { ghost_replay_.reset(); }
    /// What "Save ghost" writes: the ghost, else the last run; null for neither.
    const race::Replay* ghost_to_save() const;

private:
    std::optional<race::Replay> backdrop_replay_;
    std::optional<race::Replay> last_run_replay_;
    std::optional<race::Replay> ghost_replay_;
};

/// The toast that reports a save.
const char* save_toast(const std::optional<std::string>& saved_path);

}  // namespace trov::race_screen
