/*
 * Builds device tags and finds the devices they name in a list. `device_tag` picks the first form
 * that tells a device apart from others of its name; `find_device_tag` takes a tag to pieces with
 * `parse_tag` and returns the first match. Ordinals come from the order of the list, so numbered
 * tags depend on it. The escaping pair lets a tag sit inside a configuration line.
 */
#include "input/bindings/device_tag.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>

#include "core/text/strings.h"

namespace trov {
namespace {

constexpr std::string_view kSerialMark = "@s:";
constexpr std::string_view kPathMark = "@p:";

// Counts the same name before `index`: in Wheel, Pad, Wheel the last one has one before it and
// gets 2.
int ordinal_of(std::span<const DeviceId> devices, std::size_t index) {
    return 1 + static_cast<int>(
                   std::ranges::count(devices.first(index), devices[index].name, &DeviceId::name));
}

bool has_name(std::span<const DeviceId> devices, std::string_view name) {
    return std::ranges::find(devices, name, &DeviceId::name) != devices.end();
}

bool matches(std::span<const DeviceId> devices, std::size_t index, const ParsedTag& tag) {
    const DeviceId& device = devices[index];
    if (device.name != tag.name) {
        return false;
    }
    // A serial or path decides alone; when it differs, the ordinal is not tried instead.
    if (!tag.serial.empty()) {
        return device.serial == tag.serial;
    }
    if (!tag.path.empty()) {
        return device.path == tag.path;
    }
    return ordinal_of(devices, index) == tag.ordinal;
}

bool is_number(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::string numbered(const std::string& name, int ordinal) {
    return ordinal >= 2 ? name + " " + std::to_string(ordinal) : name;
}

}  // namespace

bool unique_among_name(std::span<const DeviceId> devices, std::size_t index,
                       std::string DeviceId::*member) {
    const DeviceId& device = devices[index];
    const auto same = [&](const DeviceId& other) {
        return other.name == device.name && other.*member == device.*member;
    };
    // A count of 1 is the device itself. An empty member is refused, since it tells nothing apart.
    return !(device.*member).empty() && std::ranges::count_if(devices, same) == 1;
}

std::string device_tag(std::span<const DeviceId> devices, std::size_t index) {
    const DeviceId& device = devices[index];
    if (unique_among_name(devices, index, &DeviceId::serial)) {
        return device.name + std::string(kSerialMark) + device.serial;
    }
    if (unique_among_name(devices, index, &DeviceId::path)) {
        return device.name + std::string(kPathMark) + device.path;
    }
    const int ordinal = ordinal_of(devices, index);
    return ordinal == 1 ? device.name : device.name + "#" + std::to_string(ordinal);
}

ParsedTag parse_tag(std::string_view tag) {
    // Starts with the whole tag as the name and ordinal 1, which stands when no suffix is found.
    ParsedTag parsed{std::string(tag)};
    if (const std::size_t at = tag.find(kSerialMark); at != tag.npos) {
        parsed.name = tag.substr(0, at);
        parsed.serial = tag.substr(at + kSerialMark.size());
    } else if (const std::size_t at = tag.find(kPathMark); at != tag.npos) {
        parsed.name = tag.substr(0, at);
        parsed.path = tag.substr(at + kPathMark.size());
    } else if (const std::size_t at = tag.rfind('#');
               at != tag.npos && is_number(tag.substr(at + 1))) {
        // `Wheel#2` comes here, while `Wheel#A` stays whole as a name.
        parsed.name = tag.substr(0, at);
        parsed.ordinal = INT_MAX;  // stays when the number is too large
        std::from_chars(tag.data() + at + 1, tag.data() + tag.size(), parsed.ordinal);
    }
    return parsed;
}

int find_device_tag(std::span<const DeviceId> devices, std::string_view tag) {
    ParsedTag parsed = parse_tag(tag);
    // For a device named `Pad#2` the tag first parses as the second `Pad`; with no `Pad` in the
    // list, the full text is tried as the name.
    if (!has_name(devices, parsed.name)) {
        // What looked like a suffix may be part of the device's own name.
        parsed = {std::string(tag)};
    }
    for (std::size_t i = 0; i < devices.size(); ++i) {
        if (matches(devices, i, parsed)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int resolve_device_tag(std::span<const DeviceId> devices, std::string_view tag, int exclude) {
    const int index = find_device_tag(devices, tag);
    // An excluded match gives -1 rather than a search for another device; an `exclude` of -1
    // leaves out nothing.
    return index == exclude ? -1 : index;
}

std::string device_tag_label(std::span<const DeviceId> devices, std::string_view tag) {
    if (const int index = find_device_tag(devices, tag); index >= 0) {
        return numbered(devices[index].name, ordinal_of(devices, index));
    }
    // A missing device takes its number from the tag, so one tagged by serial or path shows the
    // bare name.
    const ParsedTag parsed = parse_tag(tag);
    return numbered(parsed.name, parsed.ordinal);
}

// `reserved` must include `%`, or a literal one could be read back as an escape.
std::string escape_tag(std::string_view tag, std::string_view reserved) {
    std::string text;
    for (const char c : tag) {
        if (reserved.find(c) == reserved.npos) {
            text += c;
        } else {
            // Without the cast a byte above 127 could turn negative and print as more than two
            // digits.
            text += strprintf("%%%02X", static_cast<unsigned char>(c));
        }
    }
    return text;
}

std::string unescape_tag(std::string_view text) {
    std::string tag;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A `%` without two characters after it is kept as it stands; `%20` becomes character 32,
        // a space.
        if (text[i] == '%' && i + 2 < text.size()) {
            const char digits[] = {text[i + 1], text[i + 2], '\0'};
            tag += static_cast<char>(std::strtol(digits, nullptr, 16));
            i += 2;
        } else {
            tag += text[i];
        }
    }
    return tag;
}

}  // namespace trov
