#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "race/replay/replay.h"
#include "race/screen/replays/demonstrations/demonstration.h"
#include "race/screen/starts/run_controls.h"

namespace trov {
class Vfs;
}

namespace trov::race_screen {

/// What a watched run asks of the race screen, which alone can start a run again or play a
/// recording: the screen carries out `action`, hands `then` back to `WatchedRuns::settle`, and
/// silences the race when `silence` says so.
struct WatchedStep {
    enum class Action : std::uint8_t {
        none,
        restart,  ///< The run starts again; the result of the run the player drove stays.
        play,     ///< `replay` plays.
    };
    /// What the watched runs finish once the run has started again or plays.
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

    Action action = Action::none;
    std::optional<race::Replay> replay;  ///< What `play` plays.
    Then then = Then::none;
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
/// demonstrations of a licence test or time trial. Each keeps the player's own recording aside
/// while it uses the recorder, and gives it back when it ends. Owns the demonstration that the
/// disc holds and what the menu looked like before a run behind it started. Owned by the race
/// screen; main thread only.
class WatchedRuns {
public:
    /// The watched runs of the race that `race` names, which outlives them.
    explicit WatchedRuns(const RunControls& race) : race_(race) {}

    /// The race behind the menu, when the run's kind and the disc's menus show one;
    /// `before_run` for the pre-race menu. A licence test shows its preview instead.
    WatchedStep start_backdrop(bool before_run, const Vfs* vfs);
    /// The race behind the menu ends, the run starting again behind the menu when
    /// `restart_run`; none when no race runs there.
    WatchedStep end_backdrop(bool restart_run);
    /// As `end_backdrop`, and the lap times of the run the player drove come back.
    WatchedStep stop_backdrop(bool restart_run);

    /// The preview beside the menu: the player's own run once the quick menu has shown, else
    /// the disc's demonstration; none where there is nothing to preview.
    WatchedStep start_preview(const Vfs* vfs);
    WatchedStep stop_preview();
    /// The preview has run out: it plays again from its start.
    WatchedStep loop_preview();

    /// The disc's demonstration of the run, else the player's own run as its replay.
    WatchedStep start_demo();
    /// Back to the menu that the demonstration left.
    WatchedStep end_demo();
    /// Looks once a screen for the disc's demonstration of the run's licence test, time trial or
    /// theater choice. `vfs` null looks for none.
    void find_demonstration(const Vfs* vfs);
    /// Whether an attract demonstration is over: a button ended it, its time ran out or the run
    /// has finished a while ago. Logs why.
    DemoEnd attract_demo_over(std::uint16_t pressed);

    /// Finishes what `then` names, once the screen has carried out its step.
    void settle(WatchedStep::Then then);
    /// A run starts, driven or watched: a demonstration that the developer preset drives by
    /// begins at its first frame.
    void start_run() { demo.auto_demo_index = 0; }
    /// A new run: the demonstration logs its licence result again.
    void begin_run() { demo.begin_run(); }

    /// The disc's demonstration and how far its run has got.
    DemoDrive demo;

private:
    /// The menu as it stood before a run behind it started again.
    struct Held {
        bool behind_menu = false;  ///< A run behind the menu is starting again.
        bool open = false;
        bool shown = false;
        std::optional<race::Replay> last_run;
    };

    /// A step that starts the run again behind the menu, which stays as it is.
    WatchedStep restart_behind_menu(WatchedStep::Then then);
    /// The menu and the last run's replay as they were before the run started again.
    void restore_menu();
    void back_to_live_camera();
    /// The recorder gets the player's own run back, and the camera the player's view.
    void give_back_run();
    /// The backdrop's recording becomes the last run's, and the player's car and title come back.
    void take_backdrop_run();
    /// The demonstration plays again from its start, its licence result not yet logged.
    void rewind_demo();
    /// The replay's TV cameras film the demonstration; the player's view is remembered to go back
    /// to.
    void film_demo();

    RunControls race_;
    Held held_;
};

}  // namespace trov::race_screen
