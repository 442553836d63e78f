/*
 * Brings the application up in one fixed sequence, filling in `App` as it goes and stopping at the
 * first step that gives false. The user data folder is claimed before the log or the configuration
 * is touched, since another running copy may be using it. Arguments are merged from the command
 * line and a file in that folder, and then decide how SDL, the window and the renderer are made.
 * Later steps lean on earlier ones: pacing needs the attached window, the interface needs the
 * renderer, and the first screens depend on whether a disc opened.
 */
#include "app/start/start_up.h"

#include <SDL3/SDL.h>

#include <cstdlib>
#include <filesystem>

#include "app/app.h"
#include "app/hub/screens.h"
#include "app/launch/launch_files.h"
#include "app/presence/presence.h"
#include "app/screen_registry.h"
#include "app/settings/audio_settings.h"
#include "app/ui/ui.h"
#include "app/updates/updates.h"
#include "audio/audio_engine.h"
#include "audio/library/music_library.h"
#include "core/config/audio_keys.h"
#include "core/config/game_keys.h"
#include "core/config/race_keys.h"
#include "core/config/video_keys.h"
#include "core/documents/ini_paths.h"
#include "core/files/data_folder_lock.h"
#include "core/files/durable_write.h"
#include "core/files/host_files.h"
#include "core/files/input_clash.h"
#include "core/log_file/crash_handlers.h"
#include "core/log_file/log_file.h"
#include "core/maths/numeric.h"
#include "core/process/app_identity.h"
#include "core/process/environment.h"
#include "core/process/host.h"
#include "core/text/strings.h"
#include "core/time/frame_clock.h"
#include "disc/archive/mod_install.h"
#include "disc/mods/folder_access.h"
#include "disc/release/units.h"
#include "game/folders/user_data.h"
#include "game/options/career_options.h"
#include "game/packages/install_package.h"
#include "input/input_manager.h"
#include "model/texture/dump/dump.h"
#include "platform/launcher.h"
#include "platform/windowless.h"
#include "render/gpu/device/gpu_context.h"

namespace trov {
namespace {

constexpr SDL_Point kWindowSize{1280, 720};
// The same 13:6 shape as 1170 by 540 pixels of a wide phone held sideways; `create_window`
// corrects it for the display's density.
constexpr SDL_Point kPhoneWindowSize{1170, 540};

// Asked again at several points of the start rather than kept, because arguments applied to the
// environment in between can change the answer.
std::string made_data_dir() {
    const std::string folder = game::user_data_dir();
    host_make_dir(folder);
    return folder;
}

/// The folder's name for the player, as its messages give it.
struct HeldFolder {
    const char* kind;       ///< "user data folder", "save folder"
    const char* elsewhere;  ///< how to start this copy on another one
};

// The second text ends the sentence that `refuse_held_folder` begins with "or start this one",
// which is why it carries the full stop.
constexpr HeldFolder kDataFolder{"user data folder", "with another data folder (TROV_DATA_DIR)."};
constexpr HeldFolder kSaveFolder{"save folder",
                                 "with another save folder ([saves] folder in config.ini)."};

/// Another copy of the game holds the folder: this one says so, in a window unless the run is
/// windowless, and ends before it writes anything there.
void refuse_held_folder(const HeldFolder& what, const std::string& folder, const FolderClaim& claim,
                        bool windowless) {
    const std::string in_use =
        strprintf("The %s %s is in use by %s.", what.kind, folder.c_str(), claim.holder.c_str());
    const std::string why[] = {
        "Trovale runs one copy on a folder at a time, so that saves, mods",
        "and settings have one writer. Close the other copy, or start this one",
        what.elsewhere,
    };
    constexpr const char* kEnd = "This copy ends without writing anything.";
    log_message(LogLevel::error, "%s %s %s %s %s", in_use.c_str(), why[0].c_str(), why[1].c_str(),
                why[2].c_str(), kEnd);
    if (!windowless) {
        const std::string box =
            in_use + "\n\n" + why[0] + "\n" + why[1] + "\n" + why[2] + "\n\n" + kEnd;
        const std::string title = std::string("Trovale: the ") + what.kind + " is in use";
        // SDL lets this box open before `SDL_Init`. The refusal of the data folder depends on
        // that, as it comes from `begin_run`, ahead of `start_sdl`.
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), box.c_str(), nullptr);
    }
}

