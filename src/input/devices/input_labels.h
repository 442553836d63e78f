#pragma once

#include <string>

#include "input/devices/device_list.h"

namespace trov {

/// A source as the player reads it: "Key Space", "Left stick X +", "Wheel 2: Button 4". `own` is
/// the player's device, if any, whose printed button labels are used.
std::string describe_source(const InputSource& source, const DeviceList& devices,
                            const InputDevice* own);

}  // namespace trov
