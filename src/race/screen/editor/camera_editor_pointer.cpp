// Mouse, wheel and touch in the editor: pressing controls, dragging the view, sliders and the
// list, and pinching.

#include <SDL3/SDL_events.h>
#include <SDL3/SDL_keyboard.h>

#include <algorithm>
#include <cmath>

#include "app/ui/input/gesture.h"
#include "race/screen/editor/camera_editor.h"
#include "race/screen/editor/camera_moves.h"

namespace trov::race_screen {
namespace {

constexpr std::uint8_t kMiddle = 2;
constexpr std::uint8_t kRight = 3;
// Up to this offset along either axis, a press on a slider by touch or on the panel can still end
// as a tap.
constexpr float kDecideDistance = 6;
// Pinch distances are raised to at least this, which keeps both divisions in pointer_move() away
// from zero when the fingers meet.
constexpr float kSmallestPinch = 8;
constexpr float kWheelGrowth = 1.08f;
constexpr float kWheelDolly = 0.1f;
constexpr float kMirrorSizeLow = 0.4f;
constexpr float kMirrorSizeHigh = 3;
constexpr std::int16_t kAxisBeyond = 16000;

bool zoom_keys_held() {
    return (SDL_GetModState() & (SDL_KMOD_CTRL | SDL_KMOD_ALT | SDL_KMOD_GUI)) != 0;
}

float distance_between(Vec2 a, Vec2 b) {
    return length(a - b);
}

}  // namespace

// Focus loss and the wheel return early. Other events pass through mouse_drag_event() and then
// pointer_event(), so one motion can feed a middle or right drag as well as a tracked pointer. Id
// 0 is taken as the mouse, which moves a slider at once where a touch first waits for a direction.
void CameraEditor::event(const SDL_Event& event, const Scene& scene) {
    note_input_kind(event);
    switch (event.type) {
    case SDL_EVENT_WINDOW_FOCUS_LOST:
    case SDL_EVENT_WILL_ENTER_BACKGROUND:
    case SDL_EVENT_DID_ENTER_BACKGROUND:
        drop_pointers();
        return;
    case SDL_EVENT_MOUSE_WHEEL:
        wheel(event, scene);
        return;
    default:
        break;
    }
    mouse_drag_event(event, scene);
    const PointerEvent pointer = pointer_event(event);
    const bool mouse = pointer.id == 0;
    switch (pointer.kind) {
    case PointerEvent::Kind::down:
        pointer_down(pointer.id, pointer.x, pointer.y, mouse);
        break;
    case PointerEvent::Kind::move:
        pointer_move(pointer.id, pointer.x, pointer.y, scene);
        break;
    case PointerEvent::Kind::up:
        pointer_up(pointer.id, pointer.x, pointer.y);
        break;
    case PointerEvent::Kind::none:
        break;
    }
}

void CameraEditor::note_input_kind(const SDL_Event& event) {
    switch (event.type) {
    case SDL_EVENT_MOUSE_BUTTON_DOWN:
        // SDL makes mouse events out of touches and touch events out of the mouse, marked by
        // special ids. Testing for them here and below keeps a finger from being noted as a mouse
        // and the reverse.
        if (event.button.which != SDL_TOUCH_MOUSEID) {
            input_kind = kMouse;
        }
        break;
    case SDL_EVENT_KEY_DOWN:
    case SDL_EVENT_MOUSE_WHEEL:
        input_kind = kMouse;
        break;
    case SDL_EVENT_GAMEPAD_BUTTON_DOWN:
    case SDL_EVENT_JOYSTICK_BUTTON_DOWN:
        input_kind = kPad;
        break;
    case SDL_EVENT_GAMEPAD_AXIS_MOTION:
        // SDL axes run from -32768 to 32767, so a stick has to pass about half its travel before
        // it changes input_kind; small drift does not.
        if (std::abs(static_cast<int>(event.gaxis.value)) > kAxisBeyond) {
            input_kind = kPad;
        }
        break;
    case SDL_EVENT_FINGER_DOWN:
        if (event.tfinger.touchID != SDL_MOUSE_TOUCHID) {
            input_kind = kTouch;
        }
        break;
    default:
        return;
    }
    input_known = true;
}

// Ends a press without a tap. The matching release may not arrive once focus is lost, and a
// pointer left in the list would count towards the limit of two in pointer_down(). Changes already
// dragged into the camera stay.
void CameraEditor::drop_pointers() {
    pointers_.clear();
    gesture_ = Gesture::none;
    mouse_button_ = 0;
    slider_drag_ = list_scroll_ = undecided_ = pan_drag_ = false;
    pressed_control_ = kNone;
    pressed_row_ = -1;
}

void CameraEditor::mouse_drag_event(const SDL_Event& event, const Scene& scene) {
    if (event.type == SDL_EVENT_MOUSE_BUTTON_DOWN && event.button.which != SDL_TOUCH_MOUSEID &&
        (event.button.button == SDL_BUTTON_MIDDLE || event.button.button == SDL_BUTTON_RIGHT)) {
        std::int32_t row = -1;
        // The first button keeps the drag: pressing right during a middle drag is ignored, and so
        // is its release below, because it differs from mouse_button_.
        if (!confirming && mouse_button_ == 0 &&
            hit(event.button.x, event.button.y, row) == kNone) {
            mouse_button_ = event.button.button == SDL_BUTTON_MIDDLE ? kMiddle : kRight;
            mouse_x_ = event.button.x;
            mouse_y_ = event.button.y;
        }
        return;
    }
    if (event.type == SDL_EVENT_MOUSE_BUTTON_UP) {
        const std::uint8_t released = event.button.button == SDL_BUTTON_MIDDLE  ? kMiddle
                                      : event.button.button == SDL_BUTTON_RIGHT ? kRight
                                                                                : 0;
        if (released != 0 && released == mouse_button_) {
            mouse_button_ = 0;
        }
        return;
    }
    if (event.type != SDL_EVENT_MOUSE_MOTION || mouse_button_ == 0 ||
        event.motion.which == SDL_TOUCH_MOUSEID) {
        return;
    }
    const float dx = event.motion.x - mouse_x_;
    const float dy = event.motion.y - mouse_y_;
    mouse_x_ = event.motion.x;
    mouse_y_ = event.motion.y;
    if (mirror_page) {
        move_mirror(camera, dx, dy, scene);
    } else if (mouse_button_ == kRight) {
        // Turns in the manner that a plain drag does not: with orbit on, a right drag looks around
        // in place.
        turn_view(camera, dx, dy, !orbit, scene);
    } else {
        pan_view(camera, dx, dy, scene);
    }
    build_rows();
}

void CameraEditor::wheel(const SDL_Event& event, const Scene& scene) {
    if (confirming) {
        return;
    }
    float w = event.wheel.y;
    if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
        w = -w;
    }
    std::int32_t row = -1;
    const std::int32_t control = hit(event.wheel.mouse_x, event.wheel.mouse_y, row);
    if (control == kNone) {
        if (mirror_page) {
            // Multiplying makes steps reversible: from 1, one step up gives 1.08 and one step down
            // returns to 1, as long as no limit is met.
            camera.mirror_size = std::clamp(camera.mirror_size * std::pow(kWheelGrowth, w),
                                            kMirrorSizeLow, kMirrorSizeHigh);
        } else if (zoom_keys_held()) {
            // Kept on whole degrees within the slider's limits: 60 becomes 58 at w = 1, and at w =
            // 0.3 it is 59.4, rounded to 59.
            camera.fov = std::clamp(std::round(camera.fov - 2 * w), 15.0f, 100.0f);
        } else {
            dolly_view(camera, kWheelDolly * w, scene);
        }
        build_rows();
        return;
    }
    if (!hidden && layout_.panel.contains(event.wheel.mouse_x, event.wheel.mouse_y)) {
        scroll -= w * layout_.row_height;
        auto_scroll = false;
        layout_panel();
    }
}