/// Renews the permission to reach the folder that a key of config.ini names.
bool restore_folder(IniDocument& config, const ConfigKey& key, const std::string& data_dir) {
    // The temporary strings live until the call returns, which keeps both C strings valid for its
    // whole length.
    return platform::restore_folder_access(config, std::string(key.section).c_str(),
                                           std::string(key.name).c_str(), data_dir);
}

void use_game_options(const IniDocument& config) {
    set_speed_unit(parse_speed_unit(config.get_or(config::race::units)));
    game::set_new_car_aids({game::parse_new_car_aid_off(config.get_or(config::game::new_car_asm)),
                            game::parse_new_car_aid_off(config.get_or(config::game::new_car_tcs))});
    game::set_expert_mode(game::parse_expert_mode(config.get_or(config::game::expert_mode)));
}

// Gives false so that a step can end with `return fail(...)`. Call it straight after the SDL call
// that failed, since a later one may replace the error text.
bool fail(const char* what) {
    log_message(LogLevel::error, "%s failed: %s", what, SDL_GetError());
    return false;
}

/// A windowless run shows nothing, so a machine without a display (a server hosting a session)
/// runs it too: when no video device answers and no driver was asked for, it draws off screen.
bool init_sdl(SDL_InitFlags systems, bool windowless) {
    if (SDL_Init(systems)) {
        return true;
    }
    // The hint also reflects the environment variable of the same name, so a driver the user asked
    // for is not silently swapped for another when it fails.
    if (!windowless || SDL_GetHint(SDL_HINT_VIDEO_DRIVER) != nullptr) {
        return false;
    }
    // Logged before the second attempt, while SDL still holds the reason why the first one failed.
    log_message(LogLevel::info, "Windowless: no display (%s), drawing off screen", SDL_GetError());
    SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "dummy");
    return SDL_Init(systems);
}

}  // namespace

bool StartUp::run(int argc, char** argv) {
    if (!begin_run(argc, argv)) {
        return false;
    }
    options_ = LaunchOptions::parse(args_);
    app_.shot_path = options_.shot_path;
    if (!app_.shot_path.empty()) {
        // A run that takes a shot gets the fixed clock before SDL, the configuration or a screen
        // is set up, so that none of them starts on the other one.
        frame_clock::set_fixed();
    }
    if (!start_sdl()) {
        return false;
    }
    // The check comes after loading because, with no disc on the command line, the disc to protect
    // is the last one used, which `app_.discs` supplies.
    if (!load_config() || !leaves_its_inputs_alone()) {
        return false;
    }
    if (!create_window() || !create_renderer(VideoOptions::read(app_.config, command_line_))) {
        return false;
    }
    // Has to follow `create_renderer`, whose `attach_window` gives the frame-rate settings their
    // window.
    apply_pace();
    create_services();
    if (!open_first_disc()) {
        return false;
    }
    push_first_screens();

    app_.resolution.reset();
    app_.display.log_display();
    start_presence_and_updates();
    return true;
}

