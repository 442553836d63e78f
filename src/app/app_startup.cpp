/*
 * Starts the application and takes it down again. `init` goes from arguments and log through SDL,
 * configuration, window, renderer and services to the disc and the first screens, and each stage
 * relies on members that earlier ones filled, such as `windowless`, `config`, `window` and
 * `renderer`. If SDL, the window or the renderer fails, `init` returns false. `shutdown` releases
 * what depends on the renderer before the renderer, then the window, and SDL last.
 */
#include <SDL3/SDL.h>

#include <cstdlib>

#include "app/app.h"
#include "app/hub/screens.h"
#include "app/launch/launch_options.h"
#include "app/presence/presence.h"
#include "app/screen_registry.h"
#include "app/ui/ui.h"
#include "app/updates/updates.h"
#include "audio/audio_engine.h"
#include "audio/library/music_library.h"
#include "core/app_identity.h"
#include "core/environment.h"
#include "core/frame_clock.h"
#include "core/host.h"
#include "core/host_files.h"
#include "core/log/crash_handlers.h"
#include "core/log/log_file.h"
#include "core/numeric.h"
#include "core/strings.h"
#include "disc/units.h"
#include "game/folders/user_data.h"
#include "game/options/career_options.h"
#include "input/input_manager.h"
#include "platform/launcher.h"
#include "platform/windowless.h"
#include "render/display/video_settings.h"
#include "render/gpu/gamma_pass.h"
#include "render/gpu/gpu_context.h"

