/*
 * Builds the right-handed widget list of each layout from the configured size, the screen's
 * options and the usable area. default_widgets creates a builder, runs the one method that fits
 * the layout and moves the finished list out. The order of adding matters twice: it is the drawing
 * order, and the search for the extra button's place sees just the widgets added before it.
 * Positions are worked out from the inset edges inwards, so controls stay anchored to their corner
 * at any size.
 */
#include "input/touch/default_layouts.h"

#include <algorithm>
#include <utility>

namespace trov {
namespace {

/// Gaps between controls do not grow with them.
constexpr float kGap = 10.0f;
// These gaps stay fixed while radii and widths are multiplied by the size, so spacing formulas mix
// scaled and unscaled terms.
constexpr float kHalfGap = 5.0f;
constexpr float kSteerAreaTop = 79.2f;

// For a disc, x and y are the centre and w and h both hold the radius, not the diameter. Code that
// reads w has to check circle first.
TouchWidget disc(Vec2 center, float radius) {
    return {.circle = true, .x = center.x, .y = center.y, .w = radius, .h = radius};
}

// For a box, x and y are the top left corner; y grows downwards.
TouchWidget box(float x, float y, float w, float h) {
    return {.x = x, .y = y, .w = w, .h = h};
}

// Each layout method appends to widgets, and the small position helpers derive one control from
// another, so moving the gas pedal also moves the brake, the gears, the handbrake and reverse.
class LayoutBuilder {
public:
    // The settings, options and area are kept as references, so all three have to outlive the
    // builder.
    LayoutBuilder(const TouchConfig& config, const TouchOptions& options, const TouchArea& area)
        : config(config), options(options), a(area), s(config.size) {}

    void menu() {
        add("menu.dpad", WidgetKind::dpad, box(a.in_left, a.in_bottom - 108 * s, 108 * s, 108 * s));
        // The cluster's centre lies 54 units from both edges because a disc reaches 34 + 19 = 53
        // units out from it, which keeps all four inside the margins at any size.
        const Vec2 face{a.in_right - 54 * s, a.in_bottom - 54 * s};
        button("menu.buttons", disc(face + Vec2{0, 34 * s}, 19 * s), PadButton::Cross);
        button("menu.buttons", disc(face + Vec2{34 * s, 0}, 19 * s), PadButton::Circle);
        button("menu.buttons", disc(face - Vec2{34 * s, 0}, 19 * s), PadButton::Square);
        button("menu.buttons", disc(face - Vec2{0, 34 * s}, 19 * s), PadButton::Triangle);
        if (options.top_row) {
            const float w = 40 * s;
            button("menu.l1", top_tab(a.in_left, w), PadButton::L1, "L1");
            button("menu.r1", top_tab(a.in_right - w, w), PadButton::R1, "R1");
            // Select ends 4 units left of the centre and Start begins 4 units right of it, so the
            // gap between them is 8 at any size.
            button("menu.select", top_tab(a.center_x - w - 4, w), PadButton::Select, "SEL");
            button("menu.start", top_tab(a.center_x + 4, w), PadButton::Start, "START");
        }
    }

    void photo(Vec2 game_size) {
        const Vec2 stick{a.in_left + 56 * s, a.in_bottom - 56 * s};
        add("photo.stick", WidgetKind::stick, disc(stick, 56 * s)).knob = stick;

        const float r = 24 * s;
        const Vec2 outer{a.in_right - r, a.in_bottom - r};
        // Inner and outer centres are 48 scaled units plus the gap apart, which is two radii and
        // the gap, so the four discs form a square without touching.
        const Vec2 inner{a.in_right - 72 * s - kGap, a.in_bottom - 72 * s - kGap};
        button("photo.down", disc(outer, r), PadButton::L2, "DOWN");
        button("photo.up", disc({outer.x, inner.y}, r), PadButton::R2, "UP");
        action("photo.roll", disc({inner.x, outer.y}, r), TouchAction::roll_left, "ROLL L");
        action("photo.roll", disc(inner, r), TouchAction::roll_right, "ROLL R");

        const float w = 48 * s;
        button("photo.back", top_tab(a.in_left, w), PadButton::Circle, "BACK");
        button("photo.save", top_tab(a.in_right - w, w), PadButton::Cross, "SAVE").quiet = true;
        action("photo.menu", top_tab(a.center_x - w / 2, w), TouchAction::photo_menu,
               options.photo_menu_open ? "MENU -" : "MENU +");
        // Focus sits in the middle of the game area, not of the screen, which may reach further on
        // one side.
        action("photo.focus", disc(game_size / 2, 20 * s), TouchAction::focus);
        if (options.photo_menu_open) {
            // The rows come last so that opening or closing the menu leaves the indexes of the
            // widgets before them unchanged.
            photo_menu();
        }
    }