bool StartUp::begin_run(int argc, char** argv) {
    // Skips the program's name. With `argc` 3 this takes arguments 1 and 2; with `argc` 0 both
    // ends are `argv` and the list is empty, where a plain `argv + 1` would start past the end.
    command_line_.assign(argv + std::min(argc, 1), argv + argc);
    SDL_SetAppMetadata(app_identity().name.c_str(), app_identity().version.c_str(),
                       "org.trovale.trov");
    apply_env_arguments(command_line_);  // first, since it may move the user data folder
    const std::string folder = made_data_dir();
    std::vector<std::string> unlocked;
    if (!hold_data_folder(folder, folder, unlocked)) {
        return false;
    }
    read_arguments(folder);
    // Its "args.txt" may move the folder once more; all but the log is written in the new one.
    if (const std::string moved = made_data_dir();
        moved != folder && !hold_data_folder(moved, folder, unlocked)) {
        return false;
    }
    // Opened once the claims are settled, so a refused copy does not open a log in a folder that
    // another run is using. The lock errors were collected in `unlocked` until now for the same
    // reason: there was no log to take them.
    log_file::open(folder);
    for (const std::string& error : unlocked) {
        log_message(LogLevel::warning, "The user data folder has no lock: %s", error.c_str());
    }
    if (const auto kind = env("TROV_CRASH_TEST")) {
        platform::crash_test(kind->c_str());
    }
    // Judged by the merged arguments, so a switch in "args.txt" counts as much as one on the
    // command line.
    app_.scripted = platform::scripted_run(args_, std::getenv);
    return true;
}

bool StartUp::hold_data_folder(const std::string& folder, const std::string& args_folder,
                               std::vector<std::string>& unlocked) {
    const FolderClaim claim = claim_data_folder(folder, app_identity().short_name);
    if (claim.in_use()) {
        // On the first call the arguments have not been read yet, and they tell whether the run is
        // windowless and so whether a message box may open. They come from `args_folder`, which
        // stays the first folder even when the refused one is the folder it moved to.
        read_arguments(args_folder);
        refuse_held_folder(kDataFolder, folder, claim,
                           platform::windowless_run(args_, std::getenv));
        return false;
    }
    // A folder that could not be locked, yet is not known to be in use, does not stop the run; the
    // reason is kept for the log.
    if (!claim.error.empty()) {
        unlocked.push_back(claim.error);
    }
    return true;
}

void StartUp::read_arguments(const std::string& folder) {
    const Arguments from_file = read_args_file(folder);
    // Starts over from the command line, so a second read, as on a refusal after the folder moved,
    // replaces the list instead of appending the file's lines twice.
    args_ = command_line_;
    args_.insert(args_.end(), from_file.begin(), from_file.end());
    // Applied again for the lines that came from the file; this is how they can move the user data
    // folder after it was first claimed.
    apply_env_arguments(args_);
}

bool StartUp::start_sdl() {
    // A mobile run is never windowless, whatever its arguments say.
    const bool windowless = !platform::is_mobile() && platform::windowless_run(args_, std::getenv);
    app_.windowless = windowless;
    platform::set_windowless(windowless);
    SDL_InitFlags systems = SDL_INIT_AUDIO | SDL_INIT_VIDEO;
    if (windowless) {
        // The hints in this branch and the audio category below are set before `init_sdl`, because
        // SDL looks at them while its systems start.
        SDL_SetHint(SDL_HINT_MAC_BACKGROUND_APP, "1");
        platform::run_without_dock_icon();
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        SDL_SetHint(SDL_HINT_AUDIO_DRIVER, "dummy");
        log_message(LogLevel::info, "Windowless run (--visible shows the window)");
    } else {
        // A windowless run leaves controllers and sensors alone, so a pad that is plugged in
        // cannot steer it.
        systems |= SDL_INIT_JOYSTICK | SDL_INIT_GAMEPAD | SDL_INIT_SENSOR;
    }
    // On iOS this category follows the silent switch and stops the sound of other apps; other
    // platforms ignore the hint.
    SDL_SetHint(SDL_HINT_AUDIO_CATEGORY, "AVAudioSessionCategorySoloAmbient");
    if (!init_sdl(systems, windowless)) {
        return fail("SDL_Init");
    }
    if (windowless) {
        app_.filter.install();
    }
    return true;
}