namespace trov {
namespace {

constexpr SDL_Point kWindowSize{1280, 720};
constexpr SDL_Point kPhoneWindowSize{1170, 540};

std::string made_data_dir() {
    const std::string folder = game::user_data_dir();
    host_make_dir(folder);
    return folder;
}

/// Opens the log, and returns the command line followed by the lines of "args.txt".
Arguments begin_run(const Arguments& command_line) {
    SDL_SetAppMetadata(app_identity().name.c_str(), app_identity().version.c_str(),
                       "org.trovale.trov");
    apply_env_arguments(command_line);  // first, since it may move the user data folder
    const std::string folder = made_data_dir();
    log_file::open(folder);
    if (const auto kind = env("TROV_CRASH_TEST")) {
        platform::crash_test(kind->c_str());
    }

    const Arguments from_file = read_args_file(folder);
    Arguments args = command_line;
    // The file's lines go after the command line. The environment arguments are then applied a
    // second time, so that those in the file count as well.
    args.insert(args.end(), from_file.begin(), from_file.end());
    apply_env_arguments(args);
    return args;
}

void use_configured_save_folder(const IniDocument& config) {
    game::set_save_folder(config.get_or("saves", "folder"));
    if (!game::save_folder_chosen()) {
        return;
    }
    const std::string folder = game::save_folder();
    log_message(LogLevel::info, "Save folder: %s", folder.c_str());
    // A chosen folder that cannot be reached is only logged; start-up goes on with it.
    if (!host_is_directory(folder)) {
        log_message(LogLevel::warning, "The save folder cannot be reached: %s", folder.c_str());
    }
}

void use_game_options(const IniDocument& config) {
    set_speed_unit(parse_speed_unit(config.get_or("race", "units")));
    game::set_new_car_aids({game::parse_new_car_aid_off(config.get_or("game", "new_car_asm")),
                            game::parse_new_car_aid_off(config.get_or("game", "new_car_tcs"))});
    game::set_expert_mode(game::parse_expert_mode(config.get_or("game", "expert_mode")));
}

bool fail(const char* what) {
    log_message(LogLevel::error, "%s failed: %s", what, SDL_GetError());
    return false;
}

}  // namespace

// `music_library` exists from construction on, so `shutdown` can cancel it even after an `init`
// that stopped early.
App::App() : music_library(std::make_unique<race::MusicLibrary>()) {}
App::~App() = default;

bool App::init(int argc, char** argv) {
    // Leaves out the program name. With an `argc` of 0 the range is empty, where a plain `argv +
    // 1` would start past its end.
    const Arguments command_line(argv + std::min(argc, 1), argv + argc);
    const Arguments args = begin_run(command_line);
    const LaunchOptions options = LaunchOptions::parse(args);
    shot_path = options.shot_path;
    if (!shot_path.empty()) {
        frame_clock::set_fixed();
    }
    if (!start_sdl(args)) {
        return false;
    }
    load_config();
    // The video options are read with the command line alone, while `LaunchOptions` also sees the
    // lines of "args.txt".
    if (!create_window() || !create_renderer(VideoOptions::read(config, command_line))) {
        return false;
    }
    if (limit_60fps()) {
        apply_frame_limit();
    }
    if (windowless) {
        pacing_.take_pace(args, window);
    }
    create_services();

    if (options.disc_path.empty()) {
        open_saved_disc(config.get_or("game", "disc"));
    } else {
        disc_error = open_disc(options.disc_path);
    }
    // A scripted run without its disc is marked as failed. It ends here unless a screenshot was
    // asked for; in that case it goes on to the first screens.
    if (!disc_error.empty() && platform::scripted_run(args, std::getenv)) {
        log_message(LogLevel::error, "The scripted run needs the disc, which did not open: %s",
                    disc_error.c_str());
        run_failed_ = true;
        if (shot_path.empty()) {
            return false;
        }
    }
    push_first_screens(options);

    reset_dynamic_scale();
    log_display();
    start_presence_and_updates();
    // Taken at the very end, so the time spent on start-up lies before it.
    last_frame_ns_ = SDL_GetTicksNS();
    return true;
}

void App::start_presence_and_updates() {
    const bool scripted = windowless || !shot_path.empty();
    // A normal run always gets true. A windowless or screenshot run gets true only if the variable
    // starts with 1, so an unset one means no.
    const auto asked = [scripted](const char* variable) {
        return !scripted || env(variable).value_or("").starts_with('1');
    };
    discord_status().startup(*this, asked("TROV_DISCORD"));
    updates().startup(*this, asked("TROV_UPDATE_CHECK"));
}

bool App::start_sdl(const Arguments& args) {
    // Settled before `SDL_Init`, because the hints and the list of subsystems below depend on it.
    // A mobile platform never runs windowless.
    windowless = !platform::is_mobile() && platform::windowless_run(args, std::getenv);
    platform::set_windowless(windowless);
    SDL_InitFlags systems = SDL_INIT_AUDIO | SDL_INIT_VIDEO;
    if (windowless) {
        SDL_SetHint(SDL_HINT_MAC_BACKGROUND_APP, "1");
        platform::run_without_dock_icon();
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        // SDL's dummy driver lets audio start without a sound device.
        SDL_SetHint(SDL_HINT_AUDIO_DRIVER, "dummy");
        log_message(LogLevel::info, "Windowless run (--visible shows the window)");
    } else {
        // Only a run with a window opens controllers and sensors.
        systems |= SDL_INIT_JOYSTICK | SDL_INIT_GAMEPAD | SDL_INIT_SENSOR;
    }
    SDL_SetHint(SDL_HINT_AUDIO_CATEGORY, "AVAudioSessionCategorySoloAmbient");
    if (!SDL_Init(systems)) {
        return fail("SDL_Init");
    }
    if (windowless) {
        // Keeps the real keyboard, mouse and other devices from disturbing a windowless run.
        SDL_SetEventFilter(on_event_filter, this);
    }
    return true;
}

/// Runs on whichever thread pushes the event.
bool App::on_event_filter(void* app, SDL_Event* event) {
    // SDL drops an event when its filter returns false. Real input therefore passes only while
    // `injecting_event_` is set; other events always pass.
    return static_cast<App*>(app)->injecting_event_ || !platform::is_real_input(event->type);
}

void App::load_config() {
    // Worked out again, since the arguments from "args.txt" were applied after the log was opened
    // and may have moved the folder.
    data_dir = made_data_dir();
    host_make_dir(mods_dir());
    config_path = data_dir + "config.ini";
    // If the file cannot be loaded, the run begins with an empty configuration and thus with the
    // defaults.
    config = IniDocument::load(config_path).value_or(IniDocument{});

    // `|=` calls the function even when `changed` is already true; a short-circuiting `||` would
    // skip the later folders after the first change.
    bool changed = platform::restore_disc_access(config, data_dir);
    changed |= platform::restore_folder_access(config, "music", "folder", data_dir);
    changed |= platform::restore_folder_access(config, "saves", "folder", data_dir);
    if (changed) {
        write_config();
    }
    log_message(LogLevel::info, "User data: %s", data_dir.c_str());

    // Must follow the restoring of folder access above, which may change the configured save
    // folder.
    use_configured_save_folder(config);
    use_game_options(config);
    show_fps = config.is_on("video", "show_fps");
    gamma = render::parse_gamma(config.get_or("video", "gamma"));
}

bool App::create_window() {
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_VIDEO_MAC_FULLSCREEN_MENU_VISIBILITY, "1");
    // `TROV_PHONE` starting with 1 gives a desktop run the phone's window size and touch
    // interface. It also keeps the window out of fullscreen.
    phone_window = !platform::is_mobile() && env("TROV_PHONE").value_or("").starts_with('1');
    touch_ui = platform::is_mobile() || phone_window;

    SDL_WindowFlags flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIGH_PIXEL_DENSITY;
    if (windowless) {
        flags |= SDL_WINDOW_HIDDEN | SDL_WINDOW_NOT_FOCUSABLE;
    } else if (!phone_window && config.is_on("video", "fullscreen")) {
        flags |= SDL_WINDOW_FULLSCREEN;
    }
    const auto [w, h] = phone_window ? kPhoneWindowSize : kWindowSize;
    window = SDL_CreateWindow(app_identity().name.c_str(), w, h, flags);
    if (!window) {
        return fail("Window creation");
    }
    // The phone size is meant in pixels, but SDL creates windows in points and the density is
    // known only afterwards. At density 2 the window becomes 585x270 points, which is 1170x540
    // pixels. The lower bound keeps a failed query, which returns 0, out of the division.
    if (const float density = SDL_GetWindowPixelDensity(window); phone_window && density > 0.1f) {
        SDL_SetWindowSize(window, saturate_round(w / density), saturate_round(h / density));
    }
    return true;
}

