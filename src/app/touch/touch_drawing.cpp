/*
 * Paints the on-screen touch controls, with one short-lived painter for each visible widget. The
 * painter's constructor derives the moved box, its centre and radius, and two opacities from the
 * widget and the configuration; draw then picks a routine by the widget's kind. The routines paint
 * from back to front, plates before symbols, because the colours are translucent. Plates take
 * their colours through fill, text and most strokes through line, which is how the configured
 * opacity and the fade reach them. Widgets are only read here, so a press or a knob shows as the
 * controls last left it.
 */
#include "app/touch/touch_drawing.h"

#include <algorithm>
#include <cmath>

#include "app/touch/shapes.h"
#include "app/ui/ui.h"
#include "core/maths/numeric.h"
#include "input/touch/touch_controls.h"

namespace trov {
namespace {

using colors::kAccent;

constexpr Color kBase{14, 16, 22};
constexpr Color kPressedPlate{110, 86, 20};
constexpr Color kLight{225, 230, 240};
constexpr Color kLabel{240, 242, 246};
constexpr Color kTriangle{80, 214, 172};
constexpr Color kCircle{250, 105, 104};
constexpr Color kCross{124, 177, 240};
constexpr Color kSquare{236, 141, 214};
constexpr Color kDimmed{125, 128, 134};

/// The toggles' symbols are designed for a button of this radius.
constexpr float kDesignRadius = 50;

// Alpha runs from 0 to 1, but callers may pass more: a pressed pedal's outline asks for a share of
// 1.6. The saturating conversion is there to hold such values at 255.
Color at_alpha(Color color, float alpha) {
    return color.with_alpha(saturate_round<std::uint8_t>(alpha * 255));
}

// Builds the ghost from upright strips half a unit wide. Each strip has one quad from the dome to
// the top of the eye and one from the bottom of the eye to the hem. Beside the eyes the two quads
// meet at eye level; within them they leave a gap through which the plate shows.
Symbol ghost_symbol(Color color) {
    constexpr float kStrip = 0.5f;
    constexpr float kEyeLevel = -5;
    // The dome is a half circle of radius 21 about eye level, 441 being 21 squared. The max keeps
    // the root's argument from falling below zero.
    const auto dome = [](float x) { return kEyeLevel - std::sqrt(std::max(441 - x * x, 0.0f)); };
    // A zigzag that repeats every 14 units: it is 25 at x = -21, 18 at -14 and 25 again at -7.
    const auto hem = [](float x) { return 18 + std::abs(std::fmod(x + 21, 14.0f) - 7); };
    // Each eye is an ellipse centred 8 units from the middle, 5 to either side and 6 up and down.
    // Where x is outside it, the result is 0.
    const auto eye = [](float x) {
        const float across = (std::abs(x) - 8) / 5;
        return 6 * std::sqrt(std::max(1 - across * across, 0.0f));
    };
    Symbol symbol;
    for (float l = -21; l < 21; l += kStrip) {
        const float r = l + kStrip;
        symbol.quad({l, dome(l)}, {r, dome(r)}, {r, kEyeLevel - eye(r)}, {l, kEyeLevel - eye(l)},
                    color);
        symbol.quad({l, kEyeLevel + eye(l)}, {r, kEyeLevel + eye(r)}, {r, hem(r)}, {l, hem(l)},
                    color);
    }
    return symbol;
}

Symbol racing_line_symbol(Color color) {
    // The edges get 60% of the line's own alpha, so they dim along with it: 200 becomes 120.
    const Color edge = at_alpha(color, 0.6f * color.a / 255);
    Symbol symbol;
    symbol.curve({-25, 27}, {-25, -8}, {-8, -25}, {27, -25}, 4, edge);
    symbol.curve({11, 27}, {11, 15}, {15, 11}, {27, 11}, 4, edge);
    symbol.curve({-10, 32}, {-7, 11}, {11, -7}, {32, -10}, 6, color, 10, 6);
    return symbol;
}

/// Draws one widget.
class WidgetPainter {
public:
    // Members are initialised in the order of their declaration, so offset must stay ahead of box,
    // and box ahead of center and radius. The painter keeps references to the widget and the
    // configuration and must not outlive them.
    WidgetPainter(Ui& ui, const TouchControls& controls, const TouchWidget& widget, Vec2 offset)
        : ui(ui),
          config(controls.config),
          widget(widget),
          offset(offset),
          box(widget.bounds().moved(offset)),
          center(box.center()),
          radius(std::min(box.w, box.h) / 2) {
        // A quiet widget is left out of the controls' fade.
        const float fade = widget.quiet ? 1.0f : controls.alpha;
        fill_alpha = config.opacity * fade;
        line_alpha = std::min(config.opacity * 1.7f, 1.0f) * fade;
        // This must follow line_alpha, which line reads.
        ink = line(widget.pressed ? kAccent : kLabel);
    }

