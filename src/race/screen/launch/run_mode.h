#pragma once

#include <cstdint>

#include "race/screen/replays/playback.h"

namespace trov::race_screen {

/// What drives the race screen's run and whether it stands: the player, a recording that plays
/// back, a demonstration, or a run behind the menus; and the pause. What the screen was launched
/// to show holds until the screen leaves its race; the rest changes through the verbs below, each
/// a transition of one state. The recording that plays is the mode's own playback, so whether a
/// replay plays is asked of it alone. Owned by the race screen; main thread only.
class RunMode {
public:
    /// What the launch asked the screen to show. A career preview is an attract demonstration
    /// too, and only watched.
    enum class Shown : std::uint8_t { drive, attract_demo, career_preview };
    /// What drives in place of the player, besides a recording: the race behind the menus, the
    /// disc's demonstration, or a preview behind the quick menu, of the demonstration or of the
    /// player's own run.
    enum class Watched : std::uint8_t { none, backdrop, demo, demo_preview, own_run_preview };

    /// The screen's launch asks for an attract demonstration, or a career preview.
    void take_launch(bool attract_demo, bool career_preview);
    /// The screen leaves its race for its own selection page: nothing plays, is watched or
    /// stands, and no launch's wish is left.
    void leave_race();
    /// A new run is driven: it is not paused, and its quick menu has not been shown.
    void begin_run();

    /// The recording that plays, or played last.
    const Playback& playback() const { return playback_; }
    /// A recording drives the cars.
    bool replay_playing() const { return playback_.playing(); }
    /// A copy of `replay` drives the cars from its first tick. The caller has checked that it can
    /// play here.
    void begin_playback(const race::Replay& replay) { playback_.begin(replay); }
    /// The recording stops driving; the player's run is driven again.
    void stop_playback() { playback_.stop(); }
    /// The inputs of the recording's next tick, which the player's car steps with.
    sim::ControlInputs next_playback_inputs() { return playback_.next_inputs(); }
    /// The recording goes on from `tick`, where a jump of its race landed.
    void seek_playback(std::uint32_t tick) { playback_.seek(tick); }

    bool paused() const { return paused_; }
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }

    /// The quick menu was opened in this run: its end is not watched for again.
    bool quick_menu_shown() const { return quick_menu_shown_; }
    void note_quick_menu_shown() { quick_menu_shown_ = true; }
    /// Puts back what a run behind the menu found, which that run's start forgot.
    void restore_quick_menu_shown(bool shown) { quick_menu_shown_ = shown; }

    bool attract_demo() const { return shown_ != Shown::drive; }
    bool career_preview() const { return shown_ == Shown::career_preview; }
    /// A race runs behind the menus.
    bool menu_backdrop() const { return watched_ == Watched::backdrop; }
    /// A demonstration or a preview of it plays.
    bool demo_playing() const {
        return watched_ == Watched::demo || watched_ == Watched::demo_preview;
    }
    /// A preview runs behind the quick menu.
    bool preview_running() const {
        return watched_ == Watched::demo_preview || watched_ == Watched::own_run_preview;
    }

    void start_backdrop() { watched_ = Watched::backdrop; }
    /// The backdrop race stops, and with it anything it was playing back.
    void end_backdrop();
    void start_demo() { watched_ = Watched::demo; }
    /// The demonstration stops; a preview that it played goes on as a preview of its own.
    void end_demo();
    void start_demo_preview() { watched_ = Watched::demo_preview; }
    void start_own_run_preview() { watched_ = Watched::own_run_preview; }
    /// The preview stops, and the player's run that it played back with it.
    void stop_preview();

    /// The player drives: nothing plays back, demonstrates or stands behind a menu.
    bool live() const { return !replay_playing() && !watched(); }
    /// Only watched: a demonstration, an attract run, a preview or the backdrop race.
    bool watched() const { return demo_playing() || attract_demo() || menu_backdrop(); }
    /// The pads' effects and the player's camera buttons are off.
    bool hands_off() const { return replay_playing() || demo_playing() || career_preview(); }
    /// Whether losing the window may pause the run, while no quick menu is up.
    bool pausable() const {
        return !paused_ && !replay_playing() && !demo_playing() && !attract_demo();
    }

private:
    Playback playback_;
    Shown shown_ = Shown::drive;
    Watched watched_ = Watched::none;
    bool paused_ = false;
    bool quick_menu_shown_ = false;
};

}  // namespace trov::race_screen
