// Mouse, wheel and touch in the editor: pressing controls, dragging the view, sliders and the
// list, and pinching.

#include "race/screen/editor/editor_pointer.h"

#include <SDL3/SDL_events.h>
#include <SDL3/SDL_keyboard.h>

#include <algorithm>
#include <cmath>

#include "app/ui/input/gesture.h"
#include "race/screen/editor/camera_moves.h"

namespace trov::race_screen {
namespace {

using Control = EditorControl;

using Kind = PointerCommand::Kind;

// Values for `mouse_button_`, in which 0 means that neither of these buttons is dragging.
constexpr std::uint8_t kMiddle = 2;
constexpr std::uint8_t kRight = 3;
// A press may wander this far along either axis before it counts as a drag, so a slightly shaky
// tap is still a tap.
constexpr float kDecideDistance = 6;
// Lower bound for the distance between two fingers, which is used as a divisor; it also stops
// fingers that nearly touch from producing huge ratios.
constexpr float kSmallestPinch = 8;
// Growth for one wheel step, applied as a power: two steps up multiply the mirror's size by about
// 1.17, and one step down divides it by 1.08.
constexpr float kWheelGrowth = 1.08f;
constexpr float kWheelDolly = 0.1f;

bool zoom_keys_held() {
    return (SDL_GetModState() & (SDL_KMOD_CTRL | SDL_KMOD_ALT | SDL_KMOD_GUI)) != 0;
}

float distance_between(Vec2 a, Vec2 b) {
    return length(a - b);
}

EditorHit hit_at(const PointerTarget& target, float x, float y) {
    // Presses, releases and the wheel are all tested through here, so they agree on which controls
    // exist while the question is open or the bar and panel are hidden.
    return target.layout.hit(x, y, target.confirming, target.hidden, target.rows.size());
}

}  // namespace

PointerCommand EditorPointer::event(const SDL_Event& event, const PointerTarget& target) {
    switch (event.type) {
    case SDL_EVENT_WINDOW_FOCUS_LOST:
    case SDL_EVENT_WILL_ENTER_BACKGROUND:
    case SDL_EVENT_DID_ENTER_BACKGROUND:
        // The releases may not arrive once the window has lost the input, so what is held is
        // forgotten here, and no tap comes of it.
        drop();
        return {};
    case SDL_EVENT_MOUSE_WHEEL:
        return wheel(event, target);
    default:
        break;
    }
    // Middle and right drags are handled apart from the pointers, which carry presses and touches.
    // Both get to see the event, and a pointer's command is preferred at the end when there is
    // one.
    const PointerCommand dragged = mouse_drag(event, target);
    const PointerEvent pointer = pointer_event(event);
    // Id 0 is the mouse; the other ids are fingers.
    const bool mouse = pointer.id == 0;
    PointerCommand command;
    switch (pointer.kind) {
    case PointerEvent::Kind::down:
        command = down(pointer.id, pointer.x, pointer.y, mouse, target);
        break;
    case PointerEvent::Kind::move:
        command = move(pointer.id, pointer.x, pointer.y, target);
        break;
    case PointerEvent::Kind::up:
        command = up(pointer.id, pointer.x, pointer.y, target);
        break;
    case PointerEvent::Kind::none:
        break;
    }
    return command.kind != Kind::none ? command : dragged;
}

void EditorPointer::drop() {
    pointers_.clear();
    mouse_button_ = 0;
    end_gesture();
}

void EditorPointer::end_gesture() {
    // Clears what the gesture was doing but not `pointers_` or `mouse_button_`, so a middle or
    // right drag survives the end of a press. `drop` clears those as well.
    gesture_ = Gesture::none;
    slider_drag_ = list_scroll_ = undecided_ = pan_drag_ = false;
    pressed_control_ = Control::none;
    pressed_row_ = -1;
}

bool EditorPointer::pressed_on(EditorControl control) const {
    // Tells where the press began, not where the pointer is now, so a button still looks pressed
    // after the pointer slides off it.
    return gesture_ == Gesture::control && pressed_control_ == control && !pointers_.empty();
}

PointerCommand EditorPointer::mouse_drag(const SDL_Event& event, const PointerTarget& target) {
    if (event.type == SDL_EVENT_MOUSE_BUTTON_DOWN && event.button.which != SDL_TOUCH_MOUSEID &&
        (event.button.button == SDL_BUTTON_MIDDLE || event.button.button == SDL_BUTTON_RIGHT)) {
        // A drag starts over the bare view and belongs to the first button held; pressing the
        // other one meanwhile does not take it over.
        if (!target.confirming && mouse_button_ == 0 &&
            hit_at(target, event.button.x, event.button.y).control == Control::none) {
            mouse_button_ = event.button.button == SDL_BUTTON_MIDDLE ? kMiddle : kRight;
            mouse_x_ = event.button.x;
            mouse_y_ = event.button.y;
        }
        return {};
    }
    if (event.type == SDL_EVENT_MOUSE_BUTTON_UP) {
        const std::uint8_t released = event.button.button == SDL_BUTTON_MIDDLE  ? kMiddle
                                      : event.button.button == SDL_BUTTON_RIGHT ? kRight
                                                                                : 0;
        // Letting go of a button that is not dragging leaves the drag alone.
        if (released != 0 && released == mouse_button_) {
            mouse_button_ = 0;
        }
        return {};
    }
    if (event.type != SDL_EVENT_MOUSE_MOTION || mouse_button_ == 0 ||
        event.motion.which == SDL_TOUCH_MOUSEID) {
        return {};
    }
    // Measured from the last position seen, which is then moved on, so successive motions add up
    // to the whole drag.
    const float dx = event.motion.x - mouse_x_;
    const float dy = event.motion.y - mouse_y_;
    mouse_x_ = event.motion.x;
    mouse_y_ = event.motion.y;
    if (target.mirror_page) {
        move_mirror(target.camera, dx, dy, target.scene);
    } else if (mouse_button_ == kRight) {
        // Passes the opposite of `orbit`, so the right button turns the view in the way that a
        // plain drag currently does not.
        turn_view(target.camera, dx, dy, !target.orbit, target.scene);
    } else {
        pan_view(target.camera, dx, dy, target.scene);
    }
    return {Kind::moved};
}

PointerCommand EditorPointer::wheel(const SDL_Event& event, const PointerTarget& target) {
    if (target.confirming) {
        return {};
    }
    float w = event.wheel.y;
    // A flipped wheel reports its steps with the sign reversed; this undoes it, so positive has
    // one meaning below.
    if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
        w = -w;
    }
    race::CustomCamera& camera = target.camera;
    if (hit_at(target, event.wheel.mouse_x, event.wheel.mouse_y).control == Control::none) {
        if (target.mirror_page) {
            camera.mirror_size = std::clamp(camera.mirror_size * std::pow(kWheelGrowth, w),
                                            kMirrorSizeLow, kMirrorSizeHigh);
        } else if (zoom_keys_held()) {
            // One step changes the field of view by 2 and rounds it: 55.4 becomes 53 with a step
            // up. The result stays within 15 to 100.
            camera.fov = std::clamp(std::round(camera.fov - 2 * w), 15.0f, 100.0f);
        } else {
            dolly_view(camera, kWheelDolly * w, target.scene);
        }
        return {Kind::moved};
    }
    CameraEditorLayout& layout = target.layout;
    // Over the panel a step scrolls by one row, upwards for a positive one. Over other controls
    // the wheel does nothing.
    if (!target.hidden &&
        layout.geometry().panel.contains(event.wheel.mouse_x, event.wheel.mouse_y)) {
        layout.scroll_to(layout.scroll() - w * layout.geometry().row_height, target.rows.size());
    }
    return {};
}

