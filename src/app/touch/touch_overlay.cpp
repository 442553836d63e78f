/*
 * Sends SDL events to the on-screen controls, hands their state to the first player and draws them
 * over the window or as a small picture. `event` tells real fingers from the mouse presses that
 * SDL makes out of touches: fingers work the controls, while the made-up presses are only
 * swallowed when they land on a control, so that the screen below doesn't react as well. `update`
 * sets layout and fade, steps the controls and then copies their pad to the player. `render`
 * refits the controls to the window before it draws them.
 */
#include "app/touch/touch_overlay.h"

#include <SDL3/SDL_events.h>
#include <SDL3/SDL_render.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "app/touch/shapes.h"
#include "app/touch/touch_drawing.h"
#include "app/ui/ui.h"
#include "core/process/environment.h"
#include "input/input_manager.h"

namespace trov {
namespace {

// SDL axis values reach 32767, so a stick has to pass about 61 % of its travel to count; drift and
// light touches stay below that.
constexpr int kStickUsed = 20000;

// The preview shows a phone's screen: the canvas with a margin on either side.
constexpr Vec2 kCanvas{640, 360};
// In canvas units on each side, which makes the pictured phone 780 by 360.
constexpr float kPreviewMargin = 70;

bool blocked(std::span<const UiRect> blockers, float x, float y) {
    return std::ranges::any_of(blockers, [&](const UiRect& rect) { return rect.contains(x, y); });
}

/// A phone's own buttons don't mean that the player has picked up another device.
bool is_phone_key(SDL_Scancode code) {
    return code == SDL_SCANCODE_MUTE || code == SDL_SCANCODE_VOLUMEUP ||
           code == SDL_SCANCODE_VOLUMEDOWN || code == SDL_SCANCODE_AC_BACK;
}

// Key repeats are left out because a held key says nothing new, and mouse events don't count at
// all.
bool comes_from_other_device(const SDL_Event& event) {
    switch (event.type) {
    case SDL_EVENT_KEY_DOWN:
        return !event.key.repeat && !is_phone_key(event.key.scancode);
    case SDL_EVENT_GAMEPAD_AXIS_MOTION:
        return std::abs(event.gaxis.value) > kStickUsed;
    default:
        return event.type == SDL_EVENT_JOYSTICK_BUTTON_DOWN ||
               event.type == SDL_EVENT_GAMEPAD_BUTTON_DOWN;
    }
}

// Painted back to front: the dark surround, the sky, the ground, then the road from the horizon
// down. The faint frame marks where the canvas lies between the two margins.
void draw_preview_scene(Ui& ui, UiRect picture, float scale) {
    const auto [x, y, w, h] = picture;
    const float horizon = y + 0.45f * h;
    ui.fill_round(x - 3, y - 3, w + 6, h + 6, 8, {6, 7, 10});
    ui.fill(x, y, w, horizon - y, {58, 78, 104});
    ui.fill(x, horizon, w, picture.bottom() - horizon, {52, 60, 48});
    draw_road(ui.renderer, {picture.center().x, horizon}, picture.bottom(), 0.3f * w, {61, 64, 69});
    ui.frame(x + kPreviewMargin * scale, y, kCanvas.x * scale, h, colors::kWhite.with_alpha(40));
}

/// Draws with the render scale multiplied and without the current clip.
void draw_scaled(SDL_Renderer* renderer, float factor, const std::function<void()>& draw) {
    // SDL takes the clip in units of the render scale, so the saved clip belongs with the saved
    // scale and both are put back together.
    SDL_Rect clip{};
    Vec2 scale{1, 1};
    const bool clipped = SDL_RenderClipEnabled(renderer);
    SDL_GetRenderClipRect(renderer, &clip);
    SDL_GetRenderScale(renderer, &scale.x, &scale.y);
    SDL_SetRenderClipRect(renderer, nullptr);
    SDL_SetRenderScale(renderer, scale.x * factor, scale.y * factor);
    draw();
    SDL_SetRenderScale(renderer, scale.x, scale.y);
    SDL_SetRenderClipRect(renderer, clipped ? &clip : nullptr);
}

}  // namespace

void TouchOverlay::load(const IniDocument& doc) {
    controls.configure(TouchConfig::load(doc));
    // The variable can only switch the controls on; any value that doesn't start with 1 leaves
    // `active` as it was.
    controls.active |= env("TROV_TOUCH_SHOW").value_or("").starts_with('1');
}

bool TouchOverlay::event(const SDL_Event& event, std::span<const UiRect> blockers) {
    switch (event.type) {
    case SDL_EVENT_WILL_ENTER_BACKGROUND:
    case SDL_EVENT_DID_ENTER_BACKGROUND:
    case SDL_EVENT_WINDOW_FOCUS_LOST:
        // The release of a held finger may never arrive once the application has lost the screen,
        // and a control would then stay pressed. The event still goes on to the screens.
        controls.release_all();
        mouse_captured = false;
        return false;
    case SDL_EVENT_MOUSE_MOTION:
        // Motion is swallowed only after a captured press, so a drag that began on the screen
        // itself keeps working there.
        return event.motion.which == SDL_TOUCH_MOUSEID && mouse_captured;
    case SDL_EVENT_MOUSE_BUTTON_DOWN:
    case SDL_EVENT_MOUSE_BUTTON_UP:
        return event.button.which == SDL_TOUCH_MOUSEID && mouse_event(event, blockers);
    case SDL_EVENT_FINGER_DOWN:
    case SDL_EVENT_FINGER_MOTION:
    case SDL_EVENT_FINGER_UP:
    case SDL_EVENT_FINGER_CANCELED:
        // SDL_MOUSE_TOUCHID marks touches that SDL made from a real mouse; those must not work the
        // controls.
        return event.tfinger.touchID != SDL_MOUSE_TOUCHID && finger_event(event, blockers);
    default:
        if (comes_from_other_device(event)) {
            controls.note_other_input();
        }
        return false;
    }
}

bool TouchOverlay::mouse_event(const SDL_Event& event, std::span<const UiRect> blockers) {
    if (event.type == SDL_EVENT_MOUSE_BUTTON_UP) {
        // Gives the old capture and clears it in one step, so a release is consumed exactly when
        // its press was.
        return std::exchange(mouse_captured, false);
    }
    const SDL_MouseButtonEvent& press = event.button;
    mouse_captured = !blocked(blockers, press.x, press.y) && controls.hit(press.x, press.y);
    return mouse_captured;
}

bool TouchOverlay::finger_event(const SDL_Event& event, std::span<const UiRect> blockers) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    if (event.type == SDL_EVENT_FINGER_DOWN) {
        // A finger that starts inside a blocker never reaches the controls, even when one of them
        // lies underneath.
        return !blocked(blockers, finger.x, finger.y) &&
               controls.finger_down(finger.fingerID, finger.x, finger.y, finger.pressure);
    }
    // Moves and lifts are passed on for every finger, wherever it is now, and reported as not
    // consumed, so the screens see them too.
    if (event.type == SDL_EVENT_FINGER_MOTION) {
        controls.finger_move(finger.fingerID, finger.x, finger.y, finger.pressure);
    } else {
        // Reached for a lifted and for a cancelled finger alike; both let go of the control.
        controls.finger_up(finger.fingerID);
    }
    return false;
}