bool StartUp::load_config() {
    // Set before anything else here, since the folder settings hold a reference to this string and
    // the paths below are built on it.
    app_.data_dir = made_data_dir();
    host_make_dir(app_.mods_dir());
    IniDocument& config = app_.config;
    config = app_.config_file.load(app_.data_dir + "config.ini");

    bool changed = platform::restore_disc_access(config, app_.data_dir);
    // `|=` rather than `||`: each folder has its permission renewed even when an earlier one
    // already reported a change. The file is then saved once for all three.
    changed |= restore_folder(config, config::music::folder, app_.data_dir);
    changed |= restore_folder(config, config::saves::folder, app_.data_dir);
    set_mod_folder_access(platform::restore_folder_access);
    if (changed) {
        app_.config_file.save(config);
    }
    log_message(LogLevel::info, "User data: %s", app_.data_dir.c_str());

    if (!use_configured_save_folder(config)) {
        return false;
    }
    // Waits until the save folder is settled, for two reasons: the video exports it cleans lie
    // under that folder, and leftovers may be deleted only once no other copy is known to be
    // working there.
    sweep_what_dead_runs_left();
    use_game_options(config);
    app_.display.load();
    return true;
}

bool StartUp::leaves_its_inputs_alone() const {
    // The same choice as `open_first_disc` makes, so the disc that is checked is the one that will
    // be opened. A change to one needs the same change in the other.
    const std::string disc = options_.disc_path.empty() ? app_.discs.last() : options_.disc_path;
    const LaunchFiles files = launch_files(options_, disc);
    const std::optional<InputClash> clash = output_naming_an_input(files.writes, files.reads);
    if (!clash) {
        return true;
    }
    log_message(LogLevel::error, "Start: %s. This copy ends without writing anything.",
                clash->message().c_str());
    return false;
}

bool StartUp::use_configured_save_folder(const IniDocument& config) {
    // Set even when the key is empty, which selects the default folder; `save_folder_chosen` then
    // gives false and no second claim is made.
    game::set_save_folder(path_value(config, config::saves::folder));
    if (!game::save_folder_chosen()) {
        return true;
    }
    const std::string folder = game::save_folder();
    // A missing folder, such as one on a drive that is not plugged in, is no reason to end the
    // run. It is not claimed, and the configured choice stays in place.
    if (!host_is_directory(folder)) {
        log_message(LogLevel::warning, "The save folder cannot be reached: %s", folder.c_str());
        return true;
    }
    // Held as the data folder is, and so is the data folder it may lie in: two copies saving into
    // one folder would lose each other's saves.
    const FolderClaim claim = claim_folder_within(folder, app_identity().short_name);
    if (claim.in_use()) {
        // `start_sdl` has settled `app_.windowless` by now, so unlike `hold_data_folder` this
        // needs no early look at the arguments.
        refuse_held_folder(kSaveFolder, folder, claim, app_.windowless);
        return false;
    }
    if (!claim.error.empty()) {
        log_message(LogLevel::warning, "The save folder has no lock: %s", claim.error.c_str());
    }
    log_message(LogLevel::info, "Save folder: %s", folder.c_str());
    return true;
}

void StartUp::sweep_what_dead_runs_left() {
    // A non-empty result names a mod that could not be put back. It stays where it is and the
    // player is told, since deleting it would lose the only copy.
    if (const std::string stuck = sweep_dead_installs(app_.mod_staging_dir(), app_.mods_dir());
        !stuck.empty()) {
        log_message(LogLevel::warning,
                    "An interrupted mod install left the only copy of a mod in %s, whose place "
                    "in the mods folder is taken",
                    stuck.c_str());
    }
    // This run holds the data folder and installs nothing yet: any package staged is a dead one's.
    std::error_code ignored;
    // The overload with an error code does not throw when deleting fails, so a locked file cannot
    // end the start; a folder that does not exist is no error at all.
    std::filesystem::remove_all(game::staging_dir_of(app_.mods_dir()), ignored);
    remove_leftover_temporaries(app_.data_dir);
    remove_leftover_temporaries(app_.mods_dir());
    remove_leftover_temporaries(app_.data_dir + texture_pack::kDumpsFolder);
    remove_leftover_temporaries(app_.folders.videos_folder());
}