    void draw() {
        switch (widget.kind) {
        case WidgetKind::button:
            return button();
        case WidgetKind::dpad:
            return dpad();
        case WidgetKind::pedal:
            return pedal();
        case WidgetKind::steer_area:
            return steer_area();
        case WidgetKind::action:
            return action();
        case WidgetKind::stick:
            return stick();
        }
    }

private:
    Color fill(Color color, float share) const { return at_alpha(color, fill_alpha * share); }
    Color line(Color color, float share = 1) const { return at_alpha(color, line_alpha * share); }
    // The corner stops growing once the box is about 56 wide.
    float large_corner() const { return std::min(0.18f * box.w, 10.0f); }

    void rounded(UiRect r, float corner, Color color) {
        ui.fill_round(r.x, r.y, r.w, r.h, corner, color);
    }

    void outline(UiRect r, float corner, float width, Color color) {
        ui.frame_round(r.x, r.y, r.w, r.h, corner, width, color);
    }

    static UiRect around(Vec2 at, float half_w, float half_h) {
        return {at.x - half_w, at.y - half_h, 2 * half_w, 2 * half_h};
    }

    void ring(Vec2 at, float r, float width, Color color) {
        outline(around(at, r, r), r, width, color);
    }

    void text(Vec2 at, std::string_view label, Color color) {
        ui.text(std::round(at.x - Ui::text_width(label) / 2), std::round(at.y - 4), label, color);
    }

    /// `direction` is a unit vector; `behind` is the distance from the tip to the base.
    void arrow(Vec2 tip, Vec2 direction, float behind, float half_base, Color color) {
        const Vec2 base = tip - direction * behind;
        const Vec2 side = Vec2{-direction.y, direction.x} * half_base;
        Symbol symbol;
        symbol.triangle(tip, base + side, base - side, color);
        symbol.draw(ui.renderer);
    }

    /// The plate under a button.
    void body(float corner, float strength = 1) {
        const bool down = widget.pressed;
        // A round widget overrides the corner its caller asked for.
        corner = widget.circle ? radius : corner;
        rounded(box, corner,
                down ? fill(kPressedPlate, strength * 0.8f) : fill(kBase, strength * 0.55f));
        const UiRect gloss{box.x + 0.12f * box.w, box.y + 1.5f, 0.76f * box.w, 0.38f * box.h};
        rounded(gloss, std::min(0.19f * box.h, corner), fill(kLight, strength * 0.08f));
        outline(box, corner, 1.2f, down ? fill(kAccent, strength) : fill(kLight, strength * 0.7f));
    }

    void button() {
        // Left and right get the squarer plate and an arrow. The other buttons are told apart by
        // the tests below, whose order matters, as the label is printed only when no symbol fits.
        const bool steers = widget.button == PadButton::Left || widget.button == PadButton::Right;
        body(steers ? large_corner() : radius);
        if (steers) {
            const float size = 0.4f * radius;
            const Vec2 direction{widget.button == PadButton::Left ? -1.0f : 1.0f, 0};
            // With a radius of 50 the tip is 20 ahead of the centre and the base 14 behind it.
            arrow(center + direction * size, direction, 1.7f * size, size, ink);
        } else if (widget.circle && widget.label.empty() && widget.button >= PadButton::Triangle) {
            // The comparison above relies on the order of PadButton's values.
            face_symbol();
        } else if (widget.circle && (widget.label == "UP" || widget.label == "DOWN")) {
            // These labels act as keys for the picture and are not printed themselves.
            gear_symbol(widget.label == "UP");
        } else if (widget.label == "||") {
            pause_symbol();
        } else {
            text(center, widget.label, ink);
        }
    }

