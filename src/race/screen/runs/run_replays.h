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

namespace trov::test {
struct ReplaysStage;
}

namespace trov::race_screen {

class LatchedResult;
class Launch;
class Run;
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

    /// A new run: the last run's recording, latched for watching, goes with its result.
    void begin_run() { latched_.forget_last_run(); }
    /// The screen leaves its race: no replay is due to start or to end in the menus.
    void end_race();

    /// The recording of the run being driven, as far as it has got.
    const race::Replay& recording() const { return recorder_.replay; }
    std::uint32_t recorded_ticks() const {
        return static_cast<std::uint32_t>(recorder_.replay.inputs.size());
    }
    /// The recordings latched beside the one being recorded.
    const LatchedReplays& latched() const { return latched_; }

    /// A run starts: the recorder drops what it held and records the run from its start, as
    /// `race::ReplayRecorder::begin` says.
    void begin_recording(std::string course, std::string car, bool automatic, int paint,
                         const race::TrackPose& start, double tick_rate, std::string event,
                         std::vector<std::string> opponents);
    /// The recording stays as it is until the next run starts.
    void stop_recording() { recorder_.stop(); }
    /// Room for `ticks` more, made once a frame before its ticks.
    void make_room(std::size_t ticks) { recorder_.make_room(ticks); }
    /// Records the player's inputs of a tick and whether the car reverses; the inputs that the car
    /// steps with, rounded as a replay stores them.
    sim::ControlInputs record_player(const sim::ControlInputs& inputs, bool reverse);
    /// As `record_player` for player two, whose reverse completes the tick recorded before.
    sim::ControlInputs record_second(const sim::ControlInputs& inputs, bool reverse);
    /// A lap of `seconds` ended on this tick, begun at `start_tick`; the recording holds the
    /// fastest one.
    void record_lap(double seconds, std::uint32_t start_tick);

    /// The player's run is set aside while a demonstration, preview or the race behind the menu
    /// uses the recorder; the recording set aside.
    const race::Replay& set_aside_own_run();
    /// The run that a race behind the menu set aside is latched as the last run's.
    void latch_set_aside_run() { latched_.latch_set_aside_run(); }
    /// The last run's recording as it stood before a run behind the menu started again, unless
    /// that run latched one.
    void restore_last_run(std::optional<race::Replay> held) {
        latched_.restore_last_run(std::move(held));
    }
    /// What a demonstration, preview or race behind the menu ends with: the player's run set
    /// aside goes back to the recorder, and is latched as the last run when it has ticks.
    void restore_pre_demo_run() { latched_.restore_pre_demo_run(recorder_); }
    /// A run set a new best: its recording is the ghost that "Save ghost" writes.
    void latch_ghost(race::Replay recording) { latched_.latch_ghost(std::move(recording)); }
    /// The ghost of the runs before goes, with the course or car they raced.
    void forget_ghost() { latched_.forget_ghost(); }

    /// Whether the end of the replay that now plays goes on to the menus.
    void exit_at_replay_end(bool exits) { exit_at_replay_end_ = exits; }
    bool exits_at_replay_end() const { return exit_at_replay_end_; }
    /// The run's replay is to start once the screen is on top again.
    void ask_auto_replay() { auto_replay_pending_ = true; }
    /// The asked replay starts: true once, when one was asked.
    bool take_auto_replay() { return std::exchange(auto_replay_pending_, false); }

    /// The last run's lap times, saved across its replay and the race behind the menu.
    const std::vector<double>& kept_lap_times() const { return kept_lap_times_; }
    void save_lap_times(std::vector<double> lap_times) { kept_lap_times_ = std::move(lap_times); }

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
    /// Tests latch recordings without a run to record them from.
    friend struct trov::test::ReplaysStage;

    RecordingSources sources_;
    race::ReplayRecorder recorder_;
    LatchedReplays latched_;
    std::vector<double> kept_lap_times_;
    bool exit_at_replay_end_ = false;
    bool auto_replay_pending_ = false;
};

/// Whether a replay can be played on the disc `vfs` (null: none) and its program, with `run`'s
/// program data; the reason for the player in `message` when it cannot (`message` may be null).
bool can_play_on(const race::Replay& replay, const Vfs* vfs, const Run& run, std::string* message);
/// As `can_play_on` with the application's disc; `app` null has none.
bool can_play(const race::Replay& replay, const App* app, const Run& run, std::string* message);

/// A replay brings its own event, opponents and their paints to the launch and what is raced; the
/// world repeats the replay's paint draw from its random state.
void take_replay_setup(const race::Replay& replay, Launch& launch, RaceSetup& setup);

/// The folder of this disc's saved replays.
std::string replay_dir(const App& app);

}  // namespace trov::race_screen
