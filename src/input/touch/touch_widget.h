#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/maths/ui_rect.h"
#include "input/touch/touch_layout.h"
#include "pad/pad_state.h"

namespace trov {

enum class WidgetKind : std::uint8_t { button, dpad, pedal, steer_area, action, stick };

/// One on-screen control, in canvas units.
struct TouchWidget {
    /// A round control answers a little beyond its rim.
    static constexpr float kReach = 1.2f;

    WidgetKind kind = WidgetKind::button;
    /// Round: (x, y) is the centre and w, h the radius. Otherwise the top left corner and the size.
    bool circle = false;
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    /// The constant name under which it is placed and hidden; empty for none.
    std::string_view group{};
    bool hidden = false;
    /// A sliding finger never enters it.
    bool no_slide = false;
    /// Works while the controls are faded out, and does not wake them.
    bool quiet = false;
    /// For a d-pad, the direction last pressed.
    PadButton button = PadButton::Cross;
    /// When not negative, the bit of `PadState::extras` that it sets in place of a button.
    int extra_bit = -1;
    TouchAction action = TouchAction::none;
    std::string label{};
    bool dimmed = false;

    // The state of the last update.
    bool pressed = false;
    /// A pedal's depth or the steering.
    float value = 0.0f;
    /// Where the steering finger came down.
    Vec2 origin{};
    Vec2 knob{};

    UiRect bounds() const {
        return circle ? UiRect{x - w, y - h, 2 * w, 2 * h} : UiRect{x, y, w, h};
    }
    Vec2 center() const { return circle ? Vec2{x, y} : bounds().center(); }

    bool covers(Vec2 point, float margin = 0.0f) const {
        return circle ? length(point - center()) <= kReach * w + margin
                      : bounds().grown(margin).contains(point.x, point.y);
    }

    /// Shown, and more than an empty region to drag in.
    bool solid() const { return !hidden && kind != WidgetKind::steer_area; }
};

/// The box around a group's widgets, hidden ones included; all zero when there are none.
UiRect group_bounds(std::span<const TouchWidget> widgets, std::string_view group);

/// The edges that controls are laid out against.
struct TouchArea {
    /// The whole window.
    float left;
    float right;
    float top;
    float bottom;
    /// Clear of notches and rounded corners.
    float in_left;
    float in_right;
    float in_top;
    float in_bottom;
    float center_x;
};

}  // namespace trov
