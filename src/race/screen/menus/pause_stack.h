#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <SDL3/SDL_rect.h>

#include "app/ui/input/pointer_input.h"
#include "audio/race_music/music_director.h"
#include "menu/flow/menu_sounds.h"
#include "menu/flow/unstepped_keys.h"
#include "race/menus/pause/pause_menu.h"
#include "race/replay/panel/replay_options.h"
#include "race/screen/menus/pause_control.h"

struct SDL_Renderer;

namespace trov {
class Vfs;
class VoiceMixer;
class MenuInput;
}  // namespace trov

namespace trov::text {
class GameFonts;
}

namespace trov::race_screen {

/// What the pause stack reads from the race for one frame: the input, the run and the disc's pages.
struct PauseFacts {
    const MenuInput* input = nullptr;
    const Vfs* vfs = nullptr;
    VoiceMixer* mixer = nullptr;  ///< Null plays no menu sounds.
    bool sounds_enabled = true;   ///< The menu sound option, read when the sounds load.
    std::uint16_t keys = 0;       ///< The race menus' key mask of player one.
    PauseRun run;
    bool song_shown = false;  ///< The song box is up, so L1 and R1 skip songs.
    bool wide = true;         ///< The replay options panel is drawn in its wide layout.
    float canvas_width = 0;
};

/// What the screen does after a frame of the pause stack.
struct PauseStep {
    PauseCommand command = PauseCommand::none;
    std::int32_t song_step = 0;  ///< Songs to skip, forward when positive.
    /// Each change of the replay options panel, in order, which the replay takes now.
    std::vector<race::ReplaySettings> replay_settings;
};

/// The menus over a paused race, a replay or a demonstration, one above the other: the disc's
/// pause page, the "more options" list and the replay options panel, with the song skips of L1
/// and R1, the race menus' sounds and the pointer that reaches the page last drawn. It holds
/// their state and hands the screen a `PauseStep` to carry out. Main thread only.
class PauseStack {
public:
    /// Loads the pause page once and opens it for the run; the list and the skips start over.
    void open(const Vfs* vfs, SDL_Renderer* renderer, text::GameFonts& fonts,
              const std::string& language, const PauseRun& run);
    /// One frame of the open pause.
    PauseStep update(const PauseFacts& facts, double dt);
    /// The replay options panel over the pause, with the replay's settings now.
    void open_replay_options(const Vfs* vfs, SDL_Renderer* renderer, text::GameFonts& fonts,
                             const std::string& language, const race::ReplaySettings& settings,
                             bool split_screen);
    bool replay_options_open() const { return replay_options_open_; }
    void close_replay_options() { replay_options_open_ = false; }

    /// The disc's pause page in `frame`, which the pointer then reaches.
    void draw_page(SDL_Renderer* renderer, const SDL_FRect& frame);
    /// The replay options panel in `frame`, in its `wide` layout or not; the pointer then
    /// reaches it.
    void draw_replay_options(const SDL_FRect& frame, bool wide);

    /// The race menus' sounds, loaded once from the disc.
    void load_sounds(const PauseFacts& facts);
    void play_sounds(const PauseFacts& facts, const std::vector<std::string>& names);

    /// Mouse and touch over the race menus: events go to the pointer while a menu is up.
    void take_pointer_event(const SDL_Event& event, bool menu_up);
    /// The pointer's hovers and taps since the last frame, each with its point in the page last
    /// drawn; those outside any page are dropped.
    std::vector<PointerInput::Action> take_pointer_actions();
    /// A hover or tap on the pause stack at a canvas point; true when it chose something, which
    /// ends the frame.
    bool pointer(const PauseFacts& facts, const PointerInput::Action& action, PauseStep& step);
    /// The page point of a canvas point in the page last drawn.
    SDL_FPoint page_point(float x, float y) const;

    /// The finish's ranking locks the pause's retry, until the next run.
    void lock_retry() { retry_locked_ = true; }
    bool retry_locked() const { return retry_locked_; }
    /// A new run: its retry is open again.
    void begin_run() { retry_locked_ = false; }

    /// A menu page was drawn in `frame`, where the pointer finds its rows.
    void note_page_drawn(const SDL_FRect& frame) { rect_ = frame; }
    /// Where the last menu page was drawn.
    const SDL_FRect& page_rect() const { return rect_; }

    race::PauseMenu page;
    PauseList more_options;
    race::ReplayOptions replay_options;

private:
    std::int32_t song_step(const PauseFacts& facts, double dt);
    void step_replay_options(const PauseFacts& facts, double dt, PauseStep& step);

    SDL_FRect rect_{};
    bool retry_locked_ = false;
    bool page_loaded_ = false;
    bool replay_options_open_ = false;
    bool replay_options_loaded_ = false;
    double replay_options_step_time_ = 0;
    menu::flow::pad::UnsteppedKeys replay_options_unstepped_;
    race::SongSkipHold song_hold_;
    menu::flow::MenuSounds sounds_;
    bool sounds_loaded_ = false;
    PointerInput pointer_;
};

}  // namespace trov::race_screen
