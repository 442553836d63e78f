#pragma once

#include <SDL3/SDL_init.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/loop/frame_pacing.h"
#include "app/loop/frame_timing.h"
#include "app/loop/pointer_script.h"
#include "app/loop/render_scale.h"
#include "app/loop/safe_area.h"
#include "app/loop/shot_run.h"
#include "app/platform/native.h"
#include "app/platform/recent_discs.h"
#include "app/screen.h"
#include "app/touch/touch_overlay.h"
#include "app/ui/input/menu_input.h"
#include "core/ini.h"
#include "core/ui_rect.h"
#include "disc/language.h"
#include "game/folders/save_folder.h"
#include "platform/aspect.h"
#include "race/clock/frame_pacer.h"

namespace trov {

class AudioEngine;
class Disc;
class InputManager;
class Vfs;
struct LaunchOptions;
struct VideoOptions;

namespace race {
class MusicLibrary;
}

namespace render {
class GammaPass;
class GpuContext;
struct GpuOptions;
struct VideoInForce;
}  // namespace render

/// The application: one for the process. It owns the window, the devices, the open disc, the
/// configuration and the screen stack, and every screen reaches them through it. Main thread only,
/// except `set_dialog_result`.
class App {
public:
    App();
    ~App();

    // Start-up and shutdown (app_startup.cpp).

    /// False when the program cannot run. `shutdown` is called either way.
    bool init(int argc, char** argv);
    void shutdown();

    // The frame (app_frame.cpp) and events (app_events.cpp).

    SDL_AppResult iterate();
    SDL_AppResult event(const SDL_Event& event);
    /// Writes what has been drawn so far as a PNG file, and logs the outcome.
    bool save_screenshot(const std::string& path);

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

    // The disc (app_disc.cpp).

    /// Returns the error text, or an empty one. An image that is refused leaves the previous disc
    /// open; a failure after that leaves none. Screens use `set_dialog_result` instead.
    std::string open_disc(const std::string& path);
    void open_saved_disc(const std::string& path);
    void close_disc();
    void show_open_dialog();
    /// Has the next frame open that image and start again from the hub.
    void set_dialog_result(std::string path);
    std::vector<std::string> recent_discs() const;
    std::optional<platform::DiscRecord> disc_record(const std::string& path) const;
    void forget_recent_disc(const std::string& path);
    void rescan_mods();
    void set_mod_enabled(const std::string& id, bool on);

    // The disc's language (app_language.cpp). Languages travel as their two-letter codes.

    bool has_menus(text::Language language) const;
    std::vector<text::Language> playable() const;
    std::vector<std::string> languages() const;
    std::string language() const;
    /// The configuration key under which this disc's region keeps its choice.
    std::string language_key() const;
    bool language_chosen() const;
    void apply_language();
    void set_language(const std::string& code);

    // The configuration and the player's folders (app_folders.cpp).

    /// The one writer of config.ini. Every setter below ends with it.
    void save_config();
    std::string mods_dir() const { return data_dir + "mods"; }
    std::string music_folder() const;
    bool music_folder_chosen() const;
    void set_music_folder(const std::string& path);
    void follow_music_folder(bool rescan);
    bool show_song() const;
    std::string save_folder() const { return game::save_folder(); }
    bool save_folder_chosen() const { return game::save_folder_chosen(); }
    bool save_folder_reachable() const;
    /// Copies the saves and replays there and uses it from now on; empty means the default.
    bool set_save_folder(const std::string& path, game::SaveFolderCopy* copy = nullptr);

    // Frame pacing (app_pacing.cpp).

    bool limit_60fps() const;
    void set_limit_60fps(bool on);
    /// Frames a second; 0 for no cap.
    void set_frame_cap(double fps);
    /// The cap as the display can meet it.
    double frame_rate_cap() const;
    void apply_frame_limit();
    /// Lets frames run as fast as they can while a video is recorded.
    void set_unpaced(bool on);

    // Display settings (app_display.cpp).

    bool fullscreen() const;
    void set_fullscreen(bool on);
    void set_show_fps(bool on);
    bool gamma_available() const { return gpu != nullptr; }
    void set_gamma(float value);
    platform::Aspect aspect() const;
    void set_aspect(platform::Aspect value);
    bool full_car_detail() const;
    bool sharp_menu_models() const;
    bool showroom_wheels() const;
    std::string depth_of_field() const;
    /// The pixels of a 4:3 area as tall as the canvas; zero unless menu models are to be sharp.
    std::pair<int, int> menu_model_size() const;
    /// Logs the display and the video settings when they have changed.
    void log_display();

