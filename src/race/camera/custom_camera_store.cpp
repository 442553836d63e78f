/*
 * Turns camera lists into numbered ini sections and back, and gives new ids and names when lists
 * are joined. Reading starts each camera from its defaults, overwrites what the section holds and
 * clamps the result; the loader then drops cameras without a usable id or name. Saving removes the
 * old camera sections, leaves the others in place and appends the new ones. Export and import run
 * the same two paths on a document of their own, so both uses share one format.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

#include "core/documents/ini.h"
#include "core/text/strings.h"
#include "core/text/utf8.h"
#include "race/camera/custom_camera.h"

// Custom cameras as sections of an ini document, and their export and import.
namespace trov::race {
namespace {

constexpr std::string_view kSectionPrefix = "custom_camera";
constexpr std::string_view kExportSection = "trov_cameras";
constexpr std::string_view kExportComment =
    "# Trovale cameras: Settings > Cameras > Import cameras\n";

// Needs the prefix, then at least one digit and nothing else: custom_camera12 matches,
// custom_camera and custom_camera_x do not. Saving erases by this test, so a looser one would
// delete unrelated sections.
bool is_camera_section(std::string_view name) {
    if (!name.starts_with(kSectionPrefix) || name.size() == kSectionPrefix.size()) {
        return false;
    }
    return std::ranges::all_of(name.substr(kSectionPrefix.size()),
                               [](char c) { return c >= '0' && c <= '9'; });
}

/// A number that strtof read in full or in part, when finite.
std::optional<float> number(const IniDocument::Section& section, std::string_view key) {
    const std::optional<std::string> text = section.get(key);
    if (!text) {
        return std::nullopt;
    }
    char* end = nullptr;
    const float value = std::strtof(text->c_str(), &end);
    // An end pointer that has not moved means no number was found. Text after a number is ignored,
    // so "47.9 deg" reads as 47.9, while "inf" and "nan", which strtof accepts, are refused here.
    if (end == text->c_str() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// A missing or unreadable value leaves the field alone, so the caller's default stays.
void read_number(const IniDocument::Section& section, std::string_view key, float& field) {
    if (const std::optional<float> value = number(section, key)) {
        field = *value;
    }
}

std::string lower_value(const IniDocument::Section& section, std::string_view key) {
    return to_lower(section.get(key).value_or(""));
}

/// Ids that an int cannot hold are no ids.
std::int32_t read_id(const IniDocument::Section& section) {
    const std::optional<float> value = number(section, "id");
    // The range is checked before the cast, because converting a float that the integer cannot
    // hold is undefined. A result of 0 makes the loader drop the section; 3.7 is cut to 3.
    if (!value || *value >= 2147483648.0f || *value < 1) {
        return 0;
    }
    return static_cast<std::int32_t>(*value);
}

// Case does not matter, and bonnet and cockpit are accepted beside hood and incar. Any other word,
// or a missing key, becomes follow.
CustomCamera::Mount read_mount(const IniDocument::Section& section) {
    const std::string mount = lower_value(section, "mount");
    if (mount == "body") {
        return CustomCamera::Mount::body;
    }
    if (mount == "hood" || mount == "bonnet") {
        return CustomCamera::Mount::hood;
    }
    if (mount == "incar" || mount == "cockpit") {
        return CustomCamera::Mount::incar;
    }
    return mount == "roof" ? CustomCamera::Mount::roof : CustomCamera::Mount::follow;
}

CustomCamera read_camera(const IniDocument::Section& section) {
    CustomCamera camera;
    camera.id = read_id(section);
    camera.name = std::string(trim(section.get("name").value_or("")));
    // A section without this key is enabled, since just "no" turns it off. The car, hud and mirror
    // flags below work the other way round and need their exact word to be set.
    camera.enabled = lower_value(section, "enabled") != "no";
    camera.mount = read_mount(section);
    read_number(section, "x", camera.x);
    read_number(section, "y", camera.y);
    read_number(section, "z", camera.z);
    read_number(section, "yaw", camera.yaw);
    read_number(section, "pitch", camera.pitch);
    read_number(section, "roll", camera.roll);
    read_number(section, "fov", camera.fov);
    // roll_lock is the opposite share: a lock of 30 gives 70 percent. body_roll is read second, so
    // it wins when both keys are present.
    float percent = 100;
    if (const std::optional<float> lock = number(section, "roll_lock")) {
        percent = 100 - *lock;
    }
    read_number(section, "body_roll", percent);
    camera.body_roll = percent / 100;
    camera.car_hidden = lower_value(section, "car") == "hidden";
    camera.hud_incar = lower_value(section, "hud") == "incar";
    camera.mirror = lower_value(section, "mirror") == "on";
    read_number(section, "mirror_x", camera.mirror_x);
    read_number(section, "mirror_y", camera.mirror_y);
    read_number(section, "mirror_size", camera.mirror_size);
    // Text can hold values far outside the limits, so they are brought in before the camera leaves
    // this function.
    camera.clamp();
    return camera;
}

/// Three decimals at most, without trailing zeros, and never "-0".
std::string format_number(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", value);
    std::string text = buffer;
    // A finite value has three decimals here, so the zeros stripped all lie after the point: 0.700
    // becomes 0.7, 6.000 becomes 6, and 100.000 keeps its hundred.
    while (!text.empty() && text.back() == '0') {
        text.pop_back();
    }
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    // A small negative such as -0.0004 prints as -0.000 and is stripped down to -0.
    return text == "-0" ? "0" : text;
}

// Keys and words must stay in step with read_camera, or a saved camera falls back to defaults on
// loading. body_roll goes out in percent, as it is read.
void write_camera(IniDocument::Section& section, const CustomCamera& camera) {
    const auto put = [&](std::string_view key, std::string value) {
        section.entries.emplace_back(std::string(key), std::move(value));
    };
    put("id", std::to_string(camera.id));
    put("name", camera.name);
    put("enabled", camera.enabled ? "yes" : "no");
    put("mount", std::string(mount_name(camera.mount)));
    put("x", format_number(camera.x));
    put("y", format_number(camera.y));
    put("z", format_number(camera.z));
    put("yaw", format_number(camera.yaw));
    put("pitch", format_number(camera.pitch));
    put("roll", format_number(camera.roll));
    put("body_roll", format_number(camera.body_roll * 100));
    put("fov", format_number(camera.fov));
    put("car", camera.car_hidden ? "hidden" : "shown");
    put("hud", camera.hud_incar ? "incar" : "chase");
    put("mirror", camera.mirror ? "on" : "off");
    put("mirror_x", format_number(camera.mirror_x));
    put("mirror_y", format_number(camera.mirror_y));
    put("mirror_size", format_number(camera.mirror_size));
}

bool name_taken(const std::vector<CustomCamera>& cameras, std::string_view name) {
    return std::ranges::any_of(cameras,
                               [&](const CustomCamera& camera) { return camera.name == name; });
}

/// "name n" within the length limit, cut where no character is split.
std::string numbered_name(std::string_view name, int n) {
    // The suffix takes its room from the name: " 2" is two bytes long, so at most 38 bytes of the
    // name are kept.
    const std::string suffix = " " + std::to_string(n);
    return std::string(utf8::cut(name, kMaxCameraNameBytes - suffix.size())) + suffix;
}

}  // namespace

std::vector<CustomCamera> load_custom_cameras(const IniDocument& document) {
    std::vector<CustomCamera> cameras;
    for (const IniDocument::Section& section : document.sections) {
        if (cameras.size() >= kMaxCustomCameras) {
            break;
        }
        if (!is_camera_section(section.name)) {
            continue;
        }
        CustomCamera camera = read_camera(section);
        // The first section with a given id wins and later ones are dropped. Dropped sections do
        // not count towards the limit of 32.
        if (camera.id > 0 && !camera.name.empty() && !find_custom_camera(cameras, camera.id)) {
            cameras.push_back(std::move(camera));
        }
    }
    return cameras;
}

void save_custom_cameras(IniDocument& document, const std::vector<CustomCamera>& cameras) {
    std::erase_if(document.sections, [](const IniDocument::Section& section) {
        return is_camera_section(section.name);
    });
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        // Sections are numbered from 1 by place in the list, not by camera id.
        IniDocument::Section section{.name = std::string(kSectionPrefix) + std::to_string(i + 1)};
        write_camera(section, cameras[i]);
        document.sections.push_back(std::move(section));
    }
}

// The pointer leads into the vector, so it must not be kept across a change to the list.
const CustomCamera* find_custom_camera(const std::vector<CustomCamera>& cameras, int id) {
    const auto found = std::ranges::find(cameras, id, &CustomCamera::id);
    return found == cameras.end() ? nullptr : &*found;
}

int new_custom_camera_id(const std::vector<CustomCamera>& cameras) {
    std::int32_t largest = 0;
    for (const CustomCamera& camera : cameras) {
        largest = std::max(largest, camera.id);
    }
    if (largest < std::numeric_limits<std::int32_t>::max()) {
        return largest + 1;
    }
    // The largest id is taken, so the smallest free one serves.
    for (int id = 1;; ++id) {
        // The search ends: n cameras hold at most n different ids, so one of 1 to n + 1 is free.
        if (!find_custom_camera(cameras, id)) {
            return id;
        }
    }
}

std::string new_custom_camera_name(const std::vector<CustomCamera>& cameras) {
    // Three cameras give "Camera 4", or the next number up whose name is free.
    for (std::size_t n = cameras.size() + 1;; ++n) {
        std::string name = "Camera " + std::to_string(n);
        if (!name_taken(cameras, name)) {
            return name;
        }
    }
}

std::string export_custom_cameras(const std::vector<CustomCamera>& cameras) {
    IniDocument document;
    // Import passes over this section, because its name does not match the camera prefix.
    document.set(kExportSection, "version", "1");
    save_custom_cameras(document, cameras);
    return std::string(kExportComment) + document.serialize();
}

std::vector<CustomCamera> import_custom_cameras(std::string_view text) {
    return load_custom_cameras(IniDocument::parse(text));
}

int add_custom_cameras(std::vector<CustomCamera>& list, const std::vector<CustomCamera>& imported) {
    int added = 0;
    for (const CustomCamera& camera : imported) {
        if (list.size() >= kMaxCustomCameras) {
            break;
        }
        CustomCamera copy = camera;
        // The id is worked out against the growing list, so it also avoids those given earlier in
        // this loop.
        copy.id = new_custom_camera_id(list);
        if (name_taken(list, copy.name)) {
            for (int n = 2;; ++n) {
                // Candidates are built from the imported name, so a second clash gives "Hood 3"
                // rather than "Hood 2 3".
                if (std::string candidate = numbered_name(camera.name, n);
                    !name_taken(list, candidate)) {
                    copy.name = std::move(candidate);
                    break;
                }
            }
        }
        list.push_back(std::move(copy));
        ++added;
    }
    return added;
}

std::string camera_file_name(std::string_view name) {
    constexpr std::string_view kUnsafe = "/\\:*?\"<>|";
    std::string kept;
    for (const char c : name) {
        // The unsigned cast keeps the bytes of non-ASCII UTF-8 characters; as negative chars they
        // would fail the test and be lost.
        if (static_cast<unsigned char>(c) >= 0x20 && kUnsafe.find(c) == std::string_view::npos) {
            kept.push_back(c);
        }
    }
    std::string result(trim(kept));
    while (!result.empty() && result.back() == '.') {
        result.pop_back();
    }
    // "Turn 1: exit.." becomes "Turn 1 exit.ini", and a name with nothing left becomes
    // "Camera.ini".
    return (result.empty() ? std::string("Camera") : result) + ".ini";
}

}  // namespace trov::race
