/*
 * Runs the application's life around its screens: construction, event routing, saving the settings
 * and an ordered shutdown. An event passes through the input devices and the program's own
 * handling first, then goes to the update dialog if it is open, or else to the touch overlay and
 * at last the top screen. The settings live in `config`, which `save_config` brings up to date
 * from the live components before it writes; a deferred save is only a flag until a frame or the
 * shutdown acts on it.
 */
#include "app/app.h"

#include <SDL3/SDL.h>

#include "app/presence/presence.h"
#include "app/screen_list.h"
#include "app/settings/audio_settings.h"
#include "app/start/start_up.h"
#include "app/ui/ui.h"
#include "app/updates/updates.h"
#include "audio/audio_engine.h"
#include "audio/library/music_library.h"
#include "core/files/host_files.h"
#include "core/log/log.h"
#include "core/process/host.h"
#include "input/input_manager.h"
#include "menu/career/menu_lifecycle.h"
#include "render/gpu/device/gpu_context.h"

namespace trov {
namespace {

/// The keys that the program itself answers, whatever the screen.
enum class OwnKey { none, screenshot, fullscreen };

// Repeats are dropped, so holding F11 does not flip the window back and forth.
OwnKey own_key(const SDL_KeyboardEvent& key) {
    if (key.repeat) {
        return OwnKey::none;
    }
    if (key.key == SDLK_F12) {
        return OwnKey::screenshot;
    }
    return key.key == SDLK_F11 ? OwnKey::fullscreen : OwnKey::none;
}

// SDL also reports touches as mouse events, marked with their own mouse id; those must not bring
// the cursor back.
bool is_real_mouse(const SDL_Event& event) {
    switch (event.type) {
    case SDL_EVENT_MOUSE_MOTION:
        return event.motion.which != SDL_TOUCH_MOUSEID;
    case SDL_EVENT_MOUSE_BUTTON_DOWN:
    case SDL_EVENT_MOUSE_BUTTON_UP:
        return event.button.which != SDL_TOUCH_MOUSEID;
    case SDL_EVENT_MOUSE_WHEEL:
        return event.wheel.which != SDL_TOUCH_MOUSEID;
    default:
        return false;
    }
}

}  // namespace

// Members are built in the order the class declares them: `folders` needs the music library, and
// `display` the scaling that `resolution` holds. The callbacks keep `this`, so the object must
// stay where it is.
App::App()
    : music_library(std::make_unique<race::MusicLibrary>()),
      resolution(config, [this] { save_config(); }),
      display(
          config, [this] { save_config(); }, resolution.scaling()),
      frame_rate(config, [this] { save_config(); }),
      folders(config, data_dir, *music_library, [this] { save_config(); }),
      disc_language(vfs, config),
      discs(config, [this] { save_config(); }) {}

// Defined here because the header only declares some of the types that its unique pointers delete.
App::~App() = default;

bool App::init(int argc, char** argv) {
    return StartUp(*this).run(argc, argv);
}

void App::shutdown() {
    // Saved first, so that no thread that is slow to stop can cost the player the settings.
    resolution.remember_race();
    // A start that failed before `input` was made writes nothing, unless a save was already due.
    if (input || config_save_due_) {
        save_config();
    }
    music_library->cancel();
    discord_status().shutdown();
    // Screens go first, while the disc, the devices and the renderer they may use still exist.
    destroy_screens(screens);
    destroy_screens(pending_pushes);
    close_disc();

    audio.reset();
    input.reset();
    ui.reset();
    display.detach();
    // With a GPU context the renderer is the context's and goes with it; only a 2D-only run
    // destroys it here. Either way it must go before its window.
    if (!gpu && renderer) {
        SDL_DestroyRenderer(renderer);
    }
    gpu.reset();
    renderer = nullptr;
    if (window) {
        SDL_DestroyWindow(std::exchange(window, nullptr));
    }
    SDL_Quit();
}

SDL_AppResult App::event(const SDL_Event& event) {
    if (event.type == SDL_EVENT_QUIT) {
        return SDL_APP_SUCCESS;
    }
    // Needs a successful `init`, since `input` is used unchecked here and `ui` further down.
    input->handle_event(event);
    if (is_real_mouse(event)) {
        cursor.wake(SDL_GetTicksNS());
    }
    handle_own_event(event);

    // A converted copy: the handlers above see window coordinates, while the dialog, the touch
    // controls and the screens work in those of the canvas.
    SDL_Event on_canvas = event;
    SDL_ConvertEventToRenderCoordinates(renderer, &on_canvas);
    if (updates().dialog_open) {
        updates().dialog_event(*this, on_canvas);
        return SDL_APP_CONTINUE;
    }
    // The screen gets only what the touch overlay did not take.
    if (!touch.event(on_canvas, ui->touch_blockers) && top_screen()) {
        top_screen()->on_event(*this, on_canvas);
    }
    return SDL_APP_CONTINUE;
}

// Takes nothing away from the others: an F12 press still reaches the dialog or the screen
// afterwards.
void App::handle_own_event(const SDL_Event& event) {
    switch (event.type) {
    case SDL_EVENT_TERMINATING:
    case SDL_EVENT_WILL_ENTER_BACKGROUND:
        resolution.remember_race();
        // On a desktop this passes false, so the music library is put in the background only on
        // mobile.
        music_library->set_background(platform::is_mobile());
        break;
    case SDL_EVENT_DID_ENTER_FOREGROUND:
        music_library->set_background(false);
        folders.follow_music_folder(true);
        audio->retry();
        canvas.forget_safe_area();
        break;
    case SDL_EVENT_AUDIO_DEVICE_ADDED:
    case SDL_EVENT_AUDIO_DEVICE_REMOVED:
    case SDL_EVENT_AUDIO_DEVICE_FORMAT_CHANGED:
        audio->device_event(event);
        break;
    case SDL_EVENT_WINDOW_PIXEL_SIZE_CHANGED:
    case SDL_EVENT_WINDOW_SAFE_AREA_CHANGED:
        canvas.forget_safe_area();
        break;
    case SDL_EVENT_WINDOW_FOCUS_GAINED:
        if (!platform::is_mobile()) {
            input->feedback.window_focus_gained();
        }
        break;
    case SDL_EVENT_WINDOW_ENTER_FULLSCREEN:
    case SDL_EVENT_WINDOW_LEAVE_FULLSCREEN:
        display.note_fullscreen(event.type == SDL_EVENT_WINDOW_ENTER_FULLSCREEN);
        break;
    case SDL_EVENT_WINDOW_DISPLAY_CHANGED:
        if (frame_rate.limit_60fps()) {
            frame_rate.apply_limit();
        }
        break;
    case SDL_EVENT_DROP_FILE:
        // The screen in front has first refusal; a file it does not take is left as a disc image
        // for `open_pending_disc`.
        if (event.drop.data &&
            !(top_screen() && top_screen()->takes_dropped_file(event.drop.data))) {
            pending_disc.set(event.drop.data);
        }
        break;
    case SDL_EVENT_KEY_DOWN:
        if (const OwnKey key = own_key(event.key); key == OwnKey::screenshot) {
            // Only a request: the picture is not read back in the middle of event handling.
            frame_requests.screenshot = true;
        } else if (key == OwnKey::fullscreen) {
            display.set_fullscreen(!display.fullscreen());
        }
        break;
    }
}

bool App::save_screenshot(const std::string& path) {
    // Stays in force until the function returns, so it covers the read-back and is undone on the
    // failure paths too.
    std::optional<WithoutCanvas> whole_window;
    if (phone_window) {
        whole_window.emplace(renderer);
    }
    const Bytes png = read_back_png(renderer);
    if (png.empty()) {
        log_message(LogLevel::warning, "Screenshot not saved: %s: %s", path.c_str(),
                    SDL_GetError());
        return false;
    }
    if (const WriteResult written = replace_host_file(path, png); !written) {
        log_message(LogLevel::warning, "Screenshot not saved: %s: %s", path.c_str(),
                    written.reason.c_str());
        return false;
    }
    log_message(LogLevel::info, "Screenshot saved: %s", path.c_str());
    return true;
}

void App::fail_scripted_run(const std::string& reason) {
    log_message(LogLevel::error, "The scripted run could not do what it was asked: %s",
                reason.c_str());
    frame_requests.run_failed = true;
}

void App::lay_out_canvas(bool adaptive, bool follows_aspect) {
    // The keyboard as player one's device stands for fingers here; before `input` exists the
    // answer is false.
    const bool finger_input = input && input->players[0].kind == DeviceKind::Keyboard;
    const auto aspect = follows_aspect ? std::optional(display.aspect()) : std::nullopt;
    canvas.lay_out(ui.get(), touch.controls, finger_input, adaptive, aspect);
}

void App::save_config() {
    // Cleared first, so an immediate save also settles a deferred one.
    config_save_due_ = false;
    // Without `input`, its settings in `config` stay as they were.
    if (input) {
        input->save(config);
    }
    touch.controls.config.save(config);
    store_audio_settings(config, audio.get());
    config_file.save(config);
}

void App::save_due_config() {
    const Screen* front = top_screen();
    // While the screen holds writes back the flag stays set, and a later frame tries again. An
    // empty stack holds nothing back.
    if (config_save_due_ && !(front && front->holds_config_writes())) {
        save_config();
    }
}

// A refused code changes and saves nothing. Any other is saved, but the career menus are closed
// only if the language really switched.
void App::set_language(const std::string& code) {
    const DiscLanguage::Choice choice = disc_language.choose(code);
    if (choice == DiscLanguage::Choice::refused) {
        return;
    }
    save_config();
    if (choice == DiscLanguage::Choice::switched) {
        game::close_zv_mode();
    }
}

}  // namespace trov
