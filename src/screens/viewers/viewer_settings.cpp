/*
 * Turns the settings text into a ViewerSettings and makes file names from titles. Each item is
 * offered to three functions in turn, which act only on keys they know. Items apply from left to
 * right, so a later one overrides an earlier one.
 */
#include "screens/viewers/viewer_settings.h"

#include <algorithm>

#include "core/maths/numeric.h"
#include "core/text/strings.h"

namespace trov {
namespace {

constexpr render::Float4 kKeyingColor{1, 0, 1, 1};

void select(ViewerSettings& settings, std::string_view key, std::string_view value,
            std::span<const std::string> names) {
    if (key == "item") {
        // With no names the last row is still 0, which keeps the clamp's range valid. With three
        // names, item=7 selects row 2 and item=-1 row 0.
        const int last = std::max(static_cast<int>(names.size()) - 1, 0);
        settings.selected = std::clamp(saturate_cast(leading_double(value)), 0, last);
    } else if (key == "find") {
        // The first name containing the text wins; without a match the earlier selection stays.
        const auto found = std::ranges::find_if(
            names, [&](const std::string& name) { return contains(name, value); });
        if (found != names.end()) {
            settings.selected = static_cast<int>(found - names.begin());
        }
    }
}

void set_number(ViewerSettings& settings, std::string_view key, float value) {
    const int whole = saturate_cast(value);
    if (key == "lod") {
        // -2 means no starting level. Other numbers are kept unclamped, among them -1 for all
        // levels.
        settings.start_lod = whole == -2 ? std::nullopt : std::optional(whole);
    } else if (key == "yaw") {
        settings.start_yaw = value;
    } else if (key == "pitch") {
        settings.start_pitch = value;
    } else if (key == "zoom") {
        settings.start_zoom = value;
    } else if (key == "wire") {
        // The clamp keeps the cast within the values 0 to 2.
        settings.options.debug_mode = static_cast<render::DebugMode>(std::clamp(whole, 0, 2));
    } else if (key == "cull") {
        // Naming the key at all turns the override on, even with cull=0.
        settings.options.cull_override = true;
        settings.options.cull_mode = static_cast<render::CullMode>(std::clamp(whole, 0, 2));
    }
}

void set_switch(ViewerSettings& settings, std::string_view key, bool on) {
    if (key == "spin") {
        settings.spin = on;
    } else if (key == "grid") {
        settings.grid = on;
    } else if (key == "full") {
        settings.view_mode = on;
    } else if (key == "clean") {
        settings.clean = on;
        // clean=1 also fills the screen, but clean=0 doesn't undo an earlier full=1. A full=0
        // after clean=1 does switch the full view off again.
        settings.view_mode = settings.view_mode || on;
    } else if (key == "key" && on) {
        settings.options.clear_color = kKeyingColor;
    } else if (key == "export") {
        settings.export_pending = on;
    }
}

}  // namespace

ViewerSettings ViewerSettings::parse(std::string_view text, std::span<const std::string> names) {
    ViewerSettings settings;
    for (const std::string_view item : split(text, ',')) {
        const std::size_t equals = item.find('=');
        if (equals == std::string_view::npos) {
            continue;
        }
        const std::string_view key = item.substr(0, equals);
        const std::string_view value = item.substr(equals + 1);
        const auto number = static_cast<float>(leading_double(value));
        select(settings, key, value, names);
        set_number(settings, key, number);
        // Any number but zero counts as on, so spin=0.5 does too.
        set_switch(settings, key, number != 0);
    }
    return settings;
}

std::string viewer_file_name(std::string_view text) {
    // Without a double blank find gives npos, and the limit of 64 characters applies. "Red Car
    // A1" becomes "red_car".
    std::string name = to_lower(text.substr(0, std::min<std::size_t>(text.find("  "), 64)));
    std::ranges::replace_if(
        name, [](char c) { return !is_alnum(c) && c != '-'; }, '_');
    // Text that is empty or starts with two blanks leaves nothing, hence the fallback name.
    return name.empty() ? "model" : name;
}

}  // namespace trov
