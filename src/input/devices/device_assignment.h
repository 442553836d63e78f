#pragma once

#include <span>

#include "input/devices/device_list.h"
#include "input/devices/input_player.h"

namespace trov {

/// Gives each player at most one device, and no device to both, then refreshes them. Players who
/// name a device choose first; the others get the best of what is left and is not tagged in the
/// other player's bindings.
void assign_player_devices(std::span<InputPlayer, 2> players, const DeviceList& devices);

DeviceKind device_kind(bool has_device, bool gamepad, bool named_wheel, bool wheel);

}  // namespace trov
