/*
 * Builds the Touch tab from one copy of the current touch configuration. Each setting's row pairs
 * a value from that copy with a small function that changes one field. touch_setter joins the two,
 * so that a change configures the controls with a whole TouchConfig and then saves. The layout row
 * instead opens the editor as a screen of its own.
 */
#include "screens/settings/pages/touch_page.h"

#include <cmath>

#include "app/app.h"
#include "app/touch/editor/touch_editor_screen.h"
#include "core/process/host.h"
#include "screens/settings/pages/copy_setter.h"

namespace trov::settings {
namespace {

/// A row that hands the whole changed touch setting to the controls and saves.
template <typename Value>
std::function<void(Value)> touch_setter(App& app, const TouchConfig& shown,
                                        void (*change)(TouchConfig&, Value)) {
    // Callers spell out Value, as in touch_setter<int>, because a lambda is not converted to a
    // function pointer while a template argument is being deduced from it.
    return copy_setter(shown, change, std::function([&app](const TouchConfig& changed) {
                           app.touch.controls.configure(changed);
                           app.save_config();
                       }));
}

/// The layout editor, which goes back to the game when the settings were opened from it.
void add_layout_row(App& app, Tools& tools, const TouchConfig& shown) {
    // Either layout being changed is enough for the row to read "Custom".
    const bool customized =
        shown.customized(TouchLayout::drive) || shown.customized(TouchLayout::menu);
    const bool from_game = tools.from_game;
    tools.rows.action(
        "Customize layout...",
        "Drag each control where you want it, resize it with a pinch or +/-, or hide it.",
        customized ? "Custom" : "Default", [&app, &tools, from_game] {
            // Stays empty when the settings were not opened from a game, so the editor is given no
            // way back to one.
            std::function<void(App&)> leave;
            if (from_game) {
                leave = tools.exit_to_game;
            }
            app.push(make_touch_editor_screen(std::move(leave)));
        });
}

/// When the controls show, and how they steer, press the pedals and look around.
void add_driving_rows(App& app, RowList& rows, const TouchConfig& shown) {
    using Config = TouchConfig;
    // The option index is cast straight to TouchMode, so the options must keep the order of the
    // enumerators. Steering and pedals below work the same way.
    rows.choice("On-screen controls", "Auto: shown after a touch, hidden on pad or keyboard input.",
                {"Auto", "Always", "Off"}, static_cast<int>(shown.mode),
                touch_setter<int>(app, shown,
                                  [](Config& c, int i) { c.mode = static_cast<TouchMode>(i); }));
    rows.choice("Steering",
                "Drag: finger on the left half. Tilt: turn the device. Buttons: hold left / right "
                "(D-pad).",
                {"Drag", "Tilt", "Buttons"}, static_cast<int>(shown.steering),
                touch_setter<int>(app, shown, [](Config& c, int i) {
                    c.steering = static_cast<TouchSteering>(i);
                }));
    rows.choice("Pedals",
                "Position: higher = more pressure. Touch area: screen pressure. Full: 100%.",
                {"Position", "Touch area", "Full"}, static_cast<int>(shown.pedals),
                touch_setter<int>(
                    app, shown, [](Config& c, int i) { c.pedals = static_cast<TouchPedals>(i); }));
    // The numbers after the value are the lowest, the highest and the step: 0 to 1 by 0.05. The
    // text beside the slider is made from the same value when the row is built.
    rows.slider("Pedal minimum", "Pressure at the bottom of a pedal (position mode).",
                shown.pedal_min, 0, 1, 0.05f, percent(shown.pedal_min),
                touch_setter<float>(app, shown, [](Config& c, float v) { c.pedal_min = v; }));
    rows.slider("Steering range", "Drag distance for full lock, as a share of the screen width.",
                shown.steer_range, 0.03f, 0.5f, 0.01f, percent(shown.steer_range),
                touch_setter<float>(app, shown, [](Config& c, float v) { c.steer_range = v; }));
    rows.toggle("Look around",
                "Drag sideways on the open screen, away from the controls, to turn the camera; "
                "drag farther to look behind. Let go and it turns back.",
                shown.look,
                touch_setter<bool>(app, shown, [](Config& c, bool on) { c.look = on; }));
}

/// How far tilt steering turns, and the turn it ignores.
void add_tilt_rows(App& app, RowList& rows, const TouchConfig& shown) {
    using Config = TouchConfig;
    // The tilt range is in degrees, rounded to a whole number for display: 44.6 reads "45 deg".
    // The deadzone below is a share, shown as a percentage.
    rows.slider("Tilt range", "Tilt steering: roll the device this far for full lock.",
                shown.tilt_range, 10, 90, 1, std::to_string(std::lround(shown.tilt_range)) + " deg",
                touch_setter<float>(app, shown, [](Config& c, float v) { c.tilt_range = v; }));
    rows.slider("Tilt deadzone", "Tilt steering ignores this much turn around the centre.",
                shown.tilt_deadzone, 0, 0.5f, 0.01f, percent(shown.tilt_deadzone),
                touch_setter<float>(app, shown, [](Config& c, float v) { c.tilt_deadzone = v; }));
}

/// How the controls look: how solid, how large, and on which side.
void add_look_rows(App& app, RowList& rows, const TouchConfig& shown) {
    using Config = TouchConfig;
    // The lower limit of 0.05 keeps the slider from making the controls wholly invisible; hiding
    // them is left to "On-screen controls".
    rows.slider("Opacity", "How solid the on-screen controls are drawn.", shown.opacity, 0.05f, 1,
                0.05f, percent(shown.opacity),
                touch_setter<float>(app, shown, [](Config& c, float v) { c.opacity = v; }));
    rows.slider("Size", "Size of the on-screen controls.", shown.size, 0.6f, 1.6f, 0.05f,
                percent(shown.size),
                touch_setter<float>(app, shown, [](Config& c, float v) { c.size = v; }));
    rows.toggle("Left-handed", "Mirror the layout: pedals on the left, steering on the right.",
                shown.left_handed,
                touch_setter<bool>(app, shown, [](Config& c, bool on) { c.left_handed = on; }));
}

}  // namespace

void TouchPage::build(App& app, Tools& tools) {
    RowList& rows = tools.rows;
    // A copy, so that all the rows of one build describe the same configuration.
    const TouchConfig shown = app.touch.controls.config;
    const bool phone = platform::is_mobile();
    if (!phone) {
        rows.info("On this computer", "Only used with a touchscreen");
    }
    rows.add(Row::Kind::Preview, "Preview", "");
    // Taken after the information and preview rows, so the dimming below starts at the layout row
    // and leaves those two as they are.
    const std::size_t first = rows.rows.size();
    add_layout_row(app, tools, shown);
    add_driving_rows(app, rows, shown);
    add_tilt_rows(app, rows, shown);
    add_look_rows(app, rows, shown);
    if (!phone) {
        for (std::size_t i = first; i < rows.rows.size(); ++i) {
            // Off a phone the rows are only dimmed; their enabled state is not changed here.
            rows.rows[i].dimmed = true;
        }
    }
}

}  // namespace trov::settings
