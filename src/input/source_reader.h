#pragma once

#include <optional>

#include "input/devices/device_list.h"
#include "input/devices/input_player.h"
#include "input/devices/keyboard_mouse.h"

namespace trov {

/// Reads physical inputs on behalf of one player. A view that lives for one evaluation.
struct SourceReader {
    const DeviceList& devices;
    const KeyboardMouse& keyboard_mouse;
    const InputPlayer& player;
    /// What untagged controller sources read; may be null.
    const InputDevice* device;
    bool keyboard_allowed;

    /// None when nothing stands behind the source.
    std::optional<float> read_source(const InputSource& source) const;
    /// The device a controller source reads; may be null. A tag never means the player's own.
    const InputDevice* device_of(const InputSource& source) const;
    bool idle_centred(const InputSource& source) const;
};

}  // namespace trov