// The first pointer picks the gesture from what hit() finds. A second turns a view drag into a
// pinch but leaves a pressed control alone. A third is not recorded, so pointer_move() and
// pointer_up() find no match for it and return.
void CameraEditor::pointer_down(std::uint64_t id, float x, float y, bool mouse) {
    if (pointers_.size() >= 2) {
        return;
    }
    pointers_.push_back({id, x, y});
    if (pointers_.size() == 2) {
        if (gesture_ == Gesture::none || gesture_ == Gesture::view) {
            gesture_ = Gesture::pinch;
            const Vec2 a{pointers_[0].x, pointers_[0].y};
            const Vec2 b{pointers_[1].x, pointers_[1].y};
            pinch_distance_ = std::max(distance_between(a, b), kSmallestPinch);
            pinch_centre_ = (a + b) * 0.5f;
        }
        return;
    }
    slider_drag_ = list_scroll_ = undecided_ = pan_drag_ = false;
    press_x_ = x;
    press_y_ = y;
    scroll_at_press_ = scroll;
    std::int32_t row = -1;
    const std::int32_t control = hit(x, y, row);
    if (control == kNone) {
        gesture_ = confirming ? Gesture::ignored : Gesture::view;
        pan_drag_ = mouse && (SDL_GetModState() & SDL_KMOD_SHIFT) != 0;
        return;
    }
    gesture_ = Gesture::control;
    pressed_control_ = control;
    pressed_row_ = row;
    if (control != kPanel || row < 0) {
        return;
    }
    const Row& pressed = rows[static_cast<std::size_t>(row)];
    // A press up to 6 units left of the track still counts: its fraction is negative and the row's
    // set() clamps it to 0. A touch here may be the start of a scroll, so pointer_move() decides
    // later.
    if (pressed.kind == Row::Kind::slider && pressed.enabled && x >= layout_.value_x - 6) {
        selected = row;
        bar_focus = -1;
        if (mouse) {
            slider_drag_ = true;
            set_slider_at(row, x);
        } else {
            undecided_ = true;
        }
    }
}

