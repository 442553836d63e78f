/*
 * Builds the rows for each player's rumble and for the trigger and wheel forces, and runs the
 * short test rumble. Changes go straight to the input manager and are then saved; without an input
 * manager the tab stays empty. A test is started by a row's callback, kept in the page's rumble
 * fields and counted down in after_build. The force rows are added first and greyed out
 * afterwards, by positions noted in ForceRows while adding them, so their order matters.
 */
#include "screens/settings/pages/feedback_page.h"

#include <array>

#include "app/app.h"
#include "input/input_manager.h"
#include "screens/settings/pages/copy_setter.h"

namespace trov::settings {
namespace {

// Serves both the rumble and the wheel force choice. The order must match their texts and the
// results of mode_index.
constexpr std::array<const char*, 3> kWheelModes{"auto", "modern", "zv3"};
// In seconds, like the dt that after_build takes off it.
constexpr double kRumbleTest = 0.5;
// Must stay within 0 to 255, because send_rumble narrows it to eight bits.
constexpr int kRumbleStrength = 200;

// Any style other than "zv3" and "modern", an empty one included, shows as the automatic entry.
int mode_index(const std::string& style) {
    if (style == "zv3") {
        return 2;
    }
    return style == "modern" ? 1 : 0;
}

using Config = ForceFeedbackConfig;

/// A row that hands the whole changed force-feedback setting to the input manager and saves.
template <typename Value>
std::function<void(Value)> force_setter(App& app, const ForceFeedbackConfig& shown,
                                        void (*change)(ForceFeedbackConfig&, Value)) {
    // The change is a plain function pointer, so the lambdas passed in must capture nothing.
    // Callers have to name Value, as in force_setter<bool>, because it cannot be deduced from a
    // lambda.
    return copy_setter(shown, change, std::function([&app](const ForceFeedbackConfig& changed) {
                           app.input->feedback.force_feedback.set_config(changed);
                           app.save_config();
                       }));
}

}  // namespace

// Closing the page during a test ends the calls to after_build that would stop the rumble, so it
// is stopped here. The App given to start_test must therefore outlive the page.
FeedbackPage::~FeedbackPage() {
    if (rumble_time_ > 0) {
        send_rumble(0);
    }
}

void FeedbackPage::send_rumble(int strength) const {
    // Sends to the app and player remembered by start_test, the same level for both motors.
    // Without an app or its input manager nothing is sent.
    if (rumble_app_ && rumble_app_->input) {
        const auto level = static_cast<std::uint8_t>(strength);
        rumble_app_->input->feedback.set_rumble(rumble_player_, {level, level});
    }
}

void FeedbackPage::start_test(App& app, int player) {
    // A test still running on the other pad would otherwise be left asking for rumble.
    if (rumble_time_ > 0 && player != rumble_player_) {
        // Has to come before rumble_player_ changes, since send_rumble addresses the player stored
        // there.
        send_rumble(0);
    }
    rumble_player_ = player;
    // Pressing the button again for the same player starts the full half second anew. The rumble
    // itself is first sent by the next after_build.
    rumble_time_ = kRumbleTest;
    rumble_app_ = &app;
}

void FeedbackPage::after_build(App&, Tools&, double dt) {
    if (rumble_time_ <= 0) {
        return;
    }
    // The call that uses up the time sends 0, and later calls return early, so the stop is sent
    // once. With dt at 0.2 the remaining time goes 0.3, 0.1, -0.1 and the levels sent are 200,
    // 200, 0.
    rumble_time_ -= dt;
    send_rumble(rumble_time_ > 0 ? kRumbleStrength : 0);
}

void FeedbackPage::build(App& app, Tools& tools) {
    // The methods below use app.input without testing it and rely on this check.
    if (!app.input) {
        return;
    }
    build_player(app, tools.rows, 0);
    build_player(app, tools.rows, 1);
    build_forces(app, tools.rows);
}

void FeedbackPage::build_player(App& app, RowList& rows, int player) {
    InputManager& input = *app.input;
    rows.heading(player == 0 ? "Player 1" : "Player 2 (split screen)");
    rows.choice("Rumble",
                "Modern: both grips, hits and off-road stronger in the left, curbs, wheelspin, "
                "slides and locked wheels in the right. ZV3 original: ZV3's own rumble, which most "
                "controllers play much stronger than a DualShock 2.",
                {"Auto: Modern", "Modern", "ZV3 original"},
                mode_index(input.players[static_cast<std::size_t>(player)].rumble),
                [&app, player](int index) {
                    app.input->players[static_cast<std::size_t>(player)].rumble =
                        kWheelModes[static_cast<std::size_t>(index)];
                    app.save_config();
                });
    // The vibration motor belongs to the device itself, so the row appears once, under player 1,
    // and only where there is such a motor.
    if (player == 0 && input.touch.phone_vibration_available()) {
        rows.toggle("Phone vibration",
                    "Rumble on this device's own motor when the controls in use have none "
                    "(built-in controls, touch). A controller with rumble always rumbles itself.",
                    input.touch.phone_vibration, [&app](bool on) {
                        app.input->touch.set_phone_vibration(on);
                        app.save_config();
                    });
    }
    // The callback holds the page itself, so it must not be run after the page is gone.
    rows.action("Test rumble", "Rumbles this player's controller for half a second.", "",
                [this, &app, player] { start_test(app, player); });
}

void FeedbackPage::build_forces(App& app, RowList& rows) {
    // One copy serves all the force rows, so the values shown and the greying agree with each
    // other.
    const ForceFeedbackConfig shown = app.input->feedback.force_feedback.config();
    rows.heading("Triggers and wheels");
    rows.toggle("Force feedback", "Master switch for trigger effects and wheel forces.",
                shown.enabled,
                force_setter<bool>(app, shown, [](Config& c, bool on) { c.enabled = on; }));
    ForceRows at;
    // Taken after the master switch is added, which keeps that switch out of the greying;
    // otherwise it could not be turned on again.
    at.first = rows.rows.size();
    trigger_rows(app, rows, shown, at);
    wheel_rows(app, rows, shown, at);
    // Taken before the device row, which therefore stays as it was built.
    at.end = rows.rows.size();
    rows.info("Device (player 1)", app.input->devices.device_name(0),
              "Effects are felt while driving.");
    grey_cut_rows(rows, shown, at);
}

void FeedbackPage::trigger_rows(App& app, RowList& rows, const Config& shown, ForceRows& at) {
    rows.toggle("Trigger effects",
                "DualSense brake resistance, ABS pulse and edge-of-grip buzz; Xbox impulse "
                "triggers.",
                shown.triggers,
                force_setter<bool>(app, shown, [](Config& c, bool on) { c.triggers = on; }));
    // grey_cut_rows takes this row and the next as the two sliders, so they must stay together and
    // directly after this point.
    at.trigger_sliders = rows.rows.size();
    rows.slider("Trigger resistance", "How hard the DualSense brake trigger pushes back.",
                shown.trigger_force, 0, 1, 0.05f, percent(shown.trigger_force),
                force_setter<float>(app, shown, [](Config& c, float v) { c.trigger_force = v; }));
    rows.slider("Throttle buzz",
                "How strongly the DualSense throttle trigger buzzes at the edge of grip (0: not at "
                "all).",
                shown.throttle_buzz, 0, 1, 0.05f, percent(shown.throttle_buzz),
                force_setter<float>(app, shown, [](Config& c, float v) { c.throttle_buzz = v; }));
}

void FeedbackPage::wheel_rows(App& app, RowList& rows, const Config& shown, ForceRows& at) {
    rows.toggle("Wheel force feedback",
                "Steering force and centring spring on force-feedback wheels.", shown.wheel,
                force_setter<bool>(app, shown, [](Config& c, bool on) { c.wheel = on; }));
    // Noted after the wheel switch, so the switch stays usable while the rows below it are grey.
    // Every row from here to at.end counts as a wheel row, so trigger rows must be added earlier.
    at.wheel = rows.rows.size();
    rows.choice("Wheel force",
                "Modern: ZV3's steering force with a spring that firms up with speed, a kick on "
                "impacts and a wheel that goes light in understeer. ZV3 original: ZV3's force "
                "alone, over a plain spring.",
                {"Auto: Modern", "Modern", "ZV3 original"}, mode_index(shown.wheel_mode),
                force_setter<int>(app, shown, [](Config& c, int i) {
                    c.wheel_mode = kWheelModes[static_cast<std::size_t>(i)];
                }));
    rows.slider("Wheel strength", "Overall wheel force (100% = default, up to 200%).",
                shown.strength, 0, 2, 0.05f, percent(shown.strength),
                force_setter<float>(app, shown, [](Config& c, float v) { c.strength = v; }));
    rows.slider("Steering force", "The force from the road and the tyres, 0% for the spring alone.",
                shown.steering, 0, 1, 0.05f, percent(shown.steering),
                force_setter<float>(app, shown, [](Config& c, float v) { c.steering = v; }));
    // The help follows the wheel mode, because the spring is a plain one at every speed under
    // "zv3".
    rows.slider("Centring spring",
                shown.wheel_mode == "zv3"
                    ? "A plain spring at every speed, as a wheel's own (ZV3 sends none), 0% for "
                      "the force alone."
                    : "Self-centring spring of the wheel at speed, 0% for the force alone.",
                shown.spring, 0, 1, 0.05f, percent(shown.spring),
                force_setter<float>(app, shown, [](Config& c, float v) { c.spring = v; }));
    // Marks the single row that the "zv3" wheel mode greys out.
    at.understeer = rows.rows.size();
    rows.slider("Understeer lightening",
                "How much lighter the wheel goes when the front tyres stop turning the car.",
                shown.understeer, 0, 1, 0.05f, percent(shown.understeer),
                force_setter<float>(app, shown, [](Config& c, float v) { c.understeer = v; }));
    rows.toggle("Invert wheel force", "Flip the steering force if your wheel pulls the wrong way.",
                shown.invert,
                force_setter<bool>(app, shown, [](Config& c, bool on) { c.invert = on; }));
}

void FeedbackPage::grey_cut_rows(RowList& rows, const Config& shown, const ForceRows& at) {
    // If at.first is 10, the trigger switch is 10, its sliders 11 and 12, the wheel switch 13 and
    // the wheel rows 14 to 19, with lightening at 18. Triggers off greys 11 and 12, wheel off
    // greys 14 to 19, and the master switch off greys all ten.
    for (std::size_t i = at.first; i < at.end; ++i) {
        const bool trigger_slider = i == at.trigger_sliders || i == at.trigger_sliders + 1;
        const bool wheel_row = i >= at.wheel;
        const bool lightening = i == at.understeer;
        // Assigns rather than combines, so an enabled state set earlier on a row in this range is
        // lost.
        rows.rows[i].enabled = shown.enabled && !(trigger_slider && !shown.triggers) &&
                               !(wheel_row && !shown.wheel) &&
                               !(lightening && shown.wheel_mode == "zv3");
    }
}

}  // namespace trov::settings
