/*
 * Runs the update dialog's opening, input and closing. Pad input arrives through dialog_update and
 * pointer input through dialog_event; both move the same focus and end in activate. Pointer hits
 * are tested against the rectangles that the last dialog_render left behind. Closing has two
 * stages: the panel goes at once, but wait_release keeps the dialog active until dialog_update,
 * which must therefore keep being called, sees the watched buttons released.
 */
#include <SDL3/SDL_events.h>

#include "app/app.h"
#include "app/updates/updates.h"
#include "core/config/online_keys.h"
#include "core/log/log.h"

namespace trov {
namespace {

// Every one of these must be up before other input counts again, including Square, which does
// nothing in the dialog.
constexpr std::uint16_t kWatchedWhileClosing =
    pad_bit(PadButton::Square) | pad_bit(PadButton::Cross) | pad_bit(PadButton::Circle) |
    pad_bit(PadButton::Triangle) | pad_bit(PadButton::Start);

// The values are shared: they index the rectangles in button_at, are stored in focus and pressed,
// and are compared as plain numbers by dialog_render.
enum Button : int { kDownload = 0, kLater = 1, kNotes = 2 };

bool confirmed(const MenuInput& input) {
    return input.was_pressed(PadButton::Cross) || input.was_pressed(PadButton::Start);
}

bool cancelled(const MenuInput& input) {
    return input.was_pressed(PadButton::Circle) || input.was_pressed(PadButton::Triangle);
}

/// The buttons held now count for nobody until they are let go.
void leave_input(App& app) {
    app.menu_input.swallow_press();
}

}  // namespace

bool Updates::download_button() const {
    return !launcher && !links().download.empty();
}

bool Updates::notes_button() const {
    if (launcher) {
        return false;
    }
    const net::UpdateLinks pages = links();
    // When both links lead to the same page, the download button is enough.
    return !pages.notes.empty() && pages.notes != pages.download;
}

void Updates::open_dialog() {
    open_for(prompt());
}

void Updates::open_dialog(net::UpdatePrompt kind) {
    if (kind == net::UpdatePrompt::offered && launcher) {
        return;
    }
    open_for(kind);
}

void Updates::open_for(net::UpdatePrompt kind) {
    if (kind == net::UpdatePrompt::none) {
        return;
    }
    // If the dialog is already open, a second call may change its kind but leaves the player's
    // focus alone.
    if (!dialog_open) {
        focus = download_button() ? kDownload : kLater;
    }
    dialog_open = true;
    prompt_kind = kind;
    pressed = -1;
    // Forgets a press begun before the dialog opened, so that its release cannot tap a button.
    gesture.active = false;
    gesture.dragging = false;
    // Lets update_due tell whether a later answer names something newer than the player has
    // already seen in this run.
    shown = net::prompt_version(latest, min_online);
    due = false;
}

void Updates::frame(App&, bool allowed) {
    // A due dialog is not lost here: the flag stays set and is looked at again next frame.
    if (!allowed || !due || dialog_open || wait_release) {
        return;
    }
    const net::UpdatePrompt kind = prompt();
    log_message(LogLevel::info, "Update dialog: %s",
                kind == net::UpdatePrompt::required ? "update required" : "update available");
    open_for(kind);
}

void Updates::close_dialog(App& app, bool dismiss) {
    if (dismiss) {
        // Remembered across runs, so that startup can hold back the prompt for a version already
        // put off.
        dismissed = net::prompt_version(latest, min_online);
        app.config.set(config::online::update_dismissed,
                       dismissed.is_zero() ? std::string() : dismissed.number());
        app.save_config();
    }
    dialog_open = false;
    wait_release = true;
    pressed = -1;
    leave_input(app);
}

// Unlike Later, this records no dismissal: following the link does not mean the update was
// installed.
void Updates::close_after_download(App& app) {
    open_download();
    dialog_open = false;
    wait_release = true;
    pressed = -1;
    leave_input(app);
}

void Updates::activate(App& app, int button) {
    switch (button) {
    case kDownload:
        close_after_download(app);
        break;
    case kLater:
        close_dialog(app, true);
        break;
    case kNotes:
        open_notes();
        break;
    default:
        break;
    }
}

void Updates::dialog_update(App& app) {
    const MenuInput& input = app.menu_input;
    if (!dialog_open) {
        // Reached on the frames after closing; the button that closed the dialog is usually still
        // held on the first of them.
        if ((input.held & kWatchedWhileClosing) == 0) {
            wait_release = false;
        }
        return;
    }
    // The leftmost button. Without a download button both directions lead to Later.
    const int first = download_button() ? kDownload : kLater;
    if (focus == kDownload || focus == kLater) {
        if (input.horizontal() > 0) {
            focus = kLater;
        } else if (input.horizontal() < 0) {
            focus = first;
        }
    }
    // The notes link lies below the button row, so down reaches it from either button and up
    // returns to the first one.
    if (input.vertical() > 0 && notes_button()) {
        focus = kNotes;
    } else if (input.vertical() < 0 && focus == kNotes) {
        focus = first;
    }
    // Checked after the moves, so a direction and a confirm in the same frame act on the new
    // focus. Confirm wins over cancel.
    if (confirmed(input)) {
        activate(app, focus);
    } else if (cancelled(input)) {
        close_dialog(app, true);
    }
}

int Updates::button_at(float x, float y) const {
    const UiRect* rects[] = {&download_rect, &later_rect, &notes_rect};
    for (int i = 0; i < 3; ++i) {
        const UiRect& rect = *rects[i];
        // A button that was not drawn has width 0 and is skipped. The right and bottom edges are
        // outside: x 10 with width 20 covers 10 up to but not including 30.
        if (rect.w > 0 && x >= rect.x && x < rect.x + rect.w && y >= rect.y &&
            y < rect.y + rect.h) {
            return i;
        }
    }
    return -1;
}

bool Updates::dialog_clickable(float x, float y) const {
    return button_at(x, y) >= 0;
}

void Updates::dialog_event(App& app, const SDL_Event& event) {
    if (!dialog_open) {
        return;
    }
    follow_pointer(app, gesture.feed(event));
    if (event.type == SDL_EVENT_MOUSE_MOTION) {
        if (const int hovered = button_at(event.motion.x, event.motion.y); hovered >= 0) {
            focus = hovered;
        }
    }
}

void Updates::follow_pointer(App& app, Gesture::Result result) {
    using Result = Gesture::Result;
    switch (result) {
    case Result::press:
        pressed = button_at(gesture.x, gesture.y);
        break;
    case Result::drag_start:
    case Result::drag_end:
        // A drag gives up the press, even if the pointer comes back to the same button.
        pressed = -1;
        break;
    case Result::tap: {
        // Cleared before activate runs; the tap counts if it ends on the button where it began.
        const int began = std::exchange(pressed, -1);
        if (began >= 0 && button_at(gesture.x, gesture.y) == began) {
            focus = began;
            activate(app, began);
        }
        break;
    }
    default:
        break;
    }
}

}  // namespace trov
