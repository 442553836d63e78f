/*
 * Each frame turns the devices' state into the pads that the game reads. `update` first brings the
 * inputs up to date, then evaluates both players, and then builds the pad that any device can
 * drive, which takes in player 1's finished menu pad. The clock moves on before the feedback runs,
 * as the forces are timed by it.
 */
#include "input/input_manager.h"

#include <SDL3/SDL_keyboard.h>

#include "core/config/game_keys.h"
#include "core/documents/ini.h"
#include "core/text/strings.h"
#include "input/devices/player_settings.h"
#include "input/evaluation.h"
#include "input/settings/setting_values.h"

namespace trov {
namespace {

constexpr int kPlayers[] = {0, 1};

}  // namespace

// Player 2's defaults are set before the devices open, because opening them already hands devices
// to the players.
InputManager::InputManager() {
    players[1].keyboard = false;
    players[1].bindings.second_keys = true;
    devices.open_connected(feedback.force_feedback);
}

void InputManager::load(const IniDocument& doc) {
    feedback.force_feedback.set_config(ForceFeedbackConfig::load(doc));
    for (const int player : kPlayers) {
        load_player_settings(players[player], player, doc);
    }
    touch.set_phone_vibration(SectionReader(doc, player_section(0)).word("phone_vibration") ==
                              "on");
    devices.set_background(doc.is_on(config::input::background));
    devices.xinput_driver = to_lower(doc.get_or(config::input::xbox_driver)) == "xinput";
    // Comes after the players' settings are loaded, since the assignment goes by their choices and
    // tags.
    devices.assign();
}

void InputManager::save(IniDocument& doc) const {
    feedback.force_feedback.config().save(doc);
    for (const int player : kPlayers) {
        save_player_settings(players[player], player, doc, touch.phone_vibration);
    }
    doc.set_on(config::input::background, devices.background);
    // The Xbox driver's choice is only read: a player's value stays in the document, since no
    // save removes a key.
}

// Events and the frame

void InputManager::handle_event(const SDL_Event& event) {
    devices.handle_event(event, feedback.force_feedback);
    bindings.handle_event(event);
}

void InputManager::update(double dt) {
    bindings.update_capture();
    devices.list.note_moved_axes();
    devices.keyboard_mouse.update_mouse();
    for (const int player : kPlayers) {
        update_actions(player);
        // The tilt must be fresh before `evaluate`, whose reader returns it for tilt sources.
        update_tilt(player, dt);
        evaluate(player, dt);
    }
    evaluate_any_device(dt);
    choose_menu_pad();
    devices.keyboard_mouse.end_frame();
    clock += dt;
    feedback.update(dt);
}

void InputManager::update_actions(int player) {
    Player& p = players[player];
    // While a binding is being captured, actions are cleared rather than left as they were, so the
    // captured input triggers none and no earlier one stays held.
    if (bindings.capturing()) {
        p.actions_held = p.actions_pressed = 0;
        p.chord_inputs.clear();
    } else {
        evaluate_actions(p, devices.reader_for(player, devices.keyboard_active(player)));
    }
}

void InputManager::update_tilt(int player, double dt) {
    const Device* own = devices.device(player);
    // The player's own device is asked if its accelerometer is on, otherwise the touch device. The
    // choice is made before the reading: an own device that gives none is not replaced by the
    // touch device, and the tilt then keeps its last value.
    if (const auto reading = own && own->accel_on ? own->acceleration() : touch.acceleration()) {
        players[player].update_tilt(*reading, dt);
    }
}

void InputManager::evaluate(int player, double dt) {
    Player& p = players[player];
    const SourceReader reader = devices.reader_for(player, devices.keyboard_active(player));
    const EvaluationMode race{.race = true,
                              .steering_deadzone = steering.steering_deadzone(player)};
    // The menu and race profiles keep separate ramps, so evaluating one does not disturb the
    // other's progress. Only the race evaluation gets the steering dead zone.
    p.menu_pad = evaluate_profile(reader, p.menu_combined, p.menu_ramp, dt, {});
    p.race_pad = evaluate_profile(reader, p.race_profile(), p.race_ramp, dt, race);
    if (!p.mouse_profile.bindings.empty()) {
        // The mouse profile is read with keys and mouse buttons allowed even if the keyboard is
        // not this player's. The null device leaves untagged controller sources without a reading.
        PadState mouse = evaluate_profile(devices.reader_for_nobody(nullptr, true), p.mouse_profile,
                                          p.mouse_ramp, dt, race);
        // Having a mouse profile must not by itself make the mouse's pad count as connected in the
        // merge.
        mouse.connected = false;
        p.race_pad = merge_pads(std::array{p.race_pad, mouse});
    }
    // The curve comes after the merge, so it bends the mouse's steering as well; a curve of 1
    // leaves the axis untouched.
    if (const float curve = steering.steering_curve(player); curve != 1.0f) {
        p.race_pad.set_axis(PadAxis::LX, curved_steering(p.race_pad.axis_fine(PadAxis::LX), curve));
    }
}

void InputManager::evaluate_any_device(double dt) {
    any_pads.clear();
    any_pads.push_back(players[0].menu_pad);
    // This evaluation stands for the keyboard, and its ramps carry over between frames in
    // `any_ramp`.
    any_pads.push_back(
        evaluate_profile(devices.reader_for_nobody(nullptr, true), pad_layout(), any_ramp, dt, {}));
    for (const auto& other : devices.list.all()) {
        if (other->gamepad) {
            // Each gamepad's ramps start from rest every frame.
            gamepad_ramp.clear();
            // Keys and mouse buttons are shut out here, as the keyboard already has its own entry
            // above.
            const SourceReader reader = devices.reader_for_nobody(other.get(), false);
            any_pads.push_back(evaluate_profile(reader, pad_layout(), gamepad_ramp, dt, {}));
        }
    }
    any_pad = merge_pads(any_pads);
}

void InputManager::choose_menu_pad() {
    const bool has_gamepad = devices.gamepad(0) != nullptr;
    // A joystick here is a device that SDL does not offer as a gamepad.
    const bool has_joystick = devices.device(0) && !has_gamepad;
    const bool has_keyboard = devices.keyboard_active(0) && SDL_HasKeyboard();
    menus_use_any_pad =
        !menus_drivable(players[0].menu_combined, has_gamepad, has_joystick, has_keyboard);
}

}  // namespace trov
