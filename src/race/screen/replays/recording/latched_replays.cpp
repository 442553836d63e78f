#include "race/screen/replays/recording/latched_replays.h"

#include "race/replay/replay_recorder.h"

namespace trov::race_screen {

void LatchedReplays::latch(bool replay_playing, bool attract_demo, bool demo_playing,
                           const std::function<race::Replay()>& finished_recording) {
    if (replay_playing || attract_demo || demo_playing || last_run_replay) {
        return;
    }
    last_run_replay = finished_recording();
}

void LatchedReplays::restore_pre_demo(race::ReplayRecorder& recorder) {
    if (!backdrop_replay) {
        return;
    }
    recorder.replay = *backdrop_replay;
    if (!backdrop_replay->inputs.empty()) {
        last_run_replay = std::move(*backdrop_replay);
    }
    backdrop_replay.reset();
}

const race::Replay* LatchedReplays::ghost_to_save() const {
    if (ghost_replay) {
        return &*ghost_replay;
    }
    return last_run_replay ? &*last_run_replay : nullptr;
}

const char* save_toast(const std::optional<std::string>& saved_path) {
    return saved_path ? "Replay saved" : "Could not save the replay";
}

}  // namespace trov::race_screen