bool StartUp::create_window() {
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_VIDEO_MAC_FULLSCREEN_MENU_VISIBILITY, "1");
    // Gives a desktop run the phone's window shape and touch interface, for a value that starts
    // with "1"; unset or "0" leaves both off.
    const bool phone_window =
        !platform::is_mobile() && env("TROV_PHONE").value_or("").starts_with('1');
    app_.phone_window = phone_window;
    app_.touch_ui = platform::is_mobile() || phone_window;

    SDL_WindowFlags flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIGH_PIXEL_DENSITY;
    if (app_.windowless) {
        flags |= SDL_WINDOW_HIDDEN | SDL_WINDOW_NOT_FOCUSABLE;
    } else if (!phone_window && app_.config.is_on(config::video::fullscreen)) {
        flags |= SDL_WINDOW_FULLSCREEN;
    }
    const auto [w, h] = phone_window ? kPhoneWindowSize : kWindowSize;
    app_.window = SDL_CreateWindow(app_identity().name.c_str(), w, h, flags);
    if (!app_.window) {
        return fail("Window creation");
    }
    // Where window sizes are in points, the phone window must shrink to keep its pixels: at
    // density 2, 1170 by 540 becomes 585 by 270 points. The window has to exist before its density
    // can be asked for. SDL gives 0 when it cannot tell, and the lower bound keeps that out of the
    // division.
    if (const float density = SDL_GetWindowPixelDensity(app_.window);
        phone_window && density > 0.1f) {
        SDL_SetWindowSize(app_.window, saturate_round(w / density), saturate_round(h / density));
    }
    return true;
}

// Taken by value, because the scale, vertical sync and cache path are completed here before the
// options reach the GPU.
bool StartUp::create_renderer(VideoOptions video) {
    video.gpu.render_scale = app_.resolution.choose_at_start(app_.window, video.render_scale,
                                                             video.render_scale_from_args);
    // `&=` can turn vertical sync off for a windowless run but never turns on what the
    // configuration left off.
    video.gpu.vsync &= !app_.windowless;
    const std::string cache = platform::cache_dir(app_.data_dir);
    host_make_dir(cache);
    video.gpu.pipeline_cache = cache + "vulkan_pipelines.cache";

    if (video.use_gpu) {
        create_gpu(video.gpu);
    }
    // Covers both ways to have no GPU context: 3D was not wanted, or `create_gpu` failed and
    // logged it. In either case SDL picks a 2D renderer itself.
    if (!app_.gpu) {
        app_.renderer = SDL_CreateRenderer(app_.window, nullptr);
        if (!app_.renderer) {
            return fail("Renderer creation");
        }
        SDL_SetRenderVSync(app_.renderer, video.gpu.vsync ? 1 : 0);
    }
    // Comes after both branches, as the handles are copied: a renderer or GPU context made later
    // would not reach the settings.
    attach_window();
    app_.lay_out_canvas(false, false);
    log_message(LogLevel::info, "Renderer: %s", SDL_GetRendererName(app_.renderer));
    return true;
}

void StartUp::create_gpu(const render::GpuOptions& options) {
    app_.gpu = render::GpuContext::create(app_.window, options);
    if (!app_.gpu) {
        log_message(LogLevel::warning,
                    "3D rendering unavailable; continuing with the 2D renderer only");
        return;
    }
    // The context brings its own renderer for the window, so `create_renderer` must not make a
    // second one.
    app_.renderer = app_.gpu->renderer();
    app_.gpu->warm_pipelines();
    if (!app_.windowless && !env_is_set("TROV_DIRECT")) {
        platform::keep_composited(app_.window);
    }
}

void StartUp::attach_window() {
    const WindowHandles handles{.window = app_.window,
                                .renderer = app_.renderer,
                                .gpu = app_.gpu.get(),
                                .windowless = app_.windowless};
    app_.display.attach(handles);
    app_.frame_rate.attach(handles);
    app_.resolution.attach(handles, !app_.shot_path.empty());
    app_.pending_disc.attach(app_.window, app_.windowless);
    app_.canvas.attach(app_.window, app_.renderer, app_.phone_window, app_.touch_ui);
}

