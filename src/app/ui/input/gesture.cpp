/*
 * SDL's mouse and touch events are reduced to one pointer form, from which `Gesture` tells
 * presses, taps and drags. `pointer_event` yields kind `none` for whatever does not count, and
 * `feed` ignores that. From a press until its release a gesture follows that pointer alone.
 */
#include "app/ui/input/gesture.h"

#include <SDL3/SDL_events.h>

#include <cmath>
#include <utility>

namespace trov {
namespace {

using Kind = PointerEvent::Kind;

// In the units of the event's position. A move of (4, 4) is 5.7 and still a tap; (5, 4) is 6.4 and
// starts a drag.
constexpr float kDragDistance = 6;

PointerEvent from_finger(const SDL_TouchFingerEvent& finger, Kind kind) {
    if (finger.touchID == SDL_MOUSE_TOUCHID) {
        return {};
    }
    // Adding 1 keeps a finger with id 0 apart from the mouse.
    return {kind, finger.x, finger.y, finger.fingerID + 1};
}

PointerEvent from_button(const SDL_MouseButtonEvent& button, Kind kind) {
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) {
        return {};
    }
    return {kind, button.x, button.y};
}

PointerEvent from_motion(const SDL_MouseMotionEvent& motion) {
    if (motion.which == SDL_TOUCH_MOUSEID) {
        return {};
    }
    return {Kind::move, motion.x, motion.y};
}

}  // namespace

PointerEvent pointer_event(const SDL_Event& event) {
    switch (event.type) {
    case SDL_EVENT_FINGER_DOWN:
        return from_finger(event.tfinger, Kind::down);
    case SDL_EVENT_FINGER_MOTION:
        return from_finger(event.tfinger, Kind::move);
    case SDL_EVENT_FINGER_UP:
    // A cancelled finger counts as released, or the gesture would stay active and refuse new
    // presses.
    case SDL_EVENT_FINGER_CANCELED:
        return from_finger(event.tfinger, Kind::up);
    case SDL_EVENT_MOUSE_BUTTON_DOWN:
        return from_button(event.button, Kind::down);
    case SDL_EVENT_MOUSE_BUTTON_UP:
        return from_button(event.button, Kind::up);
    case SDL_EVENT_MOUSE_MOTION:
        return from_motion(event.motion);
    default:
        return {};
    }
}

bool pointer_down(const SDL_Event& event, float& x, float& y) {
    const PointerEvent press = event.type == SDL_EVENT_FINGER_DOWN
                                   ? PointerEvent{Kind::down, event.tfinger.x, event.tfinger.y}
                                   : pointer_event(event);
    // `x` and `y` are left untouched unless the result is true.
    if (press.kind != Kind::down) {
        return false;
    }
    x = press.x;
    y = press.y;
    return true;
}

Gesture::Result Gesture::feed(const SDL_Event& event) {
    const PointerEvent pointer = pointer_event(event);
    if (pointer.kind == Kind::down && !active) {
        *this = {true, false, pointer.id, pointer.x, pointer.y, pointer.x, pointer.y};
        return Result::press;
    }
    if (!active || pointer.id != id || pointer.kind == Kind::none || pointer.kind == Kind::down) {
        return Result::none;
    }
    // Updated on release too, so a tap reports where the pointer was let go.
    x = pointer.x;
    y = pointer.y;
    if (pointer.kind == Kind::up) {
        active = false;
        return std::exchange(dragging, false) ? Result::drag_end : Result::tap;
    }
    if (dragging) {
        return Result::drag_move;
    }
    // Once set, this lasts until the release: moving back to the start does not make it a tap
    // again.
    dragging = std::hypot(x - start_x, y - start_y) > kDragDistance;
    return dragging ? Result::drag_start : Result::none;
}

}  // namespace trov