    // The 3D render scale (app_render_scale.cpp).

    bool dynamic_resolution() const;
    void set_dynamic_resolution(bool on);
    /// Takes a changed `render_scale` setting into use.
    void apply_render_scale();
    void reset_dynamic_scale();
    /// A race notes its scale as it draws, and has it remembered for the next when it ends.
    void note_race_scale();
    void remember_race_scale();
    static double dyn_cycle_s();
    /// The render scale in use and whether dynamic resolution moves it.
    const RenderScale& render_scaling() const { return render_scale_; }

    // The canvas (app_layout.cpp).

    void layout_ui(bool adaptive, bool follows_aspect);
    /// Where the interface may draw, in window points.
    UiRect safe_area_window() const;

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
    std::string config_path;
    MenuInput menu_input;
    TouchOverlay touch;
    bool music_access = true;  ///< the music folder can be read

    std::vector<std::unique_ptr<Screen>> screens;  ///< the last is on top
    std::vector<std::unique_ptr<Screen>> pending_pushes;
    int pending_pops = 0;
    bool quit = false;  ///< ends the program after this frame

    std::string disc_error;  ///< why the last disc did not open, and which it was
    std::string disc_error_path;

    std::string shot_path;  ///< empty unless this is a --shot run
    bool windowless = false;
    bool touch_ui = false;      ///< the interface is laid out for fingers
    bool phone_window = false;  ///< the window imitates a phone
    int frame_count = 0;

    bool mouse_steering = false;  ///< a screen that steers with the mouse sets it every frame
    bool dynamic_hold = false;    ///< a screen pauses dynamic resolution
    std::optional<platform::Aspect> aspect_override;  ///< a screen imposes an aspect

    float gamma = 1;
    bool show_fps = false;

private:
    /// The drawing values that the command line or the device decided over the settings.
    render::VideoInForce video_in_force() const;
    bool start_sdl(const std::vector<std::string>& args);
    void load_config();
    void write_config() const;
    bool create_window();
    bool create_renderer(VideoOptions video);
    void create_gpu(const render::GpuOptions& options);
    void create_services();
    void push_first_screens(const LaunchOptions& options);
    /// Rich presence, then the update check; scripted runs only when their variables ask.
    void start_presence_and_updates();
    static bool on_event_filter(void* app, SDL_Event* event);

    double next_time_step(double raw_seconds);
    void open_pending_disc();
    void update_input(double dt);
    void pointer_script();
    void update_screen(double dt);
    void draw_frame();
    void take_pictures();
    void present();
    bool gpu_lost();

    void handle_own_event(const SDL_Event& event);
    void handle_key(const SDL_KeyboardEvent& key);
    void note_fullscreen(bool on);
    void idle_cursor(std::uint64_t now);
    void wake_cursor(std::uint64_t now);
    void inject_event(SDL_Event event);

    // Sound (app_audio.cpp).
    void create_audio();
    void store_audio_settings();
    /// Reads the music of a new disc or new mods, and has its race songs measured.
    void reload_disc_music();
    void drop_disc_music();

    void destroy_screens();
    void destroy_pending_pushes();
    void mount_disc(std::shared_ptr<Disc> opened);
    void remember_disc(const std::string& path);
    void load_mod_content();

    void begin_gamma_frame();
    void end_gamma_frame();
    void restart_dynamic_scale();
    void step_dynamic_scale(double frame_ms, double present_ms);

    void layout_adaptive();
    void draw_fps(bool bottom_right);

    std::mutex pending_disc_mutex_;
    std::string pending_disc_;

    PointerScript pointer_script_;
    std::atomic<bool> injecting_event_ = false;  ///< lets an event through the windowless filter
    ShotRun shot_run_;
    bool shot_failed_ = false;
    /// A scripted run that cannot do what it was asked; it still takes its picture, then fails.
    bool run_failed_ = false;
    bool screenshot_requested_ = false;

    std::uint64_t last_frame_ns_ = 0;
    race::FramePacer pacer_;
    FpsCounter fps_counter_;
    FrameMarks marks_;
    FramePacing pacing_;

    std::uint64_t last_mouse_ns_ = 0;
    bool cursor_hidden_ = false;
    bool mouse_grabbed_ = false;

    std::unique_ptr<render::GammaPass> gamma_pass_;
    bool gamma_frame_open_ = false;
    RenderScale render_scale_;
    std::string display_text_;
    SafeArea safe_area_;
};

/// Whether a text is typed on the game's own keyboard rather than the system's.
inline bool use_game_keyboard(const App& app, bool forced) {
    return app.touch_ui || forced;
}

}  // namespace trov