    // The triangle and the cross are gathered around the origin and moved to the centre by the
    // last line. The circle and the square go straight to Ui in canvas coordinates and leave the
    // symbol empty. A button that is none of the first three gets the square.
    void face_symbol() {
        const float q = 0.42f * radius;
        const float width = std::max(0.24f * q, 1.2f);
        Symbol symbol;
        if (widget.button == PadButton::Triangle) {
            const Vec2 tips[] = {{0, -0.95f * q}, {0.98f * q, 0.7f * q}, {-0.98f * q, 0.7f * q}};
            for (int i = 0; i < 3; ++i) {
                // Square caps carry the sides past the tips, so neighbouring sides overlap there.
                symbol.line(tips[i], tips[(i + 1) % 3], width, line(kTriangle), true);
            }
        } else if (widget.button == PadButton::Cross) {
            const float d = 0.8f * q;
            symbol.line({-d, -d}, {d, d}, width, line(kCross));
            symbol.line({-d, d}, {d, -d}, width, line(kCross));
        } else if (widget.button == PadButton::Circle) {
            ring(center, q, width, line(kCircle));
        } else {
            outline(around(center, 0.82f * q, 0.82f * q), 0.4f * width, width, line(kSquare));
        }
        symbol.draw(ui.renderer, center);
    }

    void gear_symbol(bool up) {
        // The y axis points down, so up is negative. At a radius of 22 the chevron moves 4 units
        // the way it points, and the sign sits 7 units the other way.
        const float towards = up ? -1.0f : 1.0f;
        const float half = 0.32f * radius;
        const float rise = towards * 0.45f * half;
        const float width = std::max(0.32f * half, 1.5f);
        Symbol chevron;
        chevron.line({-half, -rise}, {0, rise}, width, ink, true);
        chevron.line({half, -rise}, {0, rise}, width, ink, true);
        chevron.draw(ui.renderer, center + Vec2{0, towards * radius * 4 / 22});
        text(center - Vec2{0, towards * radius * 7 / 22}, up ? "+" : "-", ink);
    }

    void pause_symbol() {
        const float w = std::max(0.16f * radius, 1.6f);
        const float h = 0.42f * radius;
        // In bar widths, the bars cover -1.6 to -0.6 and 0.6 to 1.6, which leaves them even about
        // the centre.
        for (const float left : {-1.6f, 0.6f}) {
            rounded({center.x + left * w, center.y - h / 2, w, h}, w / 3, ink);
        }
    }

    void dpad() {
        const float k = 0.18f * box.w;
        const Color plate = fill(kBase, 0.55f);
        // The cross is split into one full-width bar and two stubs that do not overlap, since a
        // translucent plate painted twice would show a darker patch. The stub lengths take the box
        // to be square.
        ui.fill(box.x, center.y - k, box.w, 2 * k, plate);
        ui.fill(center.x - k, box.y, 2 * k, radius - k, plate);
        ui.fill(center.x - k, center.y + k, 2 * k, radius - k, plate);
        dpad_arm(PadButton::Up, {0, -1}, k);
        dpad_arm(PadButton::Down, {0, 1}, k);
        dpad_arm(PadButton::Left, {-1, 0}, k);
        dpad_arm(PadButton::Right, {1, 0}, k);
    }