    void drive() {
        // Steering goes first because touches are matched from the end of the list: a steering
        // area lies beneath the controls that overlap it.
        steering();
        add("drive.gas", WidgetKind::pedal, pedal(gas_left()), PadButton::Cross, "GAS");
        add("drive.brake", WidgetKind::pedal, pedal(brake_left()), PadButton::Square, "BRAKE");
        button("drive.up", disc(shift_up(), 22 * s), PadButton::R2, "UP");
        button("drive.down", disc(shift_down(), 22 * s), PadButton::L2, "DOWN");
        button("drive.handbrake", disc(handbrake(), 18 * s), PadButton::Circle, "HB");
        button("drive.reverse", disc(reverse(), 18 * s), PadButton::Triangle, "REV").no_slide =
            true;
        button("drive.pause", top_disc(0), PadButton::Start, "||");
        button("drive.camera", top_disc(1), PadButton::R1, "CAM");
        action("drive.music", top_disc(-2), TouchAction::previous_song);
        action("drive.music", top_disc(-1), TouchAction::next_song);
        if (options.extra_button >= 0) {
            // The extra button looks for a free place among the widgets added so far, so the
            // pedals, gears and top discs have to be there already.
            button("drive.extra", disc(extra_position(), 22 * s), PadButton::Cross,
                   options.extra_label)
                .extra_bit = options.extra_button;
        }
        toggles();
    }

    std::vector<TouchWidget> widgets;

private:
    // The returned reference lets a caller set further fields, but the next add may reallocate the
    // list, so it must be used at once.
    TouchWidget& add(std::string_view group, WidgetKind kind, TouchWidget shape,
                     PadButton presses = PadButton::Cross, std::string label = {}) {
        shape.group = group;
        shape.kind = kind;
        shape.button = presses;
        shape.label = std::move(label);
        return widgets.emplace_back(std::move(shape));
    }

    TouchWidget& button(std::string_view group, TouchWidget shape, PadButton presses,
                        std::string label = {}) {
        return add(group, WidgetKind::button, std::move(shape), presses, std::move(label));
    }

    TouchWidget& action(std::string_view group, TouchWidget shape, TouchAction code,
                        std::string label = {}) {
        shape.action = code;
        return add(group, WidgetKind::action, std::move(shape), PadButton::Cross, std::move(label));
    }

    TouchWidget top_tab(float x, float width) const { return box(x, a.in_top, width, 20 * s); }

    /// `place` counts from the middle of the top edge.
    TouchWidget top_disc(float place) const {
        return disc({a.center_x + place * (36 * s + kGap), a.in_top + 15 * s}, 15 * s);
    }

    // The first row starts 5 units below the tabs. At size 1 a row is 16 high and the next begins
    // 19.33 lower; it holds a 26 wide arrow, a 112 wide label and another arrow, 2.5 apart.
    // Touching the label does the same as the right arrow. Labels beyond the known actions get no
    // row.
    void photo_menu() {
        const auto& labels = options.photo_menu_labels;
        const float left = a.center_x - 26 * s - kHalfGap - 56 * s;
        const float h = 16 * s;
        for (std::size_t i = 0; i < std::min(labels.size(), kPhotoMenuActions.size()); ++i) {
            const float y = a.in_top + 20 * s + kHalfGap + static_cast<float>(i) * (h + kGap / 3);
            const PhotoMenuRow row = kPhotoMenuActions[i];
            action("photo.menu", box(left, y, 26 * s, h), row.decrease, "<");
            action("photo.menu", box(left + 26 * s + 2.5f, y, 112 * s, h), row.increase, labels[i]);
            action("photo.menu", box(left + 138 * s + kHalfGap, y, 26 * s, h), row.increase, ">");
        }
    }

    float gas_left() const { return a.in_right - 62 * s; }
    float brake_left() const { return gas_left() - kGap - 62 * s; }
    float pedal_top() const { return a.in_bottom - 132 * s; }
    TouchWidget pedal(float left) const { return box(left, pedal_top(), 62 * s, 132 * s); }
    // The disc is centred over the pedal, 31 being half its width of 62, and its lower rim ends
    // one gap above the pedal.
    Vec2 shift_up() const { return {gas_left() + 31 * s, pedal_top() - kGap - 22 * s}; }
    Vec2 shift_down() const { return {brake_left() + 31 * s, shift_up().y}; }
    Vec2 handbrake() const { return {brake_left() - kGap - 18 * s, a.in_bottom - 18 * s}; }

