#pragma once

namespace trov::race_screen {

/// What kind of run the race screen is in. The same lists of flags are asked about in many places,
/// so the common questions have names. Owned by the race screen; its sequences, the watched runs
/// and an export set it, and every part of the run reads it. Main thread only.
struct RunMode {
    bool replay_playing = false;   ///< A recording drives the cars.
    bool demo_playing = false;     ///< A demonstration or preview drive plays.
    bool attract_demo = false;     ///< The menus asked for an attract demonstration or a preview.
    bool career_preview = false;   ///< It is a career preview, which is only watched.
    bool menu_backdrop = false;    ///< A race runs behind the menus.
    bool preview_running = false;  ///< A preview runs behind the quick menu.
    bool paused = false;
    /// The quick menu was opened in this run: its end is not watched for again.
    bool quick_menu_shown = false;

    /// The player drives: nothing plays back, demonstrates or stands behind a menu.
    bool live() const { return !replay_playing && !watched(); }
    /// Only watched: a demonstration, an attract run, a preview or the backdrop race.
    bool watched() const { return demo_playing || attract_demo || career_preview || menu_backdrop; }
    /// The pads' effects and the player's camera buttons are off.
    bool hands_off() const { return replay_playing || demo_playing || career_preview; }
    /// Whether losing the window may pause the run, while no quick menu is up.
    bool pausable() const {
        return !paused && !replay_playing && !demo_playing && !attract_demo && !career_preview;
    }
};

}  // namespace trov::race_screen
