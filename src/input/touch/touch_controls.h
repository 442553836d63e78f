#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/touch/default_layouts.h"

namespace trov {

using TouchRect = UiRect;

/// The on-screen controls: the widgets of the current layout, the fingers on them and the pad they
/// make. Coordinates are canvas units; the screen may reach beyond the game area. Each frame: the
/// finger events, then `update`, then read the results. Main thread only.
class TouchControls {
public:
    using Widget = TouchWidget;
    using Area = TouchArea;

    struct Edges {
        float left = 0.0f;
        float top = 0.0f;
        float right = 0.0f;
        float bottom = 0.0f;
    };

    // What is shown. Setters do nothing unless something changes.
    void configure(const TouchConfig& settings);
    void set_layout(TouchLayout wanted);
    void set_menu_top_row(bool shown);
    void set_switches(TouchSwitches switches);
    /// An index outside 0..7 removes the button.
    void set_extra_button(int index, std::string label);
    void set_photo_menu(bool open, const std::vector<std::string>& labels);
    void set_screen(float left, float top, float right, float bottom);
    void set_insets(float left, float top, float right, float bottom);
    void set_game_area(float width, float height);
    /// Whether the controls fade out when they are left alone.
    void set_fade(bool fades);

    // Geometry.
    Area area() const;
    bool visible() const;
    std::vector<UiRect> control_bounds() const;
    /// The part of the game area that the controls leave free.
    UiRect safe_area() const;
    /// The rectangle moved up until it is clear of the controls.
    TouchRect clear_above(TouchRect rect) const;
    UiRect group_bounds(std::string_view group) const;
    /// The placement that centres the group on a point.
    TouchPlacement placement_at(std::string_view group, float x, float y) const;
    /// The group of the topmost widget at a point, hidden or not; empty for none.
    std::string_view key_at(float x, float y) const;
    /// The index of the topmost widget at a point, or -1.
    int widget_at(float x, float y, bool include_hidden = false) const;

    // Fingers.
    /// True when the controls take the touch.
    bool finger_down(std::uint64_t id, float x, float y, float pressure);
    void finger_move(std::uint64_t id, float x, float y, float pressure);
    void finger_up(std::uint64_t id);
    /// Whether a press there would belong to the controls.
    bool hit(float x, float y) const;
    bool opens_look(float x, float y) const;
    void release_all();
    /// Another device was used: in automatic mode the controls go away.
    void note_other_input();
    /// `roll` is the device's tilt in radians.
    void update(double dt, float roll);

    bool held(TouchAction action) const { return held_actions & touch_action_bit(action); }
    bool pressed(TouchAction action) const { return pressed_actions & touch_action_bit(action); }

    // To be read; the setters above change them.
    TouchConfig config;
    TouchLayout layout = TouchLayout::none;
    std::vector<Widget> widgets;
    PadState pad;
    std::uint32_t held_actions = 0;
    std::uint32_t pressed_actions = 0;
    /// How far the controls have faded in, 0..1.
    float alpha = 1.0f;

    /// The screen has been touched since another device was last used.
    bool active = false;
    /// The photo layout's drag and pinch so far. Whoever reads them sets them back.
    Vec2 pan;
    float zoom = 1.0f;

private:
    struct Finger {
        std::uint64_t id = 0;
        /// An index into `widgets`, or -1 for a finger that looks around, pans or pinches.
        int widget = -1;
        Vec2 at;
        float pressure = 0.0f;
        Vec2 start;
        bool look = false;
        bool free = false;
        /// An update has counted it.
        bool seen = false;
        /// Lifted before any update could.
        bool released = false;
    };

    void build_layout();
    void rebuild_keeping_fingers();
    Finger* find(std::uint64_t id);
    /// Null for a finger on no control, or on one that is no longer there.
    Widget* widget_of(const Finger& finger);
    bool faded_out() const { return fade && alpha <= 0.0f; }
    void move_free_finger(const Finger& finger, Vec2 to);
    void slide(Finger& finger);
    void update_fade(double dt);
    void clear_output();
    void press(Widget& widget, const Finger& finger);
    void steer_by_drag(Widget& widget, const Finger& finger);
    void move_stick(Widget& widget, const Finger& finger);
    void steer_by_tilt(float roll);
    void look_around(const Finger& finger);
    float pedal_value(const Widget& widget, const Finger& finger) const;

    TouchOptions options;
    Edges screen{0.0f, 0.0f, 640.0f, 360.0f};
    Edges insets;
    Vec2 game_size{640.0f, 360.0f};
    std::vector<Finger> fingers;
    bool fade = false;
    double idle_time = 0.0;
};

/// None in the dead zone at the centre.
std::optional<PadButton> dpad_direction(const TouchWidget& dpad, float x, float y);

}  // namespace trov