    // Reverse goes above shift up if its rim stays inside the top margin, else above the
    // handbrake. With margins at 14 and 346, size 1 puts the centre at 129 and the rim at 111,
    // which fits. Size 1.6 would put them at 7.8 and -21, so the centre drops to about 243.
    Vec2 reverse() const {
        const Vec2 above_gears = shift_up() - Vec2{0, 48 * s + kHalfGap};
        const bool fits = above_gears.y - 18 * s >= a.in_top;
        return fits ? above_gears : handbrake() - Vec2{0, 43.2f * s + kHalfGap};
    }

    void steering() {
        if (config.steering != TouchSteering::buttons) {
            // Drag and tilt share one area, which runs to the real screen edges instead of the
            // margins. Its empty group name means that no stored placement is looked up under a
            // control's name for it.
            add("", WidgetKind::steer_area,
                box(a.left, kSteerAreaTop, a.center_x - a.left, a.bottom - kSteerAreaTop));
            return;
        }
        const float top = a.in_bottom - 96 * s;
        button("drive.steer", box(a.in_left, top, 84 * s, 96 * s), PadButton::Left);
        button("drive.steer", box(a.in_left + 84 * s + kGap, top, 84 * s, 96 * s),
               PadButton::Right);
    }

    void toggles() {
        const TouchSwitches& switches = options.switches;
        // The 168 units leave room for both discs above the steering buttons: the second disc ends
        // 100 units above the bottom margin, and the buttons are 96 high. On a tall screen the
        // other limit keeps the toggles near the top, and the max below keeps the first disc
        // inside the margin.
        const float lowest = std::min(a.in_bottom - 168 * s - kHalfGap, a.in_top + 56);
        Vec2 at{a.in_left + 20 * s, std::max(a.in_top + 20 * s, lowest)};
        if (switches.line_button) {
            action("drive.line", disc(at, 20 * s), TouchAction::racing_line).dimmed =
                switches.line_off;
            // The position moves on just when the first toggle is shown, so a lone ghost button
            // takes the upper place.
            at.y += 48 * s + kHalfGap;
        }
        if (switches.ghost_button) {
            action("drive.ghost", disc(at, 20 * s), TouchAction::ghost).dimmed = switches.ghost_off;
        }
    }

    // The right edge needs no test, since the candidates lie no further right than the shift down
    // button. Widgets that are not solid block nothing.
    bool is_free(Vec2 at, float reach) const {
        const UiRect wanted = disc(at, reach).bounds();
        if (wanted.y < a.in_top || at.y + reach > a.in_bottom || wanted.x < a.in_left) {
            return false;
        }
        return std::ranges::none_of(widgets, [&](const TouchWidget& other) {
            return other.solid() && (other.circle ? other.covers(at, reach + 2.5f)
                                                  : other.bounds().overlaps(wanted));
        });
    }

    /// The first free spot near the brake.
    Vec2 extra_position() const {
        const float reach = TouchWidget::kReach * 22 * s;
        const float step = 52.8f * s + kHalfGap;
        const float beside = brake_left() - kHalfGap - reach;
        // Tried in order of preference: above shift down, left of it, then beside the brake pedal
        // at several heights.
        const Vec2 favourites[] = {shift_down() - Vec2{0, step},
                                   shift_down() - Vec2{step, 0},
                                   {beside, pedal_top() + reach},
                                   {beside, pedal_top() + 66 * s},
                                   {beside - step, pedal_top() + reach}};
        for (const Vec2 at : favourites) {
            if (is_free(at, reach)) {
                return at;
            }
        }
        // If those are taken, the search goes column by column towards the centre, each from the
        // bottom up, in steps of 10 units.
        for (float x = beside; x > a.center_x; x -= kGap) {
            for (float y = a.in_bottom - reach; y > a.in_top + reach; y -= kGap) {
                if (is_free({x, y}, reach)) {
                    return {x, y};
                }
            }
        }
        // With nothing free, the first favourite is used whatever it overlaps, pushed down if its
        // rim would cross the top margin.
        return {favourites[0].x, std::max(favourites[0].y, a.in_top + 22 * s)};
    }

    const TouchConfig& config;
    const TouchOptions& options;
    const TouchArea& a;
    /// The configured size, which scales every control.
    const float s;
};

}  // namespace

std::vector<TouchWidget> default_widgets(TouchLayout layout, const TouchConfig& config,
                                         const TouchOptions& options, const TouchArea& area,
                                         Vec2 game_size) {
    LayoutBuilder builder(config, options, area);
    if (layout == TouchLayout::menu) {
        builder.menu();
    } else if (layout == TouchLayout::drive) {
        builder.drive();
    } else if (layout == TouchLayout::photo) {
        builder.photo(game_size);
    }
    // A member is not moved implicitly on return, so without the move the whole list would be
    // copied. Any other layout gives an empty list.
    return std::move(builder.widgets);
}

}  // namespace trov