// The setter has to run before build_rows(), which clears rows and leaves this reference dangling.
// Slider setters change neither mount nor page, so the rebuilt list keeps its order and
// pressed_row_ stays right for the next move.
void CameraEditor::set_slider_at(std::int32_t row, float x) {
    const Row& slider = rows[static_cast<std::size_t>(row)];
    if (slider.set) {
        slider.set((x - layout_.value_x) / layout_.track_width);
    }
    build_rows();
}

void CameraEditor::pointer_move(std::uint64_t id, float x, float y, const Scene& scene) {
    const auto found = std::ranges::find(pointers_, id, &Pointer::id);
    if (found == pointers_.end()) {
        return;
    }
    const float dx = x - found->x;
    const float dy = y - found->y;
    found->x = x;
    found->y = y;
    if (gesture_ == Gesture::pinch && pointers_.size() == 2) {
        const Vec2 a{pointers_[0].x, pointers_[0].y};
        const Vec2 b{pointers_[1].x, pointers_[1].y};
        const float distance = std::max(distance_between(a, b), kSmallestPinch);
        const Vec2 centre = (a + b) * 0.5f;
        const Vec2 moved = centre - pinch_centre_;
        if (mirror_page) {
            camera.mirror_size = std::clamp(camera.mirror_size * distance / pinch_distance_,
                                            kMirrorSizeLow, kMirrorSizeHigh);
            move_mirror(camera, moved.x, moved.y, scene);
        } else {
            // Fingers going from 100 to 125 apart give 1 - 100 / 125 = 0.2, a fifth of the
            // distance to the car; the same pinch makes the mirror 1.25 times as large.
            dolly_view(camera, 1 - pinch_distance_ / distance, scene);
            pan_view(camera, moved.x, moved.y, scene);
        }
        pinch_distance_ = distance;
        pinch_centre_ = centre;
        build_rows();
        return;
    }
    if (gesture_ == Gesture::view) {
        if (mirror_page) {
            move_mirror(camera, dx, dy, scene);
        } else if (pan_drag_) {
            pan_view(camera, dx, dy, scene);
        } else {
            turn_view(camera, dx, dy, orbit, scene);
        }
        build_rows();
        return;
    }
    // When one finger of a pinch lifts, gesture_ stays pinch with a single pointer, so moves of
    // the remaining finger end here and do not turn the view.
    if (gesture_ != Gesture::control) {
        return;
    }
    const float off_x = std::abs(x - press_x_);
    const float off_y = std::abs(y - press_y_);
    // The larger offset wins and a tie goes to the slider: 7 across and 3 down sets the value, 3
    // across and 7 down scrolls. The choice holds until release.
    if (undecided_ && (off_x > kDecideDistance || off_y > kDecideDistance)) {
        undecided_ = false;
        slider_drag_ = off_x >= off_y;
        list_scroll_ = !slider_drag_;
    } else if (!undecided_ && !slider_drag_ && !list_scroll_ && pressed_control_ == kPanel &&
               off_y > kDecideDistance) {
        list_scroll_ = true;
    }
    if (slider_drag_ && pressed_row_ >= 0) {
        set_slider_at(pressed_row_, x);
    } else if (list_scroll_) {
        // Counted from the press, not the last move: pressed at scroll 50 and dragged 30 down,
        // this gives 20.
        scroll = scroll_at_press_ - (y - press_y_);
        auto_scroll = false;
        layout_panel();
    }
}

void CameraEditor::pointer_up(std::uint64_t id, float x, float y) {
    const auto found = std::ranges::find(pointers_, id, &Pointer::id);
    if (found == pointers_.end()) {
        return;
    }
    pointers_.erase(found);
    if (!pointers_.empty()) {
        return;
    }
    // Reached when the last pointer has lifted. Sliding off a control before letting go cancels
    // it, and in the panel the release must also be on the pressed row.
    if (gesture_ == Gesture::control && !slider_drag_ && !list_scroll_) {
        std::int32_t row = -1;
        const std::int32_t control = hit(x, y, row);
        const bool same_row = pressed_control_ != kPanel || row == pressed_row_;
        if (control == pressed_control_ && same_row) {
            tap(control, row, x);
        }
    }
    gesture_ = Gesture::none;
    slider_drag_ = list_scroll_ = undecided_ = pan_drag_ = false;
    pressed_control_ = kNone;
    pressed_row_ = -1;
}

}  // namespace trov::race_screen
