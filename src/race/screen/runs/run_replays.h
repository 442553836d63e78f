#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "race/replay/replay.h"
#include "race/replay/replay_recorder.h"
#include "race/screen/replays/playback.h"
#include "race/screen/replays/recording/latched_replays.h"

namespace trov {
class App;
class Vfs;
}  // namespace trov

namespace trov::sim {
struct EngineCondition;
}

namespace trov::race {
struct ReplayFile;
}

namespace trov::race_screen {

class LatchedResult;
class Launch;
class Run;
class PaintDraw;
struct RaceSetup;
class RunMode;

/// What a finished recording is completed with: the launch, what is raced, the run as it ended
/// and the result it latched; and the mode, whose playback is what plays.
struct RecordingSources {
    const Launch& launch;
    const RaceSetup& setup;
    const Run& run;
    const LatchedResult& result;
    const RunMode& mode;
};

/// What the end of a playback asks of the race screen.
enum class PlaybackEnd : std::uint8_t {
    none,
    exit_to_menu,  ///< A replay watched from the menus goes back to them.
    leave,         ///< The theater's replay leaves the screen.
    pause,         ///< "End of replay", and the pause with what can follow.
};

/// The replays of the race screen's runs: the recorder of the run being driven, the recordings
/// latched aside (the last run's, the player's while something else plays, a new best as a ghost),
/// the lap times of the run its replay interrupts and the small state of what the run's end asks of
/// them. Owned by the race screen; main thread only.
class RunReplays {
public:
    /// The replays of a run are completed with what `sources` names, which outlives them.
    explicit RunReplays(const RecordingSources& sources) : sources_(sources) {}

    race::ReplayRecorder recorder;
    LatchedReplays latched;
    /// A new run: the last run's recording, latched for watching, goes with its result.
    void begin_run() { latched.last_run_replay.reset(); }
    /// The screen leaves its race: no replay is due to start or to end in the menus.
    void end_race();

    /// Whether the end of the replay that now plays goes on to the menus.
    void exit_at_replay_end(bool exits) { exit_at_replay_end_ = exits; }
    bool exits_at_replay_end() const { return exit_at_replay_end_; }
    /// The run's replay is to start once the screen is on top again.
    void ask_auto_replay() { auto_replay_pending_ = true; }
    /// The asked replay starts: true once, when one was asked.
    bool take_auto_replay() { return std::exchange(auto_replay_pending_, false); }

    std::vector<double> kept_lap_times;  ///< The last run's, saved across its replay.

    /// What a replay needs of the run beside the recorder's own, as the run starts: the car's
    /// `condition`, its start speed, the opponents' paints drawn from `paint_seed` and the
    /// colours of the cars.
    void keep_run_setup(const sim::EngineCondition& condition, std::uint32_t paint_seed);
    /// After a tick of the run being driven: the driver of the car, and the step that the race's
    /// own pad frame took in place of `stepped` when the pad drove (`from_pad`).
    void record_tick(bool from_pad, sim::ControlInputs& stepped);

    /// The run's recording as a replay file holds it: the one latched for the run, else the
    /// recorder's, completed with what the run set up and how it ended.
    race::Replay finished_recording() const;
    /// Whether what plays has reached its end, and what follows; `paused` waits. Logs whether
    /// the race played back as it was recorded once a replay of its own has ended.
    PlaybackEnd end_of_playback(bool paused, bool from_theater) const;
    /// Latches the run's recording once, unless something plays back.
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
    bool exit_at_replay_end_ = false;
    bool auto_replay_pending_ = false;
};

/// Whether a replay can be played on the disc `vfs` (null: none) and its program, with `run`'s
/// program data; the reason for the player in `message` when it cannot (`message` may be null).
bool can_play_on(const race::Replay& replay, const Vfs* vfs, const Run& run, std::string* message);
/// As `can_play_on` with the application's disc; `app` null has none.
bool can_play(const race::Replay& replay, const App* app, const Run& run, std::string* message);

/// A replay brings its own event, opponents and paints to the launch and what is raced.
void take_replay_setup(const race::Replay& replay, Launch& launch, PaintDraw& paints,
                       RaceSetup& setup);

/// The folder of this disc's saved replays.
std::string replay_dir(const App& app);

}  // namespace trov::race_screen
