/*
 * Keeps the list of open joysticks in step with SDL and shares them out between the players.
 * `open_connected` takes in what is already plugged in, `handle_event` follows later arrivals and
 * removals, and `assign` runs after such a change or a new choice of controller. The same events
 * settle whether the keyboard or a controller was used last. A player may have no device, so the
 * lookups allow for null, and input is read through readers built on request over this shared
 * state.
 */
#include "input/input_devices.h"

#include <SDL3/SDL_events.h>
#include <SDL3/SDL_hints.h>
#include <SDL3/SDL_joystick.h>

#include <cstdlib>
#include <utility>

#include "input/devices/device_assignment.h"
#include "input/feedback/force_feedback.h"

namespace trov {
namespace {

// About half of an axis's range up to 32767, so that a drifting stick or a light touch does not
// count as use.
constexpr int kStickUsed = 16000;

/// Volume and media keys say nothing about what the player plays with.
bool is_playing_key(SDL_Scancode code) {
    // Leaves out the keys from mute to volume down, and those from `SDL_SCANCODE_MODE` up.
    return code < SDL_SCANCODE_MUTE || (code > SDL_SCANCODE_VOLUMEDOWN && code < SDL_SCANCODE_MODE);
}

}  // namespace

void InputDevices::open_connected(ForceFeedback& force_feedback) {
    // Stays 0 if SDL returns no array, so the loop is skipped and freeing null does nothing.
    int count = 0;
    SDL_JoystickID* ids = SDL_GetJoysticks(&count);
    for (int i = 0; i < count; ++i) {
        add_device(ids[i], force_feedback);
    }
    SDL_free(ids);
    // Done once after the loop, so that the players' devices are chosen from the full list and not
    // from the first one opened.
    assign();
}

void InputDevices::handle_event(const SDL_Event& event, ForceFeedback& force_feedback) {
    if (event.type == SDL_EVENT_JOYSTICK_ADDED) {
        add_device(event.jdevice.which, force_feedback);
        assign();
    } else if (event.type == SDL_EVENT_JOYSTICK_REMOVED) {
        remove_device(event.jdevice.which, force_feedback);
        assign();
    } else if (event.type == SDL_EVENT_KEY_DOWN) {
        keyboard_mouse.note_key_down(event.key.scancode);
    }
    note_last_used(event);
}

void InputDevices::note_last_used(const SDL_Event& event) {
    switch (event.type) {
    case SDL_EVENT_KEY_DOWN:
        // Can turn the flag on but not off. Repeats are left out, or a key held down would claim
        // the flag back from a pad in use.
        keyboard_last |= !event.key.repeat && is_playing_key(event.key.scancode);
        break;
    case SDL_EVENT_GAMEPAD_AXIS_MOTION:
        // Can turn the flag off but not on: 16000 leaves it alone, 16001 clears it. The value is
        // widened to int first, so -32768 has a valid absolute value.
        keyboard_last &= std::abs(event.gaxis.value) <= kStickUsed;
        break;
    case SDL_EVENT_JOYSTICK_HAT_MOTION:
    case SDL_EVENT_JOYSTICK_BUTTON_DOWN:
    case SDL_EVENT_GAMEPAD_BUTTON_DOWN:
        keyboard_last = false;
        break;
    default:
        break;
    }
}

void InputDevices::add_device(std::uint32_t id, ForceFeedback& force_feedback) {
    // SDL also announces joysticks that were there from the start, so an id may arrive here a
    // second time.
    if (list.find(id)) {
        return;
    }
    if (auto opened = InputDevice::open(id, force_feedback)) {
        list.add(std::move(opened));
    }
}

void InputDevices::remove_device(std::uint32_t id, ForceFeedback& force_feedback) {
    // The feedback keeps a pointer to the gamepad, so it has to let go before the device leaves
    // the list.
    force_feedback.forget(id);
    list.remove(id);
}

void InputDevices::assign() {
    assign_player_devices(players_, list);
}

std::vector<std::string> InputDevices::device_names() const {
    std::vector<std::string> names;
    for (const DeviceId& id : list.ids()) {
        names.push_back(id.name);
    }
    return names;
}

std::string InputDevices::device_name(int player) const {
    if (const InputDevice* own = device(player)) {
        return own->name;
    }
    return keyboard_active(player) ? "Keyboard" : "No device";
}

SDL_Gamepad* InputDevices::gamepad(int player) const {
    const InputDevice* own = device(player);
    return own ? own->gamepad : nullptr;
}

bool InputDevices::dualsense(int player) const {
    const InputDevice* own = device(player);
    return own && own->dualsense_pad;
}

void InputDevices::set_device_filter(int player, std::string choice) {
    players_[player].controller = choice.empty() ? kAutoController : std::move(choice);
    assign();
}

bool InputDevices::keyboard_active(int player) const {
    const InputPlayer& p = players_[player];
    return p.keyboard || p.controller == kKeyboardController || keyboard_fallback(player);
}

bool InputDevices::keyboard_fallback(int player) const {
    const InputPlayer& p = players_[player];
    // The second player gets the keyboard by setting or choice alone; a player who has it by
    // setting needs no fallback.
    if (player != 0 || p.keyboard) {
        return false;
    }
    // The wheel preset is only a guess for a wheel that SDL does not know.
    const InputDevice* own = device(player);
    // Once the player has custom bindings for the wheel, it no longer counts as guessed.
    const bool guessed_wheel = p.kind == DeviceKind::Wheel && own && !own->sdl_wheel &&
                               !p.bindings.controller_custom(DeviceKind::Wheel, false);
    return guessed_wheel || p.menu_combined.keyboard_only();
}

SourceReader InputDevices::reader_for(int player, bool keyboard_allowed) const {
    return {list, keyboard_mouse, players_[player], device(player), keyboard_allowed};
}

SourceReader InputDevices::reader_for_nobody(const InputDevice* device,
                                             bool keyboard_allowed) const {
    // Built once and kept until the program ends, so a reader can go on referring to it after this
    // call.
    static const InputPlayer nobody;
    return {list, keyboard_mouse, nobody, device, keyboard_allowed};
}

void InputDevices::set_background(bool on) {
    background = on;
    apply_background();
}

void InputDevices::hold_background(bool on) {
    // Stored apart from `background`, so ending the hold does not lose the player's setting.
    hold = on;
    apply_background();
}

void InputDevices::apply_background() {
    if (reads_background()) {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    } else {
        // Returns the hint to its default, which may come from the environment, instead of forcing
        // it to "0".
        SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
    }
}

}  // namespace trov
