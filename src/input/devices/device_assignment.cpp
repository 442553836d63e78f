/*
 * Shares the connected devices between the two players. Each pass draws from one list of free
 * devices, and a device leaves that list as soon as it is handed over, which keeps it from
 * reaching both players. The hand-over then derives the player's kind and rebuilds the profiles
 * that depend on it.
 */
#include "input/devices/device_assignment.h"

#include <SDL3/SDL_gamepad.h>

#include <algorithm>

#include "core/text/strings.h"

namespace trov {
namespace {

using Devices = std::vector<const InputDevice*>;

// The match ignores case and accepts a part of the name; the first match in connection order wins.
// Null means that the player gets the keyboard kind.
const InputDevice* pick_named_device(const Devices& free, const std::string& controller) {
    if (controller == kKeyboardController) {
        return nullptr;
    }
    const auto found = std::ranges::find_if(free, [&](const InputDevice* device) {
        return contains(to_lower(device->name), to_lower(controller));
    });
    return found == free.end() ? nullptr : *found;
}

// The list is taken by value, so devices tagged by the other player are ruled out for this choice
// only. Equal ranks go to the device connected first.
const InputDevice* pick_auto_device(Devices free, const InputPlayer& other,
                                    const DeviceList& devices) {
    for (const std::string& tag : other.bindings.devices()) {
        std::erase(free, devices.find_tagged(tag));
    }
    const auto best = std::ranges::min_element(free, {}, &InputDevice::auto_rank);
    return best == free.end() ? nullptr : *best;
}

void hand_over(InputPlayer& player, int index, const InputDevice* device) {
    const bool named_wheel =
        player.controller != kAutoController && player.controller == player.wheel_device;
    player.device = device ? device->id : 0;
    player.kind =
        device_kind(device, device && device->gamepad, named_wheel, device && device->wheel);
    // The wheel kind implies a device, so the pointer can be followed here.
    if (player.kind == DeviceKind::Wheel && device->wheel && !device->sdl_wheel) {
        player.bindings.adopt_joystick_sets();
    }
    // The combined profiles are built from the kind and the bindings, so both must be settled
    // first.
    player.refresh();
    if (device && device->gamepad) {
        SDL_SetGamepadPlayerIndex(device->gamepad, index);
    }
}

}  // namespace

// The gamepad test comes before the wheel tests: a gamepad stays a pad even when it is named as
// the wheel.
DeviceKind device_kind(bool has_device, bool gamepad, bool named_wheel, bool wheel) {
    if (!has_device) {
        return DeviceKind::Keyboard;
    }
    if (gamepad) {
        return DeviceKind::Pad;
    }
    return named_wheel || wheel ? DeviceKind::Wheel : DeviceKind::Joystick;
}

void assign_player_devices(std::span<InputPlayer, 2> players, const DeviceList& devices) {
    Devices free;
    for (const auto& device : devices.all()) {
        free.push_back(device.get());
    }
    // If player 0 is automatic and player 1 names a device, player 1 is served first.
    for (const bool automatic : {false, true}) {
        for (const int index : {0, 1}) {
            InputPlayer& player = players[index];
            if ((player.controller == kAutoController) != automatic) {
                continue;
            }
            const InputDevice* device = automatic
                                            ? pick_auto_device(free, players[1 - index], devices)
                                            : pick_named_device(free, player.controller);
            hand_over(player, index, device);
            std::erase(free, device);
        }
    }
}

}  // namespace trov
