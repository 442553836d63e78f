/*
 * Keeps the widget list in step with the settings, the layout, the options and the screen, and
 * answers geometry questions from it. A setter stores its value and rebuilds the list when the
 * change affects the current layout. Fingers refer to widgets by index, so each rebuild either
 * releases them, matches them to the new list, drops those past its end, or leaves the order as it
 * was. The queries read the list as last built.
 */
#include "input/touch/touch_controls.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "input/touch/arrangement.h"

namespace trov {
namespace {

using Edges = TouchControls::Edges;

/// Window sizes converted to canvas units jitter, and must not rebuild the layout every frame.
bool nearly_equal(const Edges& a, const Edges& b) {
    // The largest difference of the four edges decides: 640.3 against 640 counts as equal. Callers
    // keep the old edges in that case, so slow drift still adds up to a rebuild.
    return std::max({std::abs(a.left - b.left), std::abs(a.top - b.top),
                     std::abs(a.right - b.right), std::abs(a.bottom - b.bottom)}) < 0.5f;
}

// The margin is at least 14 units: an inset of 0 gives 14, one of 30 gives 34.
float margin_for(float inset) {
    return std::max(inset + 4.0f, 14.0f);
}

// Position, label and extra bit are left out, so a finger stays on a control that has moved or
// been relabelled.
bool same_control(const TouchWidget& a, const TouchWidget& b) {
    return a.group == b.group && a.kind == b.kind && a.button == b.button && a.action == b.action;
}

bool is_toggle(const TouchWidget& widget) {
    return widget.action == TouchAction::ghost || widget.action == TouchAction::racing_line;
}

}  // namespace

void TouchControls::build_layout() {
    widgets = default_widgets(layout, config, options, area(), game_size);
    // The defaults come first because the player's changes and the mirroring are applied to them
    // in place.
    arrange_widgets(widgets, config, area());
}

void TouchControls::rebuild_keeping_fingers() {
    // The old list is needed to tell what each finger was on, and build_layout overwrites widgets.
    const std::vector<Widget> before = std::move(widgets);
    build_layout();
    for (Finger& finger : fingers) {
        if (finger.widget >= 0) {
            const auto match = std::ranges::find_if(
                widgets, [&](const Widget& w) { return same_control(w, before[finger.widget]); });
            // A control that is gone gives an index equal to the list's size, which the erase
            // below uses as its mark. Free fingers keep -1 and survive.
            finger.widget = static_cast<int>(match - widgets.begin());
        }
    }
    std::erase_if(fingers, [&](const Finger& f) { return f.widget == std::ssize(widgets); });
}

void TouchControls::configure(const TouchConfig& settings) {
    config = settings;
    // New settings can change which widgets exist, so held fingers are let go before their indexes
    // lose their meaning.
    release_all();
    build_layout();
}

void TouchControls::set_layout(TouchLayout wanted) {
    if (std::exchange(layout, wanted) != wanted) {
        release_all();
        build_layout();
    }
}

void TouchControls::set_menu_top_row(bool shown) {
    // The exchange stands first so that the option is stored even while another layout is shown;
    // the menu is then built with it later.
    if (std::exchange(options.top_row, shown) != shown && layout == TouchLayout::menu) {
        release_all();
        build_layout();
    }
}

void TouchControls::set_switches(TouchSwitches switches) {
    if (std::exchange(options.switches, switches) != switches && layout == TouchLayout::drive) {
        // Toggles can appear in the middle of a race, and a finger on the gas must not be lifted
        // by that.
        rebuild_keeping_fingers();
    }
}

void TouchControls::set_extra_button(int index, std::string label) {
    // All invalid indexes become -1 with an empty label, so index 9 equals a button already
    // removed and causes no rebuild.
    if (index < 0 || index > 7) {
        index = -1;
        label.clear();
    }
    if (index == options.extra_button && label == options.extra_label) {
        return;
    }
    options.extra_button = index;
    options.extra_label = std::move(label);
    if (layout == TouchLayout::drive) {
        rebuild_keeping_fingers();
    }
}

void TouchControls::set_photo_menu(bool open, const std::vector<std::string>& labels) {
    if (open == options.photo_menu_open && labels == options.photo_menu_labels) {
        return;
    }
    options.photo_menu_open = open;
    options.photo_menu_labels = labels;
    if (layout == TouchLayout::photo) {
        build_layout();
        // The menu rows are at the end of the list, so fingers on earlier widgets keep valid
        // indexes; just those past the new end are dropped.
        std::erase_if(fingers, [&](const Finger& f) { return f.widget >= std::ssize(widgets); });
    }
}

void TouchControls::set_screen(float left, float top, float right, float bottom) {
    // The screen is widened to contain the game area: a right edge of 600 with a game 640 wide
    // becomes 640.
    const Edges wanted{std::min(left, 0.0f), std::min(top, 0.0f), std::max(right, game_size.x),
                       std::max(bottom, game_size.y)};
    if (!nearly_equal(wanted, screen)) {
        screen = wanted;
        // Edges change where widgets are, not how many there are or their order, so finger indexes
        // stay valid.
        build_layout();
    }
}

void TouchControls::set_insets(float left, float top, float right, float bottom) {
    const Edges wanted{std::max(left, 0.0f), std::max(top, 0.0f), std::max(right, 0.0f),
                       std::max(bottom, 0.0f)};
    if (!nearly_equal(wanted, insets)) {
        insets = wanted;
        build_layout();
    }
}

void TouchControls::set_game_area(float width, float height) {
    // Empty or negative sizes are ignored, which keeps the last usable game area.
    if (width > 0.0f && height > 0.0f && game_size != Vec2{width, height}) {
        game_size = {width, height};
        set_screen(screen.left, screen.top, screen.right, screen.bottom);
    }
}

// For a left-handed player with a left inset of 30 and none on the right, the layout gets margins
// of 14 on the left and 34 on the right; mirroring then puts the 34 back on the side with the
// inset.
TouchArea TouchControls::area() const {
    // Layouts are built for the right hand and then mirrored, so the side insets change places.
    const float near_inset = config.left_handed ? insets.right : insets.left;
    const float far_inset = config.left_handed ? insets.left : insets.right;
    return {.left = screen.left,
            .right = screen.right,
            .top = screen.top,
            .bottom = screen.bottom,
            .in_left = screen.left + margin_for(near_inset),
            .in_right = screen.right - margin_for(far_inset),
            .in_top = screen.top + margin_for(insets.top),
            .in_bottom = screen.bottom - margin_for(insets.bottom),
            .center_x = (screen.left + screen.right) / 2};
}

bool TouchControls::visible() const {
    return layout != TouchLayout::none &&
           (config.mode == TouchMode::on || (config.mode == TouchMode::automatic && active));
}

std::vector<UiRect> TouchControls::control_bounds() const {
    std::vector<UiRect> bounds;
    for (const Widget& widget : widgets) {
        if (visible() && widget.solid()) {
            bounds.push_back(widget.bounds());
        }
    }
    return bounds;
}

// Each widget cuts one side, chosen by its centre. In a game of 640 by 360, a tab from 14 to 34
// lies in the top quarter and moves the top to 34, while a brake pedal starting at 492 moves the
// right edge there. Toggles in the upper half are passed over.
UiRect TouchControls::safe_area() const {
    const Vec2 half = game_size / 2;
    float left = 0.0f;
    float right = game_size.x;
    float top = 0.0f;
    for (const Widget& widget : widgets) {
        const Vec2 center = widget.center();
        if (!visible() || !widget.solid() || (is_toggle(widget) && center.y < half.y)) {
            continue;
        }
        const UiRect bounds = widget.bounds();
        if (center.y < game_size.y / 4) {
            top = std::max(top, bounds.bottom());
        } else if (center.x < half.x) {
            left = std::max(left, bounds.right());
        } else {
            right = std::min(right, bounds.x);
        }
    }
    // No side may pass the middle, so the result keeps at least half the height and never has a
    // negative width.
    left = std::min(left, half.x);
    top = std::min(top, half.y);
    return {left, top, std::max(right, half.x) - left, game_size.y - top};
}

// Moving clear of one widget can push the rectangle into another that was already checked, so
// passes repeat until one moves nothing. Each move goes upwards, which ends the loop; the result
// may lie above the screen. A rectangle 40 high over a widget whose reach starts at 200 moves to
// 150.
TouchRect TouchControls::clear_above(TouchRect rect) const {
    constexpr float kClearance = 10.0f;
    bool moved = visible();
    while (std::exchange(moved, false)) {
        for (const Widget& widget : widgets) {
            // A disc takes touches beyond its drawn rim, so that ring is kept clear too.
            const float beyond_rim = widget.circle ? (Widget::kReach - 1.0f) * widget.w : 0.0f;
            const UiRect reach = widget.bounds().grown(beyond_rim);
            if (widget.solid() && rect.overlaps(reach)) {
                rect.y = reach.y - kClearance - rect.h;
                moved = true;
            }
        }
    }
    return rect;
}

UiRect TouchControls::group_bounds(std::string_view group) const {
    // The qualifier is needed: the member hides the free function of the same name.
    return trov::group_bounds(widgets, group);
}

TouchPlacement TouchControls::placement_at(std::string_view group, float x, float y) const {
    const UiRect bounds = group_bounds(group);
    // A group with an empty box has no size to centre, so its stored placement comes back
    // unchanged.
    if (bounds.w <= 0.0f || bounds.h <= 0.0f) {
        return config.placement(group);
    }
    return anchored_at(config.placement(group), {x, y}, {bounds.w, bounds.h}, area(),
                       config.left_handed);
}

// A point on the steering area also gives an empty name, since that widget has no group.
std::string_view TouchControls::key_at(float x, float y) const {
    const int index = widget_at(x, y, true);
    return index < 0 ? std::string_view() : widgets[index].group;
}

int TouchControls::widget_at(float x, float y, bool include_hidden) const {
    // Runs backwards because later widgets are drawn on top. The index is signed so that the loop
    // can end below 0.
    for (int i = static_cast<int>(widgets.size()) - 1; i >= 0; --i) {
        if ((include_hidden || !widgets[i].hidden) && widgets[i].covers({x, y})) {
            return i;
        }
    }
    return -1;
}

}  // namespace trov