    void dpad_arm(PadButton button, Vec2 out, float k) {
        const Vec2 side = Vec2{-out.y, out.x} * k;
        // The corners trace the two long sides and the outer end. The inner side stays open, so
        // the four arms read as one outline.
        const Vec2 corners[] = {out * k - side, out * radius - side, out * radius + side,
                                out * k + side};
        Symbol edge;
        for (int i = 0; i < 3; ++i) {
            edge.line(corners[i], corners[i + 1], 1.2f, fill(kLight, 0.7f));
        }
        edge.draw(ui.renderer, center);

        // The whole pad is a single widget whose button names the pressed arm, so at most one arm
        // lights up.
        const bool down = widget.pressed && widget.button == button;
        const Vec2 middle = center + out * (0.62f * radius);
        if (down) {
            rounded(around(middle, k, k), 0.35f * k, fill(kAccent, 0.45f));
        }
        const float size = 0.55f * k;
        // The tip and the base are both 0.8 of the size away from the middle, which centres the
        // arrow on it.
        arrow(middle + out * (0.8f * size), out, 1.6f * size, size,
              down ? line(kAccent) : fill(kLight, 1.1f));
    }

    void pedal() {
        const float corner = large_corner();
        const Color tint = widget.button == PadButton::Cross ? colors::kGood : colors::kBad;
        rounded(box, corner, fill(kBase, 0.55f));
        rounded(box, corner, fill(tint, 0.12f));
        if (widget.pressed) {
            // The fill rises from the bottom with the value, but is at least two corners deep to
            // leave room for its rounding. In a box 100 high with corners of 10, a value of 0.1
            // fills 20, and 0.5 fills 50.
            const float depth = std::max(2 * corner, box.h * widget.value);
            rounded({box.x, box.bottom() - depth, box.w, depth}, corner, fill(tint, 0.75f));
        }
        for (const float tread : {0.18f, 0.29f, 0.40f, 0.51f, 0.62f}) {
            rounded({box.x + 0.22f * box.w, box.y + tread * box.h, 0.56f * box.w, 2.5f}, 1.25f,
                    fill(kLight, 0.35f));
        }
        for (const float tick : {0.2f, 0.4f, 0.6f}) {
            // The marks share the fill's scale, so a value of 0.4 reaches the middle one.
            ui.fill(box.x + 3, box.bottom() - tick * box.h, 5, 1, fill(kLight, 0.5f));
        }
        outline(box, corner, 1.4f, widget.pressed ? fill(kAccent, 1.6f) : fill(tint, 1.2f));
        text({center.x, box.bottom() - 13}, widget.label, ink);
    }

    void steer_area() {
        // Tilt steering shows its gauge whether or not the widget is pressed.
        if (config.steering == TouchSteering::tilt) {
            tilt_gauge();
        } else if (widget.pressed) {
            steering_slider();
        } else {
            steering_hint();
        }
    }

    void tilt_gauge() {
        const float range = config.steer_distance();
        const Vec2 middle{center.x, box.bottom() - 26};
        rounded(around(middle, range, 3), 3, fill(kBase, 0.6f));
        // This is half the bar's signed length. With a range of 60 and a value of -0.5 it is -15,
        // so the bar runs from the middle to 30 left of it. The minimum below leaves a dot when
        // the value is 0.
        const float half = widget.value * range / 2;
        rounded(around(middle + Vec2{half, 0}, std::max(std::abs(half), 3.0f), 3), 3,
                fill(kAccent, 1));
        ui.fill(middle.x - 0.5f, middle.y - 6, 1, 12, fill(kLight, 1));
        text(middle - Vec2{0, 13}, "TILT", line(kLight));
    }

    void steering_slider() {
        // The origin and the knob come from the widget unmoved, unlike box, so they need the
        // offset here.
        const Vec2 origin = widget.origin + offset;
        const Vec2 knob = widget.knob + offset;
        const UiRect track = around(origin, config.steer_distance(), 4);
        rounded(track, 4, fill(kBase, 0.6f));
        outline(track, 4, 1, fill(kLight, 0.7f));
        // The knob may be on either side of the origin, hence the smaller x and the absolute
        // width.
        ui.fill(std::min(origin.x, knob.x), origin.y - 2, std::abs(knob.x - origin.x), 4,
                fill(kAccent, 0.8f));
        ui.fill(origin.x - 0.75f, origin.y - 9, 1.5f, 18, line(kLight));
        ui.fill_circle(knob.x, knob.y, 15, fill(kBase, 0.7f));
        ring(knob, 15, 1.6f, line(kAccent));
        ui.fill_circle(knob.x, knob.y, 5, line(kAccent));
    }

