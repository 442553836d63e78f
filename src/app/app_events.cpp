/*
 * Takes each SDL event and passes it on in a fixed order: the input manager, the app's own
 * handling, then either the update dialog or the touch controls and the top screen. It also hides
 * the mouse cursor after a spell without movement, with the event side recording the last use of
 * the mouse and idle_cursor checking it once a frame.
 */
#include <SDL3/SDL.h>

#include "app/app.h"
#include "app/ui/ui.h"
#include "app/updates/updates.h"
#include "audio/audio_engine.h"
#include "audio/library/music_library.h"
#include "core/host.h"
#include "input/input_manager.h"

namespace trov {
namespace {

constexpr std::uint64_t kCursorIdleNs = 2 * SDL_NS_PER_SECOND;

bool is_real_mouse(const SDL_Event& event) {
    switch (event.type) {
    case SDL_EVENT_MOUSE_MOTION:
        // SDL also makes mouse events out of touches and marks them with this id. They must not
        // bring the cursor back.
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

SDL_AppResult App::event(const SDL_Event& event) {
    // Returning success ends the run at once, before anything else sees the event.
    if (event.type == SDL_EVENT_QUIT) {
        return SDL_APP_SUCCESS;
    }
    input->handle_event(event);
    if (is_real_mouse(event)) {
        wake_cursor(SDL_GetTicksNS());
    }
    handle_own_event(event);

    // Input and the app's own handling get the event in window coordinates. The dialog, touch
    // controls and screens work on the canvas, so they get a converted copy.
    SDL_Event on_canvas = event;
    SDL_ConvertEventToRenderCoordinates(renderer, &on_canvas);
    if (updates().dialog_open) {
        updates().dialog_event(*this, on_canvas);
        return SDL_APP_CONTINUE;
    }
    // An event taken by the touch controls does not reach the screen, so a press on a control
    // cannot also press what lies under it.
    if (!touch.event(on_canvas, ui->touch_blockers) && top_screen()) {
        top_screen()->on_event(*this, on_canvas);
    }
    return SDL_APP_CONTINUE;
}

void App::handle_own_event(const SDL_Event& event) {
    switch (event.type) {
    case SDL_EVENT_TERMINATING:
    case SDL_EVENT_WILL_ENTER_BACKGROUND:
        remember_race_scale();
        // Only mobile platforms put the music in the background state; elsewhere this passes
        // false.
        music_library->set_background(platform::is_mobile());
        break;
    case SDL_EVENT_DID_ENTER_FOREGROUND:
        music_library->set_background(false);
        // Files may have been added or removed while the app was away, so the folder is scanned
        // again even if it is the same one.
        follow_music_folder(true);
        audio->retry();
        safe_area_.forget();
        break;
    case SDL_EVENT_AUDIO_DEVICE_ADDED:
    case SDL_EVENT_AUDIO_DEVICE_REMOVED:
    case SDL_EVENT_AUDIO_DEVICE_FORMAT_CHANGED:
        audio->device_event(event);
        break;
    case SDL_EVENT_WINDOW_PIXEL_SIZE_CHANGED:
    case SDL_EVENT_WINDOW_SAFE_AREA_CHANGED:
        safe_area_.forget();
        break;
    case SDL_EVENT_WINDOW_FOCUS_GAINED:
        if (!platform::is_mobile()) {
            input->window_focus_gained();
        }
        break;
    case SDL_EVENT_WINDOW_ENTER_FULLSCREEN:
    case SDL_EVENT_WINDOW_LEAVE_FULLSCREEN:
        note_fullscreen(event.type == SDL_EVENT_WINDOW_ENTER_FULLSCREEN);
        break;
    case SDL_EVENT_WINDOW_DISPLAY_CHANGED:
        if (limit_60fps()) {
            apply_frame_limit();
        }
        break;
    case SDL_EVENT_DROP_FILE:
        // The top screen gets the first chance at a dropped file. If it declines, or there is no
        // screen, the file counts as the answer to a file dialog.
        if (event.drop.data &&
            !(top_screen() && top_screen()->takes_dropped_file(event.drop.data))) {
            set_dialog_result(event.drop.data);
        }
        break;
    case SDL_EVENT_KEY_DOWN:
        handle_key(event.key);
        break;
    }
}

void App::handle_key(const SDL_KeyboardEvent& key) {
    // Without this, holding F11 would switch fullscreen back and forth.
    if (key.repeat) {
        return;
    }
    if (key.key == SDLK_F12) {
        screenshot_requested_ = true;
    } else if (key.key == SDLK_F11) {
        set_fullscreen(!fullscreen());
    }
}

/// Queues a window event that a windowless run would otherwise filter out.
void App::inject_event(SDL_Event event) {
    event.window.windowID = SDL_GetWindowID(window);
    // SDL runs the event filter inside SDL_PushEvent, so the flag need only be set for the length
    // of that call.
    injecting_event_ = true;
    SDL_PushEvent(&event);
    injecting_event_ = false;
}

void App::wake_cursor(std::uint64_t now) {
    last_mouse_ns_ = now;
    if (std::exchange(cursor_hidden_, false)) {
        SDL_ShowCursor();
    }
}

void App::idle_cursor(std::uint64_t now) {
    // The request lasts one frame: it is cleared as it is read, before the early return, and has
    // to be set again to keep steering.
    const bool steering = std::exchange(mouse_steering, false) && input->any_mouse_steering();
    if (platform::is_mobile() || windowless) {
        return;
    }
    if (std::exchange(mouse_grabbed_, steering) != steering) {
        SDL_SetWindowMouseGrab(window, steering);
    }
    // Steering restarts the wait every frame, and a zero time starts it for the first time.
    if (steering || last_mouse_ns_ == 0) {
        // The subtraction is unsigned, so now must not lie before the last mouse time. With the
        // mouse last used at 5 s, the cursor goes at the first frame from 7 s on.
        wake_cursor(now);
    } else if (!cursor_hidden_ && now - last_mouse_ns_ >= kCursorIdleNs) {
        SDL_HideCursor();
        cursor_hidden_ = true;
    }
}

}  // namespace trov
