#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// A device tag names one controller so that a binding finds it again after a restart:
// "Name@s:serial", "Name@p:path", "Name" or "Name#2", in that order of preference.

namespace trov {

struct DeviceId {
    std::string name;
    std::string serial;
    std::string path;
};

struct ParsedTag {
    std::string name;
    std::string serial{};
    std::string path{};
    /// Position among the devices of that name, from 1.
    int ordinal = 1;
};

std::string device_tag(std::span<const DeviceId> devices, std::size_t index);
/// The member is set, and no other device of the same name shares it.
bool unique_among_name(std::span<const DeviceId> devices, std::size_t index,
                       std::string DeviceId::*member);
ParsedTag parse_tag(std::string_view tag);
/// The index of the device the tag names, or -1.
int find_device_tag(std::span<const DeviceId> devices, std::string_view tag);
/// As `find_device_tag`, but never `exclude`.
int resolve_device_tag(std::span<const DeviceId> devices, std::string_view tag, int exclude);
/// "Wheel" or "Wheel 2", whether or not the device is connected.
std::string device_tag_label(std::span<const DeviceId> devices, std::string_view tag);

/// Percent-escapes the characters listed in `reserved`, for use inside a configuration line.
std::string escape_tag(std::string_view tag, std::string_view reserved);
std::string unescape_tag(std::string_view text);

}  // namespace trov