void StartUp::apply_pace() {
    // Without the limit there is nothing to apply yet. A later `set_limit_60fps` applies the
    // pacing itself, in both directions.
    if (app_.frame_rate.limit_60fps()) {
        app_.frame_rate.apply_limit();
    }
    if (app_.windowless) {
        app_.frame_rate.take_pace(args_);
    }
}

void StartUp::create_services() {
    // Needs the renderer, so the services cannot move ahead of `create_renderer`.
    app_.ui = std::make_unique<Ui>(app_.renderer);
    app_.input = std::make_unique<InputManager>();
    app_.input->load(app_.config);
    app_.touch.load(app_.config);
    create_audio();
}

void StartUp::create_audio() {
    host_make_dir(app_.data_dir + "music");
    // Both paths are given to the library before it is told to follow a folder, so they are in
    // place if it looks for its lists then.
    app_.music_library->playlist_path = app_.data_dir + "music_playlist.txt";
    app_.music_library->songs_path = app_.data_dir + "music_songs.txt";
    app_.folders.follow_music_folder(false);
    app_.audio = open_configured_audio(app_.config);
}

bool StartUp::open_first_disc() {
    if (options_.disc_path.empty()) {
        app_.open_saved_disc(app_.discs.last());
    } else {
        app_.disc_error = app_.open_disc(options_.disc_path);
    }
    // An interactive run goes on without a disc and lands on the setup screen. A scripted one
    // cannot answer that screen, so its failure is recorded below.
    if (app_.disc_error.empty() || !app_.scripted) {
        return true;
    }
    log_message(LogLevel::error, "The scripted run needs the disc, which did not open: %s",
                app_.disc_error.c_str());
    app_.frame_requests.run_failed = true;
    // With a shot path the run still goes on, marked as failed, so the shot can be reached; any
    // other scripted run ends here.
    return !app_.shot_path.empty();
}

void StartUp::push_first_screens() {
    const bool disc = app_.disc != nullptr;
    // The bottom of the stack; whatever follows is pushed over it, so leaving those screens comes
    // back here.
    app_.push(disc ? make_hub_screen() : make_setup_screen(app_));
    // A screen or browser path asked for at launch goes straight onto the hub, without the usual
    // opening in between.
    if (disc && options_.browse_path.empty() && options_.screen_id.empty()) {
        // A session outranks the developer hub. It is requested before the screens are pushed, and
        // "online" goes over the game start.
        if (options_.session.kind != LaunchSession::Kind::none) {
            request_launch_session(options_.session);
            app_.push_game_start(false);
            app_.push_screen("online");
        } else if (options_.developer_hub ||
                   equals_ignore_case(app_.config.get_or(config::app::start), "hub")) {
            app_.push(make_developer_screen());
        } else {
            app_.push_game_start(true);
        }
    }
    if (disc && !options_.browse_path.empty()) {
        app_.push_screen("browser", options_.browse_path);
    }
    for (const ScreenEntry& entry : screen_registry()) {
        // An entry that needs a disc is passed over when there is none, and an id that no entry
        // has pushes nothing; either way the screens pushed so far remain.
        if (entry.id == options_.screen_id && (disc || !entry.needs_disc)) {
            app_.push(entry.factory());
        }
    }
}

void StartUp::start_presence_and_updates() {
    // Not the same test as `app_.scripted`: here a windowless run or a shot path is enough.
    const bool scripted = app_.windowless || !app_.shot_path.empty();
    const auto asked = [scripted](const char* variable) {
        // An interactive run gives true whatever the variable holds. A run with a shot path gives
        // false while the variable is unset or "0", and true for "1".
        return !scripted || env(variable).value_or("").starts_with('1');
    };
    discord_status().startup(app_, asked("TROV_DISCORD"));
    updates().startup(app_, asked("TROV_UPDATE_CHECK"));
}

}  // namespace trov