void TouchOverlay::update(double dt, TouchLayout layout, bool fades, InputManager& input) {
    InputManager::Player& player = input.players[0];
    controls.set_layout(layout);
    controls.set_fade(fades);
    controls.update(dt, player.roll);
    // Copied after the step, so the player gets this frame's state and not the last one's.
    player.touch_pad = controls.pad;
}

void TouchOverlay::render(Ui& ui) {
    if (controls.layout == TouchLayout::none) {
        return;
    }
    const WindowSpace space = window_space(ui.renderer, safe_window);
    // Done even when nothing will be drawn, so that the layout already fits the window when the
    // controls appear.
    space.fit(controls);
    if (controls.visible() && controls.alpha > 0) {
        draw_in_window_space(ui.renderer, space,
                             [&](float x, float y) { draw_touch_controls(ui, controls, x, y); });
    }
}

void TouchOverlay::draw_whole_window(Ui& ui, const WholeWindowDrawing& draw) const {
    draw_in_window_space(ui.renderer, window_space(ui.renderer, safe_window), draw);
}

void TouchOverlay::draw_whole_window(Ui& ui, TouchControls& other,
                                     const WholeWindowDrawing& draw) const {
    const WindowSpace space = window_space(ui.renderer, safe_window);
    space.fit(other);
    draw_in_window_space(ui.renderer, space, draw);
}

void TouchOverlay::draw_preview(Ui& ui, UiRect rect, bool show_controls) const {
    const Vec2 phone = kCanvas + Vec2{2 * kPreviewMargin, 0};
    // The tighter direction decides: a rect of 390 by 360 gives min(1, 0.5) = 0.5, so the picture
    // is 390 by 180 and centred with 90 free above and below.
    const float scale = std::min(rect.h / phone.y, rect.w / phone.x);
    const Vec2 corner = rect.center() - phone * (scale / 2);
    draw_preview_scene(ui, {corner.x, corner.y, phone.x * scale, phone.y * scale}, scale);
    // The offsets below are divided by the scale, so an empty rect has to stop here.
    if (!show_controls || scale <= 0) {
        return;
    }
    // A separate set with the same configuration; laying it out for the pictured phone leaves the
    // live controls alone.
    TouchControls preview;
    preview.configure(controls.config);
    preview.set_layout(TouchLayout::drive);
    preview.set_screen(-kPreviewMargin, 0, kCanvas.x + kPreviewMargin, kCanvas.y);
    draw_scaled(ui.renderer, scale, [&] {
        // The render scale multiplies these offsets again, hence the division. With a scale of 0.5
        // and a corner at 20, the offset is 20 / 0.5 + 70 = 110, which lands at 55: the corner
        // plus half the margin.
        draw_touch_controls(ui, preview, corner.x / scale + kPreviewMargin, corner.y / scale);
    });
}

}  // namespace trov