PointerCommand EditorPointer::down(std::uint64_t id, float x, float y, bool mouse,
                                   const PointerTarget& target) {
    // A third pointer is not recorded, so its later moves and release find no entry and are
    // ignored as well.
    if (pointers_.size() >= 2) {
        return {};
    }
    pointers_.push_back({id, x, y});
    if (pointers_.size() == 2) {
        // A second finger turns a view drag into a pinch, but a press on a control goes on as it
        // was. The distance and centre stored here are what the first pinch movement is compared
        // with.
        if (gesture_ == Gesture::none || gesture_ == Gesture::view) {
            gesture_ = Gesture::pinch;
            const Vec2 a{pointers_[0].x, pointers_[0].y};
            const Vec2 b{pointers_[1].x, pointers_[1].y};
            pinch_distance_ = std::max(distance_between(a, b), kSmallestPinch);
            pinch_centre_ = (a + b) * 0.5f;
        }
        return {};
    }
    slider_drag_ = list_scroll_ = undecided_ = pan_drag_ = false;
    press_x_ = x;
    press_y_ = y;
    // Scrolling by drag is worked out from this offset and the press position.
    scroll_at_press_ = target.layout.scroll();
    const EditorHit hit = hit_at(target, x, y);
    if (hit.control == Control::none) {
        // While the question is open, a press beside its buttons is still tracked to its release
        // but moves nothing.
        gesture_ = target.confirming ? Gesture::ignored : Gesture::view;
        pan_drag_ = mouse && (SDL_GetModState() & SDL_KMOD_SHIFT) != 0;
        return {};
    }
    gesture_ = Gesture::control;
    pressed_control_ = hit.control;
    pressed_row_ = hit.row;
    if (hit.control != Control::panel || hit.row < 0) {
        return {};
    }
    const CameraRow& pressed = target.rows[hit.row];
    // A slide may start up to 6 units left of the track, which makes the low end easier to grab. A
    // disabled slider or a press further left remains an ordinary press.
    if (pressed.kind != CameraRow::Kind::slider || !pressed.enabled ||
        x < target.layout.geometry().value_x - 6) {
        return {};
    }
    // A mouse press moves the slider at once. A finger might be about to scroll the list, so it
    // selects the row and waits for its direction to show.
    if (mouse) {
        slider_drag_ = true;
        return {Kind::select_and_slide, Control::panel, hit.row, x};
    }
    undecided_ = true;
    return {Kind::select, Control::panel, hit.row, x};
}