    void steering_hint() {
        const Vec2 middle{center.x, box.y + 0.66f * box.h};
        const Color color = fill(kLight, 0.7f);
        ui.fill(middle.x - 38, middle.y - 0.7f, 76, 1.4f, color);
        for (const Vec2 direction : {Vec2{-1, 0}, Vec2{1, 0}}) {
            // The line ends 38 from the middle and the arrow's base is at 35, so the two join
            // without a gap.
            arrow(middle + direction * 44, direction, 9, 5, color);
        }
        text(middle + Vec2{0, 12}, "STEER", color);
    }

    void action() {
        if (widget.action == TouchAction::previous_song ||
            widget.action == TouchAction::next_song) {
            body(radius);
            skip_symbol(widget.action == TouchAction::next_song ? 1.0f : -1.0f);
        } else if (widget.action == TouchAction::ghost ||
                   widget.action == TouchAction::racing_line) {
            // These two actions have symbols of their own. Any other action needs a label, and
            // without one nothing is drawn, not even a plate.
            toggle();
        } else if (!widget.label.empty()) {
            body(std::min(box.h / 2, 6.0f));
            text(center, widget.label, ink);
        }
    }

    void skip_symbol(float sense) {
        const float step = 0.36f * radius;
        const float half_height = 0.3f * radius;
        const float bar = std::max(0.1f * radius, 1.4f);
        const Vec2 direction{sense, 0};
        // Two arrows and a bar take up two steps and one bar width, so starting half of that
        // behind the centre balances them. At a radius of 50 they reach 20.5 to either side.
        const Vec2 start = center - direction * (step + bar / 2);
        arrow(start + direction * step, direction, step, half_height, ink);
        arrow(start + direction * (2 * step), direction, step, half_height, ink);
        const UiRect stop = around(start + direction * (2 * step + bar / 2), bar / 2, half_height);
        ui.fill(stop.x, stop.y, stop.w, stop.h, ink);
    }

    void toggle() {
        // A press overrides the dimming, so that the touch is seen.
        const bool dimmed = widget.dimmed && !widget.pressed;
        body(radius, dimmed ? 0.6f : 1.0f);
        const Color color = dimmed ? line(kDimmed, 0.8f) : ink;
        // The colour is stored in the symbol's corners, so the symbol is built anew for each draw.
        const Symbol symbol =
            widget.action == TouchAction::ghost ? ghost_symbol(color) : racing_line_symbol(color);
        symbol.draw(ui.renderer, center, radius / kDesignRadius);
    }

    void stick() {
        const Color rim = widget.pressed ? kAccent : kLight;
        const Vec2 knob = widget.knob + offset;
        ui.fill_circle(center.x, center.y, radius, fill(kBase, 0.45f));
        ring(center, radius, 1.2f, fill(rim, 0.7f));
        ui.fill_circle(knob.x, knob.y, 0.42f * radius,
                       fill(widget.pressed ? kPressedPlate : kBase, 0.85f));
        ring(knob, 0.42f * radius, 1.6f, line(rim));
        if (!widget.pressed) {
            // The caption lies below the box and gives way while the stick is held.
            text({center.x, box.bottom() + 8}, "MOVE", line(kLight));
        }
    }

    Ui& ui;
    const TouchConfig& config;
    const TouchWidget& widget;
    const Vec2 offset;
    const UiRect box;
    const Vec2 center;
    /// For a rectangle, half its smaller side.
    const float radius;
    float fill_alpha;
    /// Lines and text stay more legible than plates.
    float line_alpha;
    // The colour of symbols and labels, which turns to the accent while the widget is pressed.
    Color ink;
};

}  // namespace

void draw_touch_controls(Ui& ui, const TouchControls& controls, float offset_x, float offset_y) {
    for (const TouchWidget& widget : controls.widgets) {
        if (!widget.hidden) {
            WidgetPainter(ui, controls, widget, {offset_x, offset_y}).draw();
        }
    }
}

}  // namespace trov