bool App::create_renderer(VideoOptions video) {
    // The scale has to be chosen before it is copied into the GPU options, which `create_gpu` uses
    // further down.
    render_scale_.choose(video.render_scale, window_size_in_pixels(window), platform::is_mobile());
    render_scale_.set_from_args(video.render_scale_from_args);
    video.gpu.render_scale = render_scale_.chosen();
    video.gpu.vsync &= !windowless;
    const std::string cache = platform::cache_dir(data_dir);
    host_make_dir(cache);
    video.gpu.pipeline_cache = cache + "vulkan_pipelines.cache";

    if (video.use_gpu) {
        create_gpu(video.gpu);
    }
    // Reached both when the GPU was not wanted and when its creation failed, so the 2D renderer is
    // the fallback for either.
    if (!gpu) {
        renderer = SDL_CreateRenderer(window, nullptr);
        if (!renderer) {
            return fail("Renderer creation");
        }
        SDL_SetRenderVSync(renderer, video.gpu.vsync ? 1 : 0);
    }
    // `ui` does not exist yet, so this sets a plain 640x360 canvas and the touch area.
    layout_ui(false, false);
    log_message(LogLevel::info, "Renderer: %s", SDL_GetRendererName(renderer));
    return true;
}

void App::create_gpu(const render::GpuOptions& options) {
    gpu = render::GpuContext::create(window, options);
    if (!gpu) {
        log_message(LogLevel::warning,
                    "3D rendering unavailable; continuing with the 2D renderer only");
        return;
    }
    // This renderer belongs to `gpu`, which is why `shutdown` destroys `renderer` itself only when
    // there is no `gpu`.
    renderer = gpu->renderer();
    gpu->warm_pipelines();
    if (!windowless && !env_is_set("TROV_DIRECT")) {
        platform::keep_composited(window);
    }
}

void App::create_services() {
    // Needs the finished renderer, so the services come after `create_renderer`.
    ui = std::make_unique<Ui>(renderer);
    input = std::make_unique<InputManager>();
    input->load(config);
    touch.load(config);
    pointer_script_ = PointerScript(env("TROV_POINTER_SCRIPT").value_or(""));
    shot_run_ = ShotRun::from_environment();

    create_audio();
}

void App::push_first_screens(const LaunchOptions& options) {
    // The hub or setup screen goes to the bottom of the stack, so it is what remains when the
    // screens pushed above it are popped.
    push(disc ? make_hub_screen() : make_setup_screen());
    if (disc && options.browse_path.empty() && options.screen_id.empty()) {
        if (options.session.kind != LaunchSession::Kind::none) {
            request_launch_session(options.session);
            // Puts the menus, or the language question, beneath the online screen; false leaves
            // out the boot screen.
            push_game_start(false);
            push_screen("online");
        } else if (options.developer_hub ||
                   equals_ignore_case(config.get_or("app", "start"), "hub")) {
            push(make_developer_screen());
        } else {
            push_game_start(true);
        }
    }
    if (disc && !options.browse_path.empty()) {
        push_screen("browser", options.browse_path);
    }
    // A screen that needs a disc is skipped when none is open, even if it was asked for by id.
    for (const ScreenEntry& entry : screen_registry()) {
        if (entry.id == options.screen_id && (disc || !entry.needs_disc)) {
            push(entry.factory());
        }
    }
}

void App::shutdown() {
    // Cancelled before `close_disc`, as the library may hold openers that read songs from the
    // disc.
    music_library->cancel();
    discord_status().shutdown();
    remember_race_scale();
    // No `input` means that start-up ended before the services were created, perhaps before the
    // configuration was loaded, so there is nothing worth saving.
    if (input) {
        save_config();
    }
    // The screens are destroyed while the disc, audio, input and `ui` still exist, so their
    // destructors may use them.
    destroy_screens();
    destroy_pending_pushes();
    close_disc();

    audio.reset();
    input.reset();
    ui.reset();
    gamma_pass_.reset();
    // By now `ui` and `gamma_pass_` are gone. SDL frees a renderer's textures along with it, so
    // whatever holds some must go first.
    if (!gpu && renderer) {
        SDL_DestroyRenderer(renderer);
    }
    gpu.reset();
    renderer = nullptr;
    if (window) {
        // The window outlives the renderer that draws into it. The exchange leaves null behind, so
        // a second call would not destroy it twice.
        SDL_DestroyWindow(std::exchange(window, nullptr));
    }
    SDL_Quit();
}

}  // namespace trov