PointerCommand EditorPointer::move(std::uint64_t id, float x, float y,
                                   const PointerTarget& target) {
    const auto found = std::ranges::find(pointers_, id, &Pointer::id);
    // Also ends here for a mouse moving with no button pressed, as it has no entry.
    if (found == pointers_.end()) {
        return {};
    }
    const float dx = x - found->x;
    const float dy = y - found->y;
    found->x = x;
    found->y = y;
    // When one finger of a pinch lifts, the gesture stays a pinch, so the finger left behind does
    // not start turning the view.
    if (gesture_ == Gesture::pinch && pointers_.size() == 2) {
        return pinch(target);
    }
    if (gesture_ == Gesture::view) {
        if (target.mirror_page) {
            move_mirror(target.camera, dx, dy, target.scene);
        } else if (pan_drag_) {
            pan_view(target.camera, dx, dy, target.scene);
        } else {
            turn_view(target.camera, dx, dy, target.orbit, target.scene);
        }
        return {Kind::moved};
    }
    if (gesture_ != Gesture::control) {
        return {};
    }
    return drag_control(x, y, target);
}

PointerCommand EditorPointer::pinch(const PointerTarget& target) {
    const Vec2 a{pointers_[0].x, pointers_[0].y};
    const Vec2 b{pointers_[1].x, pointers_[1].y};
    const float distance = std::max(distance_between(a, b), kSmallestPinch);
    const Vec2 centre = (a + b) * 0.5f;
    const Vec2 moved = centre - pinch_centre_;
    race::CustomCamera& camera = target.camera;
    if (target.mirror_page) {
        // Scales by the ratio of the distances: fingers going from 100 to 120 apart take a size of
        // 1 to 1.2, within the limits.
        camera.mirror_size = std::clamp(camera.mirror_size * distance / pinch_distance_,
                                        kMirrorSizeLow, kMirrorSizeHigh);
        move_mirror(camera, moved.x, moved.y, target.scene);
    } else {
        // Spreading from 100 to 125 gives 0.2 and closing from 100 to 80 gives -0.25; an unchanged
        // distance gives 0 and leaves just the pan.
        dolly_view(camera, 1 - pinch_distance_ / distance, target.scene);
        pan_view(camera, moved.x, moved.y, target.scene);
    }
    // The next movement is compared with this one, so the changes are applied in small steps and
    // not counted twice.
    pinch_distance_ = distance;
    pinch_centre_ = centre;
    return {Kind::moved};
}

PointerCommand EditorPointer::drag_control(float x, float y, const PointerTarget& target) {
    const float off_x = std::abs(x - press_x_);
    const float off_y = std::abs(y - press_y_);
    // The first movement past the limit settles it for the rest of the press: 8 across and 3 down
    // slides, 3 across and 8 down scrolls, and a tie slides.
    if (undecided_ && (off_x > kDecideDistance || off_y > kDecideDistance)) {
        undecided_ = false;
        slider_drag_ = off_x >= off_y;
        list_scroll_ = !slider_drag_;
    } else if (!undecided_ && !slider_drag_ && !list_scroll_ &&
               pressed_control_ == Control::panel && off_y > kDecideDistance) {
        // A panel press that is not on a slider scrolls after vertical movement alone; moving
        // sideways leaves it a possible tap.
        list_scroll_ = true;
    }
    if (slider_drag_ && pressed_row_ >= 0) {
        return {Kind::slide, Control::panel, pressed_row_, x};
    }
    if (list_scroll_) {
        // Counted from the press, not from the last move: with a scroll of 40 at the press,
        // dragging from y 200 to 170 gives 70, and dragging back returns to 40.
        target.layout.scroll_to(scroll_at_press_ - (y - press_y_), target.rows.size());
    }
    return {};
}

PointerCommand EditorPointer::up(std::uint64_t id, float x, float y, const PointerTarget& target) {
    const auto found = std::ranges::find(pointers_, id, &Pointer::id);
    if (found == pointers_.end()) {
        return {};
    }
    pointers_.erase(found);
    // The gesture ends with the last pointer, so lifting one of two fingers produces no command.
    if (!pointers_.empty()) {
        return {};
    }
    PointerCommand command;
    // A tap must end on the control where it began and, in the panel, on the same row. A slide or
    // a scroll is excluded, but a finger that never settled on either still taps.
    if (gesture_ == Gesture::control && !slider_drag_ && !list_scroll_) {
        const EditorHit hit = hit_at(target, x, y);
        const bool same_row = pressed_control_ != Control::panel || hit.row == pressed_row_;
        if (hit.control == pressed_control_ && same_row) {
            command = {Kind::tap, hit.control, hit.row, x};
        }
    }
    // Comes after the tap is worked out, since it clears the pressed control and row compared
    // above.
    end_gesture();
    return command;
}

}  // namespace trov::race_screen
