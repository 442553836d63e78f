#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "pad/control_inputs.h"
#include "race/replay/replay.h"
#include "race/screen/replays/demonstrations/demonstration.h"
#include "race/screen/starts/start_sources.h"

namespace trov {
class Vfs;
}

namespace trov::sim::exact {
class ExactRace;
}

namespace trov::test {
struct DemoStage;
}

namespace trov::race_screen {

/// The quick menu as it stood before a run behind it started again, which that run's start
/// forgot: whether it was open and had shown, and the last run's recording.
struct HeldMenu {
    bool open = false;
    bool shown = false;
    std::optional<race::Replay> last_run;
};

/// What a watched run asks of the race screen, which alone changes the run's mode, the replays,
/// the quick menus, the cameras and the result, and can start a run again or play a recording.
/// The screen carries it out in this order: the result is taken, the player's run set aside, the
/// quick menu closed and the mode changed (`begin_watched_step`); then `action`; then what `then`
/// names (`settle_watched_step`); then the race falls silent when `silence` says so, and the
/// replay director starts again when `restart_director` does.
struct WatchedStep {
    enum class Action : std::uint8_t {
        none,
        restart,         ///< The run starts again; the result of the run the player drove stays.
        play_set_aside,  ///< The player's run, set aside, plays.
        play_own_run,    ///< The run's own recording plays, as it is once the result is taken.
    };
    /// What the run's mode becomes before the action.
    enum class ModeChange : std::uint8_t {
        none,
        start_backdrop,
        end_backdrop,
        start_own_run_preview,
        start_demo_preview,
        stop_preview,
        start_demo,
        end_demo,
    };
    /// What the screen finishes once the run has started again or plays.
    enum class Then : std::uint8_t {
        none,
        backdrop_started,
        backdrop_ended,
        backdrop_stopped,
        own_run_previewed,
        demo_previewed,
        preview_stopped,
        demo_looped,
        own_run_shown,
        demo_started,
        demo_ended,
    };

    bool take_result = false;  ///< The run's result is latched with the quick menu's rows.
    /// The player's run is set aside while the recorder serves what is watched.
    bool set_aside_own_run = false;
    bool close_menu = false;
    ModeChange mode = ModeChange::none;
    Action action = Action::none;
    Then then = Then::none;
    /// The menu to give back once a run behind it has started again.
    std::optional<HeldMenu> held;
    /// Whether the quick menu was open when a preview stopped, which it is again after.
    bool menu_was_open = false;
    bool silence = false;
    /// The replay director starts again on the run, last of all.
    bool restart_director = false;
};

/// Whether an attract demonstration is over, and whether it ended by the player's button or its
/// finish, which the result reports, rather than by its time limit.
struct DemoEnd {
    bool over = false;
    bool ended_by_start = false;
};

/// The runs that are only watched: the race that drives itself behind the pre-race and quick
/// menus, the preview of a licence test or of the player's own run beside its menu, and the disc's
/// demonstrations of a licence test or time trial. Each has the player's own recording set aside
/// while it uses the recorder, and given back when it ends, through the steps it hands the screen.
/// Owns the demonstration that the disc holds and how far its run has got. Owned by the race
/// screen; main thread only.
class WatchedRuns {
public:
    /// The watched runs of the race that `race` names, which outlives them.
    explicit WatchedRuns(const StartSources& race) : race_(race) {}

    /// The race behind the menu, when the run's kind and the disc's menus show one;
    /// `before_run` for the pre-race menu. A licence test shows its preview instead.
    WatchedStep start_backdrop(bool before_run, const Vfs* vfs);
    /// The race behind the menu ends, the run starting again behind the menu when
    /// `restart_run`; none when no race runs there.
    WatchedStep end_backdrop(bool restart_run) const;
    /// As `end_backdrop`, and the lap times of the run the player drove come back.
    WatchedStep stop_backdrop(bool restart_run) const;

    /// The preview beside the menu: the player's own run once the quick menu has shown, else
    /// the disc's demonstration; none where there is nothing to preview.
    WatchedStep start_preview(const Vfs* vfs);
    WatchedStep stop_preview();
    /// The preview has run out: it plays again from its start.
    WatchedStep loop_preview() const;

    /// The disc's demonstration of the run, else the player's own run as its replay.
    WatchedStep start_demo();
    /// Back to the menu that the demonstration left.
    static WatchedStep end_demo();
    /// Looks once a screen for the disc's demonstration of the run's licence test, time trial or
    /// theater choice, its cars' sparks from `sparks`. `vfs` null looks for none.
    void find_demonstration(const Vfs* vfs, const race::SparkPointSource& sparks);
    /// Whether an attract demonstration is over: a button ended it, its time ran out or the run
    /// has finished a while ago. Logs why.
    DemoEnd attract_demo_over(std::uint16_t pressed) const;

    /// A run starts, driven or watched: a demonstration that the developer preset drives by
    /// begins at its first frame.
    void start_run() { demo_.start_run(); }
    /// A new run: the demonstration logs its licence result again.
    void begin_run() { demo_.begin_run(); }
    /// The demonstration plays again from its start, its licence result not yet logged.
    void rewind_demo() { demo_.rewind(); }

    /// The disc's demonstration and how far its run has got.
    const DemoDrive& demo() const { return demo_; }
    /// The inputs of the demonstration's next frame, where it drives the tick (see
    /// `DemoDrive::take_inputs`).
    std::optional<sim::ControlInputs> take_demo_inputs(bool demo_run, bool preset_drives,
                                                       float steer_sign) {
        return demo_.take_inputs(demo_run, preset_drives, steer_sign);
    }
    /// Logs once a run the licence result of the demonstration that `race` replays; `race` may
    /// be null.
    void log_demo_licence_result(const sim::exact::ExactRace* race) {
        demo_.log_licence_result(race);
    }
    /// A menu was up when the demonstration started.
    bool demo_started_from_menu() const { return demo_started_from_menu_; }

private:
    friend struct trov::test::DemoStage;

    /// A step that starts the run again behind the menu, which stays as it is.
    WatchedStep restart_behind_menu(WatchedStep step) const;

    StartSources race_;
    DemoDrive demo_;
    bool preview_own_run_ = false;  ///< The preview plays the player's own recording.
    bool demo_started_from_menu_ = false;
};

}  // namespace trov::race_screen
