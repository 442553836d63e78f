/*
 * Keeps the opened devices and their identities in two vectors that run in parallel. Lookups turn
 * an SDL id or a device tag into an index that is valid for both, so the two must change together
 * and in the same order.
 */
#include "input/devices/device_list.h"

#include <utility>

#include "core/log/log.h"

namespace trov {

void DeviceList::add(std::unique_ptr<InputDevice> device) {
    log_message(LogLevel::info, "Input device connected: %s (%s)", device->name.c_str(),
                device->gamepad ? "gamepad" : "joystick");
    // The identity is copied before the move below, which leaves the local pointer null.
    identities.push_back({device->name, device->serial, device->path});
    devices.push_back(std::move(device));
}

void DeviceList::remove(std::uint32_t id) {
    const int index = index_of(id);
    if (index < 0) {
        return;
    }
    log_message(LogLevel::info, "Input device disconnected: %s", devices[index]->name.c_str());
    // Later entries shift down by one in both vectors, so an index must not be kept across a
    // removal.
    identities.erase(identities.begin() + index);
    devices.erase(devices.begin() + index);
}

void DeviceList::note_moved_axes() {
    for (const auto& device : devices) {
        device->note_moved_axes();
    }
}

int DeviceList::index_of(std::uint32_t id) const {
    for (std::size_t i = 0; i < devices.size(); ++i) {
        if (devices[i]->id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const InputDevice* DeviceList::find(std::uint32_t id) const {
    const int index = index_of(id);
    return index < 0 ? nullptr : devices[index].get();
}

const InputDevice* DeviceList::find_tagged(std::string_view tag, std::uint32_t excluded) const {
    // SDL gives no device the id 0, so the default exclusion becomes index -1.
    const int index = resolve_device_tag(identities, tag, index_of(excluded));
    return index < 0 ? nullptr : devices[index].get();
}

std::string DeviceList::tag_of(std::uint32_t id) const {
    const int index = index_of(id);
    return index < 0 ? std::string() : device_tag(identities, index);
}

}  // namespace trov
