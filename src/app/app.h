#pragma once

#include <SDL3/SDL_init.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/disc/disc_language.h"
#include "app/disc/pending_disc.h"
#include "app/disc/remembered_discs.h"
#include "app/frame/canvas.h"
#include "app/frame/frame_requests.h"
#include "app/loop/idle_cursor.h"
#include "app/loop/windowless_filter.h"
#include "app/platform/native.h"
#include "app/screen.h"
#include "app/settings/config_file.h"
#include "app/settings/display_settings.h"
#include "app/settings/dynamic_resolution.h"
#include "app/settings/folders.h"
#include "app/settings/frame_rate.h"
#include "app/touch/touch_overlay.h"
#include "app/ui/input/menu_input.h"
#include "core/documents/ini.h"

namespace trov {

class AudioEngine;
class Disc;
class InputManager;
class Vfs;

namespace race {
class MusicLibrary;
}

namespace render {
class GpuContext;
}

/// The application: one for the process. It owns the window, the devices, the open disc, the
/// configuration and the screen stack, and the components that keep the settings, the disc's
/// language, the remembered discs and the frame; every screen reaches them through it. Main
/// thread only, except `pending_disc.set`.
class App {
public:
    App();
    ~App();

    /// False when the program cannot run. `shutdown` is called either way.
    bool init(int argc, char** argv);
    void shutdown();

    SDL_AppResult event(const SDL_Event& event);
    /// Writes what has been drawn so far as a PNG file, and logs the outcome.
    bool save_screenshot(const std::string& path);
    /// A scripted run could not do what it was asked: logs why, and the program ends with a
    /// failure status when it quits.
    void fail_scripted_run(const std::string& reason);

    // The screen stack (app_screens.cpp). Pops and then pushes take effect just before and just
    // after the top screen's update.

    void push(std::unique_ptr<Screen> screen);
    /// Queues the registered screen, if there is one, opened at `place` when that is given.
    void push_screen(std::string_view id, const std::string& place = {});
    /// Queues the disc's first screen: the language page if one must be chosen, else the opening
    /// movie or, without `boot`, the menus.
    void push_game_start(bool boot);
    void pop() { ++pending_pops; }
    void apply_screen_changes();
    /// Null while the stack is empty.
    Screen* top_screen() const;
    /// Asks the screens, from the top down, what the player is doing.
    bool screen_presence(PresenceText& text);

    /// Ends the program after this frame; there is no taking it back.
    void request_quit() { quit_ = true; }
    bool quitting() const { return quit_; }

    // The disc (app_disc.cpp).

    /// Returns the error text, or an empty one. An image that is refused leaves the previous disc
    /// open; a failure after that leaves none. Screens use `pending_disc` instead.
    std::string open_disc(const std::string& path);
    void open_saved_disc(const std::string& path);
    void close_disc();
    void rescan_mods();
    void set_mod_enabled(const std::string& id, bool on);
    /// The disc's language in force, as its two-letter code.
    std::string language() const { return disc_language.code(); }
    /// Takes a playable language into use; the career menus start again in it.
    void set_language(const std::string& code);

    /// The one writer of config.ini. Every setter of the settings ends with it.
    void save_config();
    /// The same, but left to the end of the first frame whose screen in front does not hold writes
    /// back (`Screen::holds_config_writes`), or to the program's end: for settings that change
    /// while a race ticks, so that none of its frames opens a file.
    void save_config_soon() { config_save_due_ = true; }
    /// At the end of a frame: the write that `save_config_soon` left, unless the screen in front
    /// still holds it back.
    void save_due_config();
    std::string mods_dir() const { return data_dir + "mods"; }
    /// Where mod installs unpack, each in a folder of its own, before their mods move in.
    std::string mod_staging_dir() const { return data_dir + ".mod-install"; }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;         ///< the GPU context's, when there is one
    std::unique_ptr<render::GpuContext> gpu;  ///< null in a 2D-only run
    std::unique_ptr<Ui> ui;
    std::unique_ptr<InputManager> input;
    std::unique_ptr<AudioEngine> audio;
    const std::unique_ptr<race::MusicLibrary> music_library;  ///< never null
    std::shared_ptr<Disc> disc;                               ///< set and reset together with `vfs`
    std::shared_ptr<Vfs> vfs;                                 ///< keeps the disc alive
    IniDocument config;
    std::string data_dir;  ///< ends with a separator
    /// Where `config` is saved, and whether this run may write it.
    ConfigFile config_file;
    MenuInput menu_input;
    TouchOverlay touch;

    std::vector<std::unique_ptr<Screen>> screens;  ///< the last is on top
    std::vector<std::unique_ptr<Screen>> pending_pushes;
    int pending_pops = 0;

    std::string disc_error;  ///< why the last disc did not open, and which it was
    std::string disc_error_path;

    std::string shot_path;  ///< empty unless this is a --shot run
    bool scripted = false;  ///< a --shot run, or one that a TROV_* script drives
    bool windowless = false;
    bool touch_ui = false;      ///< the interface is laid out for fingers
    bool phone_window = false;  ///< the window imitates a phone
    int frame_count = 0;

    bool mouse_steering = false;  ///< a screen that steers with the mouse sets it every frame

    // The components, each over the part of the application it keeps.

    DynamicResolution resolution;
    DisplaySettings display;
    FrameRate frame_rate;
    Folders folders;
    DiscLanguage disc_language;
    RememberedDiscs discs;
    PendingDisc pending_disc;
    Canvas canvas;
    IdleCursor cursor;
    WindowlessFilter filter;
    FrameRequests frame_requests;

    // What a frame does for the screens, before and around their update.

    /// Lays out the canvas for a screen that is `adaptive` or `follows_aspect`.
    void lay_out_canvas(bool adaptive, bool follows_aspect);
    /// Opens the disc image that a dialog or a drop left, if there is one.
    void open_pending_disc();

private:
    friend class StartUp;

    bool config_save_due_ = false;
    bool quit_ = false;

    void handle_own_event(const SDL_Event& event);
    void mount_disc(std::shared_ptr<Disc> opened);
    void load_mod_content();
};

/// Whether a text is typed on the game's own keyboard rather than the system's.
inline bool use_game_keyboard(const App& app, bool forced) {
    return app.touch_ui || forced;
}

}  // namespace trov
