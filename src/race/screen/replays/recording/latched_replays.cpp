/*
 * Keeps three optional recordings, each with its own lifetime: the last run, the run set aside and
 * the ghost. `set_aside` stores the player's run before something else uses the recorder, and
 * `restore_pre_demo_run` later returns it and empties that slot. A run with no ticks never passes
 * from the set-aside slot to the last run.
 */
#include "race/screen/replays/recording/latched_replays.h"

#include <utility>

#include "race/replay/replay_recorder.h"

namespace trov::race_screen {

void LatchedReplays::latch(bool replay_playing, bool attract_demo, bool demo_playing,
                           const std::function<race::Replay()>& finished_recording) {
    // The callback runs only when its result will be kept, so a refused latch does not build a
    // recording.
    if (replay_playing || attract_demo || demo_playing || last_run_replay_) {
        return;
    }
    last_run_replay_ = finished_recording();
}

void LatchedReplays::restore_last_run(std::optional<race::Replay> held) {
    if (!last_run_replay_) {
        last_run_replay_ = std::move(held);
    }
}

const race::Replay& LatchedReplays::set_aside(race::Replay own_run) {
    return backdrop_replay_.emplace(std::move(own_run));
}

void LatchedReplays::latch_set_aside_run() {
    // Copied, not moved, because the run must still be there to go back to the recorder later.
    if (backdrop_replay_ && !backdrop_replay_->inputs.empty()) {
        last_run_replay_ = *backdrop_replay_;
    }
}

void LatchedReplays::restore_pre_demo_run(race::ReplayRecorder& recorder) {
    if (!backdrop_replay_) {
        return;
    }
    // The recorder gets its copy first, since the move below empties the source. A run without
    // ticks still returns to the recorder but leaves the last run as it was.
    recorder.replay = *backdrop_replay_;
    if (!backdrop_replay_->inputs.empty()) {
        last_run_replay_ = std::move(*backdrop_replay_);
    }
    backdrop_replay_.reset();
}

const race::Replay& LatchedReplays::latch_ghost(race::Replay recording) {
    return ghost_replay_.emplace(std::move(recording));
}

const race::Replay* LatchedReplays::ghost_to_save() const {
    if (ghost_replay_) {
        // Points into this object, so it holds only until the ghost is replaced or forgotten.
        return &*ghost_replay_;
    }
    return last_run_replay_ ? &*last_run_replay_ : nullptr;
}

const char* save_toast(const std::optional<std::string>& saved_path) {
    return saved_path ? "Replay saved" : "Could not save the replay";
}

}  // namespace trov::race_screen
