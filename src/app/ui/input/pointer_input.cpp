/*
 * Sorts SDL mouse and finger events into a queue of actions and keeps the last hover position
 * beside it. Each event goes first to track_mouse for hovering, the right button and the wheel,
 * then settles whether a new press is a finger's, and last feeds the gesture tracker, whose
 * results become taps and drags.
 */
#include "app/ui/input/pointer_input.h"

#include <SDL3/SDL_events.h>

namespace trov {

using Kind = PointerInput::Action::Kind;

void PointerInput::event(const SDL_Event& event) {
    track_mouse(event);
    const bool pressed = pointer_event(event).kind == PointerEvent::Kind::down;
    const bool finger = event.type == SDL_EVENT_FINGER_DOWN;
    // Once a finger lands or the mouse leaves the window no pointer rests anywhere, so hovering()
    // answers false until the mouse moves again.
    if ((pressed && finger) || event.type == SDL_EVENT_WINDOW_MOUSE_LEAVE) {
        hover_valid = false;
    }
    // This runs before the gesture is fed, because track_gesture copies `touch` into its actions.
    // A second press during a gesture leaves it unchanged.
    if (!gesture.active && (pressed || finger)) {
        touch = finger;
    }
    track_gesture(event);
}

void PointerInput::track_mouse(const SDL_Event& event) {
    if (event.type == SDL_EVENT_MOUSE_MOTION && event.motion.which != SDL_TOUCH_MOUSEID) {
        hover_valid = true;
        hover_x = event.motion.x;
        hover_y = event.motion.y;
        // Motion with a button held still updates the hover position, but queues no hover.
        if (event.motion.state == 0 && !gesture.active) {
            add_latest({Kind::hover, hover_x, hover_y});
        }
    } else if (event.type == SDL_EVENT_MOUSE_BUTTON_DOWN &&
               event.button.button == SDL_BUTTON_RIGHT && event.button.which != SDL_TOUCH_MOUSEID) {
        actions.push_back({Kind::back, event.button.x, event.button.y});
    } else if (event.type == SDL_EVENT_MOUSE_WHEEL && event.wheel.y != 0) {
        actions.push_back({.kind = Kind::scroll,
                           .x = event.wheel.mouse_x,
                           .y = event.wheel.mouse_y,
                           .amount = wheel_steps(event)});
    }
}

void PointerInput::track_gesture(const SDL_Event& event) {
    const Gesture::Result result = gesture.feed(event);
    Action action{Kind::drag, gesture.x, gesture.y, gesture.start_x, gesture.start_y, 0, touch};
    switch (result) {
    case Gesture::Result::drag_start:
    case Gesture::Result::drag_move:
        add_latest(action);
        break;
    case Gesture::Result::drag_end:
        action.kind = Kind::drag_end;
        actions.push_back(action);
        break;
    case Gesture::Result::tap:
        actions.push_back({.kind = Kind::tap, .x = gesture.x, .y = gesture.y, .touch = touch});
        break;
    default:
        break;
    }
}

/// Of several hovers or drags in a row only the last matters.
void PointerInput::add_latest(const Action& action) {
    // Only the last entry is compared: two hovers leave one, while drag, drag_end, drag leaves all
    // three.
    if (!actions.empty() && actions.back().kind == action.kind) {
        actions.pop_back();
    }
    actions.push_back(action);
}

bool hovering(const PointerInput& input, const UiRect& rect) {
    return input.hover_valid && rect.contains(input.hover_x, input.hover_y);
}

float wheel_steps(const SDL_Event& event) {
    return event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
}

}  // namespace trov
