/*
 * Gathers SDL mouse events into a `PointerFrame` that `take` hands over. A left press opens a
 * gesture at `press_point_`; motion beyond the tap radius makes it a drag, and letting go without
 * a drag may make it a tap. The press state outlives `take`, so one gesture can span several
 * frames.
 */
#include "menu/screens/menu_pointer.h"

#include <SDL3/SDL_events.h>

#include <utility>

#include "app/ui/input/xr_list.h"

namespace trov::menu::screens {
namespace {

/// A press that stays within this many units of where it went down is a tap.
constexpr float kTapRadius = 12;
/// One notch of the wheel scrolls this far.
constexpr float kWheelNotch = 72;

bool within_tap(SDL_FPoint a, SDL_FPoint b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    // Compares squares to spare the root: a move of (7, 9) gives 130, within 144, and is a tap;
    // (9, 9) gives 162 and is not.
    return dx * dx + dy * dy <= kTapRadius * kTapRadius;
}

}  // namespace

bool MenuPointer::counts(std::uint32_t mouse) const {
    return source_ == Source::any || mouse == kXrMouseId;
}

void MenuPointer::on_event(const SDL_Event& event) {
    switch (event.type) {
    case SDL_EVENT_MOUSE_MOTION:
        if (counts(event.motion.which)) {
            motion(event);
        }
        break;
    case SDL_EVENT_MOUSE_WHEEL:
        // With `vr_only` the wheel is ignored. The sign is flipped, so one notch with a positive
        // `y` scrolls by -72.
        if (source_ == Source::any && event.wheel.y != 0) {
            gathered_.wheel.push_back(
                {{event.wheel.mouse_x, event.wheel.mouse_y}, -kWheelNotch * event.wheel.y});
        }
        break;
    case SDL_EVENT_MOUSE_BUTTON_DOWN:
        if (counts(event.button.which) && event.button.button == SDL_BUTTON_LEFT) {
            button_down({event.button.x, event.button.y});
        }
        break;
    case SDL_EVENT_MOUSE_BUTTON_UP:
        if (!counts(event.button.which)) {
            break;
        }
        if (event.button.button == SDL_BUTTON_LEFT) {
            button_up({event.button.x, event.button.y});
        } else if (event.button.button == SDL_BUTTON_RIGHT && source_ == Source::any &&
                   event.button.which != SDL_TOUCH_MOUSEID) {
            gathered_.back = true;
        }
        break;
    default:
        break;
    }
}

void MenuPointer::motion(const SDL_Event& event) {
    const SDL_FPoint at{event.motion.x, event.motion.y};
    const bool left_held = (event.motion.state & SDL_BUTTON_LMASK) != 0;
    // Only motion with no button held hovers, and just the latest position is kept.
    if (event.motion.state == 0) {
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            gathered_.hover = at;
        }
        return;
    }
    // The VR-only source makes no drags, so a press that ends beyond the radius yields nothing
    // there.
    if (source_ == Source::vr_only || !pressed_ || !left_held) {
        return;
    }
    if (!dragging_ && within_tap(press_point_, at)) {
        return;
    }
    // The first segment starts at the press point, so the distance covered inside the tap radius
    // is not lost.
    gathered_.drags.push_back({drag_point_.value_or(press_point_), at});
    drag_point_ = at;
    // Stays set until the button goes up, so a drag that returns to its start does not end as a
    // tap.
    dragging_ = true;
}

void MenuPointer::button_down(SDL_FPoint at) {
    press_point_ = at;
    pressed_ = true;
    drag_point_.reset();
    dragging_ = false;
}

void MenuPointer::button_up(SDL_FPoint at) {
    // A release without a press seen here is ignored.
    if (!pressed_) {
        return;
    }
    if (!dragging_ && within_tap(press_point_, at)) {
        gathered_.taps.push_back(press_point_);
    }
    pressed_ = false;
    dragging_ = false;
}

PointerFrame MenuPointer::take() {
    return std::exchange(gathered_, {});
}

std::optional<SDL_FPoint> MenuPointer::pressed_at() const {
    if (!pressed_) {
        return std::nullopt;
    }
    return press_point_;
}

}  // namespace trov::menu::screens
