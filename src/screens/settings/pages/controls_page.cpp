/*
 * Builds the rows of the Controls tab and the callbacks that carry out their changes. Each build
 * reads the players, layouts and bindings from the input manager, fills in the shown values, and
 * adds rows whose callbacks change that manager or the config. Edits of race and menu bindings
 * pass through guard_edit, which may first ask a question, and new inputs are recorded by the
 * capture tool. Clearing acts on the column last picked with Left/Right, which the page keeps in
 * column_ for all its binding rows. Without an input manager no rows are added, and the helpers
 * rely on that check.
 */
#include "screens/settings/pages/controls_page.h"

#include <SDL3/SDL_keyboard.h>

#include <algorithm>
#include <array>

#include "app/app.h"
#include "core/config/race_keys.h"
#include "core/process/host.h"
#include "core/text/strings.h"
#include "input/input_manager.h"

namespace trov::settings {
namespace {

using Half = InputSource::Half;

// Indexed by the choice in layout_row: 0 is Modern, 1 is ZV3 original. Those two options must stay
// first and in this order there, since the chosen index picks the stored name directly.
constexpr std::array<const char*, 2> kLayouts{"modern", "zv3"};
// Indexed by the numeric value of the player's DeviceKind, as is kGuardKinds below. A change in
// the order or number of the device kinds needs the same change in both tables, since neither
// lookup checks its range.
constexpr std::array<const char*, 4> kKinds{"Controller layout", "Wheel layout", "Keyboard layout",
                                            "Joystick (bind its inputs)"};
// These words complete the question in guard_edit: "Replace your custom menu buttons with the
// wheel layout plus this change?".
constexpr std::array<const char*, 4> kGuardKinds{"the controller layout", "the wheel layout",
                                                 "the keyboard layout", "no buttons"};
// Indexed by the numeric value of PadAxis, so the order must follow that enum.
constexpr std::array<const char*, 4> kAxes{"Left stick X", "Left stick Y", "Right stick X",
                                           "Right stick Y"};

constexpr const char* kBindingHelp =
    "{Cross}, then the new input: a key replaces the keyboard's, anything else the controller's "
    "(Esc, Back or a tap cancels). {Square} adds one. {Select|Delete} clears the highlighted "
    "column ({Left/Right}).";
// Starts with a space because action_binding appends it to a sentence about the action.
constexpr const char* kChordHelp =
    " {Cross}, then hold the inputs together and let go: keys, or a controller's buttons, "
    "triggers and stick directions (up to 4; they may share other controls). {Square} adds one. "
    "{Select|Delete} clears the highlighted column ({Left/Right}).";

// One row of the race controls. With `exact`, a whole axis lists only the bindings of the whole
// axis and leaves those of its halves to other rows.
struct RaceTarget {
    PadTarget target;
    bool exact;
};

// The race rows appear in this order. The right stick's X axis has three rows: the whole axis and
// each half. The whole one is exact, so that an input bound to one half shows just in that half's
// row. LX and RY have no half rows here, so theirs list the halves' inputs too, marked with a
// sign.
constexpr std::array<RaceTarget, 17> kRaceTargets{{
    {PadTarget::of(PadButton::Cross), false},
    {PadTarget::of(PadButton::Square), false},
    {PadTarget::of(PadButton::R2), false},
    {PadTarget::of(PadButton::L2), false},
    {PadTarget::of(PadButton::Circle), false},
    {PadTarget::of(PadButton::Triangle), false},
    {PadTarget::of(PadButton::R1), false},
    {PadTarget::of(PadButton::L1), false},
    {PadTarget::of(PadAxis::RX), true},
    {PadTarget::of(PadAxis::RY), false},
    {PadTarget::of(PadAxis::RX, Half::Negative), true},
    {PadTarget::of(PadAxis::RX, Half::Positive), true},
    {PadTarget::of(PadButton::Start), false},
    {PadTarget::of(PadAxis::LX), false},
    {PadTarget::of(PadButton::Left), false},
    {PadTarget::of(PadButton::Right), false},
    {PadTarget::of(PadButton::R3), false},
}};

constexpr const char* kSteeringHelp =
    "Races. How far the steering moves off the centre before the car steers. A wheel and other "
    "controllers each keep their own.";
constexpr const char* kCurveHelp =
    "Races. 1.0 steers as far as you turn. Higher: finer near the centre (a wheel set to a small "
    "rotation). Lower: quicker off the centre (a large rotation). Full lock stays at the end. A "
    "wheel and other controllers each keep their own.";
constexpr const char* kMouseHelp =
    "Races. The mouse steers like a wheel: the cursor's place across the window, its middle "
    "straight ahead. Steer + pedals: the left button accelerates, the right one brakes. Adds to "
    "the race controls in use.";

// Ends with a space because the callers append the rest of the heading, as in "Player 1 race
// controls".
std::string player_text(int player) {
    return player == 0 ? "Player 1 " : "Player 2 ";
}

// Needs a non-null app.input and a player of 0 or 1, and checks neither. The reference points into
// the input manager, so it shows later changes to the player.
const InputPlayer& who(const App& app, int player) {
    return app.input->players[static_cast<std::size_t>(player)];
}

bool on_keyboard(const App& app, int player) {
    return who(app, player).kind == DeviceKind::Keyboard;
}

// The profile depends on the device kind in use now as well as on the set. The same row can
// therefore show other inputs once the player changes from a controller to a wheel.
const Profile& profile_of(const App& app, int player, bool race, BindingSet set) {
    const InputPlayer& p = who(app, player);
    return p.bindings.set(p.kind, race, set);
}

// Decides whether a binding's target belongs in an axis row; `target` must itself be an axis. For
// whole LX, an entry for LX's negative half matches when `exact` is false and fails when it is
// true. For a half target `exact` makes no difference: only entries of the same half match, so a
// whole-axis entry is left out.
bool axis_matches(const PadTarget& target, const PadTarget& entry, bool exact) {
    if (entry.kind != PadTarget::Kind::Axis || entry.axis != target.axis) {
        return false;
    }
    if (exact || target.half != Half::None) {
        return entry.half == target.half;
    }
    return true;
}

/// The chords of one action in one binding set.
std::string chords(const App& app, int player, PadAction action, BindingSet set) {
    // The result stays empty if the action has no chord in this set. The separator is added only
    // before the second and later chords, so there is no leading comma.
    std::string text;
    for (const Chord& chord : who(app, player).actions.of(action)) {
        if (chord.set() == set) {
            text += (text.empty() ? "" : ", ") + app.input->bindings.describe(player, chord);
        }
    }
    return text;
}

// Joins two lists that may each be empty without leaving a stray comma: "A" and "B" give "A, B",
// while an empty list and "B" give "B".
std::string with(std::string text, const std::string& more) {
    if (more.empty()) {
        return text;
    }
    return text.empty() ? more : text + ", " + more;
}

// Callbacks call this after making their change, so that the configuration is written with the new
// value in place.
void save(App& app) {
    app.save_config();
}

}  // namespace

// Anything that is not an axis is named as a button. A whole axis gets no sign, so a row for it
// reads "Right stick X" and its half's row "Right stick X -".
std::string target_name(const PadTarget& target) {
    if (target.kind != PadTarget::Kind::Axis) {
        return std::string(pad_button_name(target.button));
    }
    std::string name = kAxes[static_cast<std::size_t>(target.axis)];
    if (target.half == Half::Positive) {
        name += " +";
    } else if (target.half == Half::Negative) {
        name += " -";
    }
    return name;
}

std::string inputs(const InputManager& input, int player, const Profile& profile,
                   const PadTarget& target, bool exact) {
    std::string text;
    for (const Binding& entry : profile.bindings) {
        // Button rows compare the button alone; `exact` matters only to axis rows. The entry's
        // kind is checked before its button, so an axis entry cannot match through its button
        // field.
        const bool match = target.kind == PadTarget::Kind::Button
                               ? entry.target.kind == PadTarget::Kind::Button &&
                                     entry.target.button == target.button
                               : axis_matches(target, entry.target, exact);
        if (!match) {
            continue;
        }
        if (!text.empty()) {
            text += ", ";
        }
        // Only a whole-axis row needs the sign, as a half's row already names its direction in the
        // label. If a whole axis has key D on its positive half and A on its negative one, the
        // text is "+D, -A". An exact row never gets a sign, because entries of halves have been
        // skipped above.
        if (target.is_whole_axis() && entry.target.half == Half::Positive) {
            text += "+";
        } else if (target.is_whole_axis() && entry.target.half == Half::Negative) {
            text += "-";
        }
        text += input.bindings.describe(player, entry.source);
    }
    return text;
}

// Only one situation asks first: a custom set is stored but a standard layout is in use. An edit
// then starts from that layout and would overwrite the stored set. If custom controls are already
// in use, or none are stored, the edit runs at once. The edit may thus run after this call has
// returned, or not at all, so it must own what it captures, and the caller must not expect its
// effect on return.
void ControlsPage::guard_edit(App& app, Tools& tools, int player, bool race,
                              std::function<void()> edit) {
    InputManager& input = *app.input;
    const InputPlayer& p = who(app, player);
    if (race && !input.bindings.is_race_custom(player) && input.bindings.has_custom(player, true)) {
        const std::string layout = p.bindings.race_layout == "zv3" ? "ZV3 original" : "Modern";
        tools.question.confirm(
            "Replace your custom race controls with " + layout + " plus this change?", "Replace",
            std::move(edit));
        return;
    }
    // Menu buttons have their own stored set and their own in-use state, separate from those of
    // the race. Editing one kind never asks about the other's custom set.
    if (!race && !input.bindings.is_custom(player) && input.bindings.has_custom(player, false)) {
        const std::string kind = kGuardKinds[static_cast<std::size_t>(p.kind)];
        tools.question.confirm(
            "Replace your custom menu buttons with " + kind + " plus this change?", "Replace",
            std::move(edit));
        return;
    }
    edit();
}

void ControlsPage::build(App& app, Tools& tools) {
    // The helpers below dereference app.input without a check, so this return must come before any
    // of them.
    if (!app.input) {
        return;
    }
    build_shared(app, tools.rows);
    for (int player = 0; player < 2; ++player) {
        build_player(app, tools.rows, player);
        binding_rows(app, tools, player);
    }
}

void ControlsPage::build_shared(App& app, RowList& rows) {
    rows.heading("All players");
    // The comparison ignores case, and any value other than "original" shows as Linear. A missing
    // or misspelt setting therefore selects the first option, and a choice made here writes one of
    // the two lower-case names.
    const bool original = to_lower(app.config.get_or(config::race::analog_response)) == "original";
    rows.choice("Analog response",
                "Linear: sticks, triggers, wheels, touch and tilt steer and press exactly as far "
                "as you do. Original: ZV3's DualShock 2 curves (a dead zone in the stick's centre, "
                "pedals full from a light press).",
                {"Linear", "Original"}, original ? 1 : 0, [&app](int index) {
                    app.config.set(config::race::analog_response,
                                   index == 1 ? "original" : "linear");
                    save(app);
                });
    // The switch is offered only where the game can share the screen with other windows; mobile
    // builds leave the row out.
    if (!platform::is_mobile()) {
        rows.toggle("Controllers in the background",
                    "Controllers and wheels keep driving the game while another window is in "
                    "front, as on a second monitor. The keyboard works only in the game's window.",
                    app.input->devices.background, [&app](bool on) {
                        app.input->devices.set_background(on);
                        save(app);
                    });
    }
    rows.info("Button icons", "Trovale's own shapes, letters of Barlow Condensed");
    rows.info("", "Barlow: SIL Open Font License 1.1");
}

void ControlsPage::build_player(App& app, RowList& rows, int player) {
    rows.heading(player == 0 ? "Player 1" : "Player 2 (split screen)");
    device_row(app, rows, player);
    layout_row(app, rows, player);
    steering_rows(app, rows, player);
}

// Builds two parallel lists: `values` to store and `texts` to show. With "Pad A" connected twice,
// "Pad B" once, "Wheel" saved but absent, and a keyboard present, the values are auto, Pad A, Pad
// B, Wheel, keyboard, and index is 3. Auto must stay first and the keyboard last, because the text
// changes below find them by position.
DeviceChoices device_choices(const std::vector<std::string>& connected, const std::string& current,
                             const std::string& auto_name, bool keyboard, bool on_keyboard) {
    DeviceChoices choices;
    std::vector<std::string>& values = choices.values;
    values.emplace_back(kAutoController);
    for (const std::string& name : connected) {
        if (std::find(values.begin(), values.end(), name) == values.end()) {
            values.push_back(name);
        }
    }
    // Position of a saved device that is not connected, or -1 if there is none. The device stays
    // in the list so that the player's choice can still be shown and is not silently replaced by
    // another.
    int saved = -1;
    if (current != kAutoController && current != kKeyboardController &&
        std::find(values.begin(), values.end(), current) == values.end()) {
        saved = static_cast<int>(values.size());
        values.push_back(current);
    }
    // Also listed without a physical keyboard when it is the saved choice, since the choice would
    // otherwise have no entry to point at.
    if (keyboard || current == kKeyboardController) {
        values.emplace_back(kKeyboardController);
    }
    std::vector<std::string>& texts = choices.texts;
    // Copied only once `values` is complete, so both lists have the same length and one index
    // serves for both. The changes below touch just the shown text, and the stored names keep
    // their form.
    texts = values;
    texts[0] = "Auto: " + auto_name;
    if (values.size() > 1 && values.back() == kKeyboardController) {
        texts.back() = "Keyboard only";
    }
    if (saved >= 0 && on_keyboard) {
        texts[static_cast<std::size_t>(saved)] += " (not connected)";
    }
    const auto found = std::find(values.begin(), values.end(), current);
    choices.index = found == values.end() ? 0 : static_cast<int>(found - values.begin());
    return choices;
}

void ControlsPage::device_row(App& app, RowList& rows, int player) {
    InputManager& input = *app.input;
    DeviceChoices choices = device_choices(
        input.devices.device_names(), who(app, player).controller,
        input.devices.device_name(player), SDL_HasKeyboard(), on_keyboard(app, player));
    // The texts go to the row and the values into its callback. They are separate members, so
    // moving both within one call is sound whatever order the arguments are evaluated in. The
    // callback turns the chosen index back into a stored name.
    rows.choice("Controller",
                "Left/Right. Auto takes a connected steering wheel, otherwise the first free "
                "controller. The buttons below follow the device in use (controller, wheel or "
                "keyboard).",
                std::move(choices.texts), choices.index,
                [&app, player, values = std::move(choices.values)](int chosen) {
                    app.input->devices.set_device_filter(player,
                                                         values[static_cast<std::size_t>(chosen)]);
                    save(app);
                });
}

void ControlsPage::layout_row(App& app, RowList& rows, int player) {
    InputManager& input = *app.input;
    const bool stored = input.bindings.has_custom(player, true);
    const bool custom = input.bindings.is_race_custom(player);
    std::vector<std::string> options{"Modern", "ZV3 original"};
    // "Custom" is offered only when a stored set exists, and always as the third option. The
    // callback depends on that place: index 2 switches to the stored set, while 0 and 1 look up a
    // name in kLayouts.
    if (stored) {
        options.emplace_back("Custom");
    }
    std::string help;
    int index = 0;
    if (custom) {
        index = 2;
        help =
            "Custom race controls are in use (below). Modern or ZV3 original keeps them for "
            "later.";
    } else {
        index = who(app, player).bindings.race_layout == "zv3" ? 1 : 0;
        help =
            "Modern: triggers gas/brake, Cross/Square shift, Triangle view. ZV3 original: the "
            "race reads the menu buttons. Back paddles shift in both.";
        if (stored) {
            help += " Your custom set is kept: choose Custom to use it.";
        }
    }
    rows.choice("Race controls", help, std::move(options), index, [&app, player](int chosen) {
        if (chosen == 2) {
            app.input->bindings.use_custom(player, true);
        } else {
            app.input->bindings.set_race_layout(player, kLayouts[static_cast<std::size_t>(chosen)]);
        }
        save(app);
    });
}

void ControlsPage::steering_rows(App& app, RowList& rows, int player) {
    InputManager& input = *app.input;
    const InputPlayer& p = who(app, player);
    const bool wheel = input.steering.wheel_steering(player);
    // A player set to keyboard only has no use for the switch that adds the keyboard, nor for a
    // stick's dead zone, so both rows are left out. The curve row below is still added.
    if (p.controller != kKeyboardController) {
        // The switch shows the stored setting, which can be off while the keyboard drives the
        // player anyway. The help text then says so, because the switch alone would mislead.
        rows.toggle("Keyboard",
                    input.devices.keyboard_fallback(player)
                        ? "Off, but no controller drives player 1, so the keyboard still does."
                        : "The keyboard also drives this player (alongside the controller).",
                    p.keyboard, [&app, player](bool on) {
                        InputPlayer& changed = app.input->players[static_cast<std::size_t>(player)];
                        changed.keyboard = on;
                        // The flag is written straight into the player rather than through a
                        // setter, so refresh() has to follow it here.
                        changed.refresh();
                        save(app);
                    });
        const float deadzone = input.steering.steering_deadzone(player);
        rows.slider(wheel ? "Wheel steering dead zone" : "Steering dead zone", kSteeringHelp,
                    deadzone, 0, 0.3f, 0.01f, percent(deadzone), [&app, player](float value) {
                        app.input->steering.set_steering_deadzone(player, value);
                        save(app);
                    });
    }
    const float curve = input.steering.steering_curve(player);
    // The label marks the linear curve with a tolerance, as steps of 0.1 in floating point may not
    // land exactly on 1. A value of 1.0001 shows "1.0 (linear)", and 1.1 shows "1.1".
    rows.slider(wheel ? "Wheel steering curve" : "Steering curve", kCurveHelp, curve, 0.1f, 2.5f,
                0.1f, strprintf(std::abs(curve - 1.0f) <= 0.005f ? "%.1f (linear)" : "%.1f", curve),
                [&app, player](float value) {
                    app.input->steering.set_steering_curve(player, value);
                    save(app);
                });
    if (platform::is_mobile()) {
        return;
    }
    // The options must follow the order of MouseSteering, since the enum is cast to an index here
    // and the chosen index back to the enum in the callback.
    rows.choice("Mouse steering", kMouseHelp, {"Off", "Steer", "Steer + pedals"},
                static_cast<int>(p.mouse_steering), [&app, player](int index) {
                    app.input->steering.set_mouse_steering(player,
                                                           static_cast<MouseSteering>(index));
                    save(app);
                });
    if (p.mouse_steering != MouseSteering::Off) {
        rows.slider("Mouse steering width",
                    "How much of the window's width the mouse moves across from full lock left to "
                    "full lock right. Smaller: quicker steering.",
                    p.mouse_steering_width, 0.1f, 1.0f, 0.05f, percent(p.mouse_steering_width),
                    [&app, player](float value) {
                        app.input->steering.set_mouse_steering_width(player, value);
                        save(app);
                    });
    }
}

// Adds one row with the controller's inputs in `value` and the keyboard's in `value2`. The caller
// gets the row back to adjust its label, help or values, as race_rows does, and should finish with
// it before adding another row.
Row& ControlsPage::binding(App& app, Tools& tools, int player, bool race, const PadTarget& target,
                           bool exact) {
    const std::string label = race ? std::string(race_action_name(target)) : target_name(target);
    Row& row = tools.rows.add(Row::Kind::Binding, label, kBindingHelp);
    row.player = player;
    row.race = race;
    row.target = target;
    // While the player is on the keyboard, the device kind used to look up a profile is the
    // keyboard's, so there is no controller layout to show and that column stays empty.
    if (!on_keyboard(app, player)) {
        row.value = inputs(*app.input, player,
                           profile_of(app, player, race, BindingSet::Controller), target, exact);
    }
    row.value2 = inputs(*app.input, player, profile_of(app, player, race, BindingSet::Keyboard),
                        target, exact);
    Tools* shared = &tools;
    // The callbacks run long after this function has returned, and the guard's question may delay
    // the edit further. Target and label are therefore copied: `target` may refer to a temporary,
    // as in menu_rows. The final -1 tells the capture that no action is meant, where
    // action_binding passes the action's number.
    const auto capture = [&app, shared, player, race, target, label](bool add) {
        guard_edit(app, *shared, player, race, [shared, player, race, target, label, add] {
            shared->capture.request(player, race, add, target, label, -1);
        });
    };
    row.on_activate = [capture] { capture(false); };
    row.on_add = [capture] { capture(true); };
    // The column belongs to the page, not to the row, so it stays the same when the highlight
    // moves to another row. A step right picks the keyboard's column, any other step the
    // controller's.
    row.on_change = [this](int step) { column_ = step > 0 ? 1 : 0; };
    row.on_clear = [this, &app, shared, player, race, target] {
        // The column is read when the clear is asked for and fixed in the edit. Changing column
        // while the question is open does not redirect the deletion.
        const auto set = column_ == 1 ? BindingSet::Keyboard : BindingSet::Controller;
        guard_edit(app, *shared, player, race, [&app, player, race, target, set] {
            if (race) {
                app.input->bindings.clear_race_target(player, target, set);
            } else {
                app.input->bindings.clear_target(player, target, set);
            }
            save(app);
        });
    };
    return row;
}

// Works like binding, but for chords, which belong to an action and not to a pad target. Chords
// have no standard layout that could replace a custom set, so no edit here goes through
// guard_edit. The capture gets an empty target and the action's number instead.
Row& ControlsPage::action_binding(App& app, Tools& tools, int player, PadAction action) {
    const std::string label(pad_action_name(action));
    const char* purpose = action == PadAction::RecenterView
                              ? "Puts the seat and the screen where you are looking now."
                              : "In races, while a race song plays.";
    Row& row = tools.rows.add(Row::Kind::Binding, label, std::string(purpose) + kChordHelp);
    row.player = player;
    row.action = static_cast<int>(action);
    if (!on_keyboard(app, player)) {
        row.value = chords(app, player, action, BindingSet::Controller);
    }
    row.value2 = chords(app, player, action, BindingSet::Keyboard);
    Tools* shared = &tools;
    row.on_activate = [shared, player, action, label] {
        shared->capture.request(player, false, false, {}, label, static_cast<int>(action));
    };
    row.on_add = [shared, player, action, label] {
        shared->capture.request(player, false, true, {}, label, static_cast<int>(action));
    };
    row.on_change = [this](int step) { column_ = step > 0 ? 1 : 0; };
    row.on_clear = [this, &app, player, action] {
        const BindingSet set = column_ == 1 ? BindingSet::Keyboard : BindingSet::Controller;
        app.input->bindings.clear_chords(player, action, set);
        save(app);
    };
    return row;
}

void ControlsPage::race_rows(App& app, Tools& tools, int player) {
    Row& heading = tools.rows.heading(player_text(player) + "race controls");
    heading.columns = true;
    // In this mode the race takes its input from the menu buttons. The rows then keep their race
    // names, but add the menu button or axis each one comes from.
    const bool reads_menu = who(app, player).race_reads_menu;
    for (const RaceTarget& each : kRaceTargets) {
        Row& row = binding(app, tools, player, true, each.target, each.exact);
        if (!reads_menu) {
            continue;
        }
        const PadTarget& target = each.target;
        const std::string name = target_name(target);
        // L1 and R3 both look back in this mode. The R3 row is emptied, and its inputs are added
        // to the L1 row below, so that they are not shown under an action they don't perform.
        if (target == PadTarget::of(PadButton::R3)) {
            row.value.clear();
            row.value2.clear();
            row.help =
                "ZV3 original: the menu buttons' R3 looks back, so nothing shows the "
                "overlay. Editing it makes custom race controls from ZV3 original plus the "
                "change.";
        } else if (target == PadTarget::of(PadButton::L1)) {
            const PadTarget r3 = PadTarget::of(PadButton::R3);
            if (!on_keyboard(app, player)) {
                // The row already holds L1's inputs, and R3's are appended. If L1 is on "LB" and
                // R3 on "RS", the row shows "LB, RS"; if L1 has none, just "RS".
                row.value =
                    with(row.value,
                         inputs(*app.input, player,
                                profile_of(app, player, true, BindingSet::Controller), r3, false));
            }
            row.value2 = with(
                row.value2, inputs(*app.input, player,
                                   profile_of(app, player, true, BindingSet::Keyboard), r3, false));
            row.label += " (L1, R3)";
            row.help =
                "ZV3 original: the race reads the menu buttons, so this is L1's and R3's "
                "(the right stick's click). Editing it makes custom race controls from ZV3 "
                "original plus the change.";
        } else {
            row.label += " (" + name + ")";
            row.help = "ZV3 original: the race reads the menu buttons, so this is " + name +
                       "'s. Editing it makes custom race controls from ZV3 original plus the "
                       "change.";
        }
    }
}

void ControlsPage::menu_rows(App& app, Tools& tools, int player) {
    Row& heading = tools.rows.heading(player_text(player) + "menu buttons");
    heading.columns = true;
    InputManager& input = *app.input;
    const bool stored = input.bindings.has_custom(player, false);
    const bool custom = input.bindings.is_custom(player);
    // The first option names the layout of the device in use, so its text changes with the device.
    // "Custom" can only be the second, and index 1 in the callback means the stored set.
    std::vector<std::string> options{kKinds[static_cast<std::size_t>(who(app, player).kind)]};
    if (stored) {
        options.emplace_back("Custom");
    }
    const char* help = custom   ? "Custom menu buttons are in use (below). The layout keeps them "
                                  "for later."
                       : stored ? "The DualShock 2's buttons, as the game's menus read them. Your "
                                  "custom set is kept: choose Custom to use it."
                                : "The DualShock 2's buttons, as the game's menus read them.";
    tools.rows.choice("Menu buttons", help, std::move(options), custom ? 1 : 0,
                      [&app, player](int chosen) {
                          if (chosen == 1) {
                              app.input->bindings.use_custom(player, false);
                          } else {
                              app.input->bindings.reset_bindings(player);
                          }
                          save(app);
                      });
    // Runs through the buttons and then the axes by number, so both enums must count up from 0
    // without gaps. Axes are added whole and not exact, so each row also shows the inputs bound to
    // its halves.
    for (int button = 0; button < static_cast<int>(kPadButtonCount); ++button) {
        binding(app, tools, player, false, PadTarget::of(static_cast<PadButton>(button)), false);
    }
    for (int axis = 0; axis < static_cast<int>(kPadAxisCount); ++axis) {
        binding(app, tools, player, false, PadTarget::of(static_cast<PadAxis>(axis)), false);
    }
}

// Fixes the order in which a player's bindings appear: race, song, then menu. Each group sets
// `columns` on its heading before its rows are added.
void ControlsPage::binding_rows(App& app, Tools& tools, int player) {
    race_rows(app, tools, player);
    Row& songs = tools.rows.heading(player_text(player) + "song controls");
    songs.columns = true;
    action_binding(app, tools, player, PadAction::NextSong);
    action_binding(app, tools, player, PadAction::PreviousSong);
    menu_rows(app, tools, player);
}

}  // namespace trov::settings
