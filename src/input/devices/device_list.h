#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "input/bindings/device_tag.h"
#include "input/devices/input_device.h"

namespace trov {

/// The connected devices in the order they were opened. A device's address is stable until it is
/// removed.
class DeviceList {
public:
    void add(std::unique_ptr<InputDevice> device);
    void remove(std::uint32_t id);
    void note_moved_axes();

    const std::vector<std::unique_ptr<InputDevice>>& all() const { return devices; }
    const std::vector<DeviceId>& ids() const { return identities; }
    const InputDevice* find(std::uint32_t id) const;
    /// The device a tag names, unless it is the one with the excluded id.
    const InputDevice* find_tagged(std::string_view tag, std::uint32_t excluded = 0) const;
    /// Empty for an unknown id.
    std::string tag_of(std::uint32_t id) const;

private:
    int index_of(std::uint32_t id) const;

    std::vector<std::unique_ptr<InputDevice>> devices;
    std::vector<DeviceId> identities;
};

}  // namespace trov
