// The part of TouchControls that follows fingers and turns them into a pad.

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/maths/numeric.h"
#include "input/touch/touch_controls.h"

namespace trov {
namespace {

/// A touch this near a control has probably missed it, and should not swing the view.
constexpr float kNearMiss = 20.0f;
// Fingers drag this far sideways for each quarter turn of the view; look_around() stops at two
// quarters, so 192 units look straight back.
constexpr float kQuarterTurnDrag = 96.0f;
// The wait before fading starts. With the fade-out time added, controls left alone vanish about
// 3.6 seconds after the last use.
constexpr double kIdleSeconds = 3.0;
constexpr double kFadeInSeconds = 0.15;
constexpr double kFadeOutSeconds = 0.6;

// A finger on one of these kinds keeps it until lifted, so a steering or stick drag may run far
// outside the widget without losing it.
bool holds_its_finger(const TouchWidget& widget) {
    return widget.kind == WidgetKind::steer_area || widget.kind == WidgetKind::action ||
           widget.kind == WidgetKind::stick;
}

// Buttons, d-pads and pedals can be entered by sliding, unless the widget opts out.
bool takes_sliding_finger(const TouchWidget& widget) {
    return widget.kind != WidgetKind::steer_area && widget.kind != WidgetKind::action &&
           !widget.no_slide;
}

}  // namespace

// The dead zone is a square reaching 12% of w from the centre each way: with w at 100, an offset
// of (11, 11) gives nothing and (13, 5) gives Right. Equal offsets count as vertical, and y grows
// downward.
std::optional<PadButton> dpad_direction(const TouchWidget& dpad, float x, float y) {
    const Vec2 offset = Vec2{x, y} - dpad.center();
    if (std::max(std::abs(offset.x), std::abs(offset.y)) < 0.12f * dpad.w) {
        return std::nullopt;
    }
    if (std::abs(offset.x) > std::abs(offset.y)) {
        return offset.x > 0.0f ? PadButton::Right : PadButton::Left;
    }
    return offset.y > 0.0f ? PadButton::Down : PadButton::Up;
}

// Use the pointer before fingers are next added or erased, since either may leave it dangling.
TouchControls::Finger* TouchControls::find(std::uint64_t id) {
    const auto found = std::ranges::find(fingers, id, &Finger::id);
    return found == fingers.end() ? nullptr : &*found;
}

// The range check covers the -1 of look and free fingers, and an index past the end of the widget
// list.
TouchWidget* TouchControls::widget_of(const Finger& finger) {
    const bool known = finger.widget >= 0 && finger.widget < std::ssize(widgets);
    return known ? &widgets[finger.widget] : nullptr;
}

// The touch must be clear of each widget that counts by kNearMiss. The steering area counts under
// drag steering even if hidden, and under other steering not at all, so the view can be swung from
// there.
bool TouchControls::opens_look(float x, float y) const {
    const auto near = [&](const Widget& widget) {
        const bool counts = widget.kind == WidgetKind::steer_area
                                ? config.steering == TouchSteering::drag
                                : !widget.hidden;
        return counts && widget.covers({x, y}, kNearMiss);
    };
    return layout == TouchLayout::drive && config.look && std::ranges::none_of(widgets, near);
}

// Answers for a touch without recording it. While faded out any point counts, because
// finger_down() takes such a touch to wake the controls.
bool TouchControls::hit(float x, float y) const {
    return visible() && (faded_out() || widget_at(x, y) >= 0 || opens_look(x, y) ||
                         layout == TouchLayout::photo);
}

bool TouchControls::finger_down(std::uint64_t id, float x, float y, float pressure) {
    active = true;
    if (!visible()) {
        return false;
    }
    const int index = widget_at(x, y);
    // A quiet widget skips both the idle reset and the wake-up return, so its touch goes on to be
    // recorded even while the controls are faded out.
    if (index < 0 || !widgets[index].quiet) {
        idle_time = 0.0;
        if (faded_out()) {
            return true;  // the touch only wakes the controls
        }
    }
    // A released finger may still be waiting for its update when its id comes back. Dropping it
    // keeps ids unique, which find() relies on.
    std::erase_if(fingers, [&](const Finger& f) { return f.id == id; });

    // The start point stays fixed while the finger moves, as steering and looking both measure
    // from it.
    Finger finger{.id = id, .widget = index, .at = {x, y}, .pressure = pressure, .start = {x, y}};
    if (index < 0 && layout == TouchLayout::photo) {
        finger.free = true;
    } else if (opens_look(x, y)) {
        // Giving up the widget keeps press() from acting on the same finger that swings the view.
        finger.look = true;
        finger.widget = -1;
    } else if (index < 0) {
        // The finger is not stored, so later moves and the lift for this id find nothing and are
        // ignored.
        return false;
    }
    fingers.push_back(finger);
    return true;
}

void TouchControls::finger_move(std::uint64_t id, float x, float y, float pressure) {
    Finger* finger = find(id);
    if (!finger) {
        return;
    }
    // This must come before the new position is stored, because pan and zoom are worked out from
    // the old one.
    if (finger->free) {
        move_free_finger(*finger, {x, y});
    }
    finger->at = {x, y};
    finger->pressure = pressure;
    slide(*finger);
}

// One free finger pans, and a second unreleased one turns the movement into a zoom. Moving from
// 100 to 150 units apart multiplies zoom by 1.5. Each move is measured against the partner's
// current place, so moves of both fingers multiply up to the whole change.
void TouchControls::move_free_finger(const Finger& finger, Vec2 to) {
    const auto partner = std::ranges::find_if(fingers, [&](const Finger& other) {
        return other.free && !other.released && other.id != finger.id;
    });
    if (partner == fingers.end()) {
        pan += to - finger.at;
        return;
    }
    const float before = length(finger.at - partner->at);
    const float after = length(to - partner->at);
    // Nearly touching fingers would make the ratio explode or divide by zero.
    if (before > 1.0f && after > 1.0f) {
        zoom *= after / before;
    }
}

void TouchControls::slide(Finger& finger) {
    const Widget* held = widget_of(finger);
    if (!held || holds_its_finger(*held)) {
        return;
    }
    // Over a gap, or over a widget that refuses sliding fingers, the finger keeps the widget it
    // had.
    const int index = widget_at(finger.at.x, finger.at.y);
    if (index >= 0 && takes_sliding_finger(widgets[index])) {
        finger.widget = index;
    }
}

void TouchControls::finger_up(std::uint64_t id) {
    // A tap shorter than a frame stays for one update.
    std::erase_if(fingers, [&](const Finger& f) { return f.id == id && f.seen; });
    // A finger still found here has not been through an update. Marking it lets update() press its
    // widget once and then drop it.
    if (Finger* finger = find(id)) {
        finger->released = true;
    }
}

void TouchControls::release_all() {
    fingers.clear();
    pad = {};
    held_actions = pressed_actions = 0;
}

// Only the first call after a touch releases anything; repeated calls leave the state alone.
void TouchControls::note_other_input() {
    if (std::exchange(active, false)) {
        release_all();
    }
}

void TouchControls::set_fade(bool fades) {
    // Setting the same value again must not restart the idle time, or the controls would not fade.
    if (std::exchange(fade, fades) != fades) {
        idle_time = 0.0;
        alpha = 1.0f;
    }
}

void TouchControls::update(double dt, float roll) {
    if (fade) {
        update_fade(dt);
    }
    // Taken before clear_output() wipes the mask, since the new presses are found by comparing the
    // two.
    const std::uint32_t held_before = held_actions;
    clear_output();
    if (!visible()) {
        fingers.clear();
        return;
    }

    pad.connected = true;
    for (const Finger& finger : fingers) {
        if (Widget* widget = widget_of(finger)) {
            press(*widget, finger);
        }
    }
    // With several look fingers down, the first in the list steers the view.
    if (const auto looking = std::ranges::find_if(fingers, &Finger::look);
        looking != fingers.end()) {
        look_around(*looking);
    }
    if (layout == TouchLayout::drive && config.steering == TouchSteering::tilt) {
        steer_by_tilt(roll);
    }
    // An action counts as pressed just in the update where its bit appears: 0110 before and 1100
    // now leave 1000.
    pressed_actions = held_actions & ~held_before;

    // Released fingers go after the presses, so a quick tap has had its effect. The rest become
    // seen, which lets finger_up() remove them at once.
    std::erase_if(fingers, [](const Finger& f) { return f.released; });
    for (Finger& finger : fingers) {
        finger.seen = true;
    }
}

// Look and free fingers have no widget and count as use; a finger on a quiet widget does not.
void TouchControls::update_fade(double dt) {
    const bool in_use = std::ranges::any_of(fingers, [&](const Finger& f) {
        const Widget* widget = widget_of(f);
        return !widget || !widget->quiet;
    });
    idle_time = in_use ? 0.0 : idle_time + dt;
    // A step of 0.03 seconds adds 0.2 to alpha while in use, and takes 0.05 away once idle.
    const double change = idle_time < kIdleSeconds ? dt / kFadeInSeconds : -dt / kFadeOutSeconds;
    alpha = std::clamp(alpha + static_cast<float>(change), 0.0f, 1.0f);
}

void TouchControls::clear_output() {
    pad = {};
    held_actions = pressed_actions = 0;
    for (Widget& widget : widgets) {
        widget.pressed = false;
        widget.value = 0.0f;
        if (widget.kind == WidgetKind::stick) {
            widget.knob = widget.center();
        }
    }
}

void TouchControls::press(Widget& widget, const Finger& finger) {
    switch (widget.kind) {
    case WidgetKind::button:
        if (widget.extra_bit < 0) {
            pad.press(widget.button);
        } else {
            pad.extras |= 1u << widget.extra_bit;
        }
        widget.pressed = true;
        break;
    case WidgetKind::dpad:
        if (const auto direction = dpad_direction(widget, finger.at.x, finger.at.y)) {
            pad.press(*direction);
            widget.button = *direction;
            widget.pressed = true;
        }
        break;
    case WidgetKind::pedal:
        // With two fingers on one pedal the deeper value wins, which relies on clear_output()
        // having zeroed it.
        widget.value = std::max(widget.value, pedal_value(widget, finger));
        pad.press(widget.button, widget.value);
        widget.pressed = true;
        break;
    case WidgetKind::action:
        held_actions |= touch_action_bit(widget.action);
        widget.pressed = true;
        break;
    case WidgetKind::steer_area:
        steer_by_drag(widget, finger);
        break;
    case WidgetKind::stick:
        move_stick(widget, finger);
        break;
    }
}

float TouchControls::pedal_value(const Widget& widget, const Finger& finger) const {
    if (config.pedals == TouchPedals::position) {
        // Full depth comes at 80% of the height. For a pedal from y 100 to 300, a finger at 220
        // gives 80 / 160 = 0.5, which mix() places halfway between pedal_min and 1.
        const float height = (widget.y + widget.h - finger.at.y) / (0.8f * widget.h);
        return mix(config.pedal_min, 1.0f, std::clamp(height, 0.0f, 1.0f));
    }
    // Screens that sense no pressure report 0 or 1.
    const bool sensed = finger.pressure > 0.0f && finger.pressure < 1.0f;
    return config.pedals == TouchPedals::area && sensed
               ? std::max(finger.pressure, config.pedal_min)
               : 1.0f;
}

void TouchControls::steer_by_drag(Widget& widget, const Finger& finger) {
    if (config.steering != TouchSteering::drag) {
        return;
    }
    const float distance = config.steer_distance();
    // Steering is the sideways distance from where the finger landed: 75 units of a distance of
    // 150 give 0.5. The knob stops at full lock and ignores vertical movement.
    widget.value = std::clamp((finger.at.x - finger.start.x) / distance, -1.0f, 1.0f);
    widget.origin = finger.start;
    widget.knob = finger.start + Vec2{widget.value * distance, 0.0f};
    widget.pressed = true;
    pad.set_axis(PadAxis::LX, widget.value);
}

void TouchControls::move_stick(Widget& widget, const Finger& finger) {
    Vec2 deflection = (finger.at - widget.center()) / widget.w;
    // Shortening to length 1 keeps the direction: an offset of (30, 40) on a w of 25 is (1.2, 1.6)
    // and becomes (0.6, 0.8).
    if (length(deflection) > 1.0f) {
        deflection = normalize(deflection);
    }
    widget.knob = widget.center() + deflection * widget.w;
    widget.pressed = true;
    pad.set_axis(PadAxis::LX, deflection.x);
    pad.set_axis(PadAxis::LY, deflection.y);
}

void TouchControls::steer_by_tilt(float roll) {
    const float tilt = std::min(std::abs(roll) / radians(config.tilt_range), 1.0f);
    const float dead = config.tilt_deadzone;
    // Rescaling what lies beyond the dead zone makes steering start from 0 without a jump and
    // still reach 1. With a dead zone of 0.1, a tilt of 0.55 steers 0.5, with the sign of the
    // roll.
    const float steer = tilt <= dead ? 0.0f : std::copysign((tilt - dead) / (1.0f - dead), roll);
    pad.set_axis(PadAxis::LX, steer);
    for (Widget& widget : widgets) {
        if (widget.kind == WidgetKind::steer_area) {
            widget.value = steer;
        }
    }
}

// The drag becomes an angle on a fully deflected stick. No drag gives (0, -1), 48 units right give
// about (0.71, -0.71), 96 give (1, 0) and 192 give (0, 1). Vertical movement has no effect.
void TouchControls::look_around(const Finger& finger) {
    const float quarters = (finger.at.x - finger.start.x) / kQuarterTurnDrag;
    const float angle = std::clamp(quarters, -2.0f, 2.0f) * kPi / 2;
    pad.set_axis(PadAxis::RX, std::sin(angle));
    pad.set_axis(PadAxis::RY, -std::cos(angle));
}

}  // namespace trov
