/*
 * Turns a text of "key=value" items into a DebugPreset. read_preset fetches the text from the
 * environment, parse_preset cuts it at the commas, and apply_item looks up the key in a table of
 * setters, which convert the value and write one field or, for two keys, the pause flag as well.
 * Items are applied from left to right, so a repeated key keeps its last value.
 */
#include "race/screen/launch/debug_preset.h"

#include <cstdlib>
#include <functional>
#include <map>

#include "core/process/environment.h"

namespace trov::race_screen {
namespace {

using Setter = std::function<void(DebugPreset&, const std::string&)>;

// The C library's conversions: text that is no number gives 0.
std::int32_t to_int(const std::string& value) {
    // Reading stops at the first character that does not fit, so "12x" gives 12.
    return std::atoi(value.c_str());
}
double to_real(const std::string& value) {
    return std::atof(value.c_str());
}
// Only the exact text "0" is false, so "mt=" and "mt=00" both ask for a manual gearbox.
bool to_bool(const std::string& value) {
    return value != "0";
}

// These makers turn a pointer to a field into a setter. The pointer is captured by value, because
// the setter lives on in the table after the maker returns.
template <typename T>
Setter text_of(T DebugPreset::*field) {
    return [field](DebugPreset& preset, const std::string& value) { preset.*field = value; };
}

template <typename T>
Setter int_of(T DebugPreset::*field) {
    return
        [field](DebugPreset& preset, const std::string& value) { preset.*field = to_int(value); };
}

// The cast lets float and double fields share one maker.
template <typename T>
Setter real_of(T DebugPreset::*field) {
    return [field](DebugPreset& preset, const std::string& value) {
        preset.*field = static_cast<T>(to_real(value));
    };
}

Setter bool_of(bool DebugPreset::*field) {
    return
        [field](DebugPreset& preset, const std::string& value) { preset.*field = to_bool(value); };
}

/// Either of these also opens the pause menu.
Setter int_and_pause(std::int32_t DebugPreset::*field) {
    // Order counts here: "pause_sel=2,pause=0" ends with the pause off, "pause=0,pause_sel=2" with
    // it on.
    return [field](DebugPreset& preset, const std::string& value) {
        preset.*field = to_int(value);
        preset.pause = true;
    };
}

// The table is built at the first call and kept for the life of the program. std::less<> lets it
// be searched with a string_view, without making a string for the key. A new preset field can be
// set from the text only once it has a row here.
const std::map<std::string, Setter, std::less<>>& setters() {
    static const std::map<std::string, Setter, std::less<>> table = {
        {"course", text_of(&DebugPreset::course)},
        {"car", text_of(&DebugPreset::car)},
        {"cam", int_of(&DebugPreset::cam)},
        {"paint", int_of(&DebugPreset::paint)},
        {"auto", bool_of(&DebugPreset::auto_drive)},
        {"mt", bool_of(&DebugPreset::mt)},
        {"hud", bool_of(&DebugPreset::hud)},
        {"perf", bool_of(&DebugPreset::perf)},
        {"gpusync", bool_of(&DebugPreset::gpusync)},
        {"sheen", bool_of(&DebugPreset::sheen)},
        {"pause", bool_of(&DebugPreset::pause)},
        {"pause_sel", int_and_pause(&DebugPreset::pause_sel)},
        {"prerace", bool_of(&DebugPreset::prerace)},
        {"zvq", bool_of(&DebugPreset::zvq)},
        {"watch", bool_of(&DebugPreset::watch)},
        {"save", bool_of(&DebugPreset::save)},
        {"ghost", bool_of(&DebugPreset::ghost)},
        {"music", bool_of(&DebugPreset::music)},
        {"warp", real_of(&DebugPreset::warp)},
        {"quit", real_of(&DebugPreset::quit)},
        {"rwarp", real_of(&DebugPreset::rwarp)},
        {"retry", real_of(&DebugPreset::retry)},
        {"demo_drive", bool_of(&DebugPreset::demo_drive)},
        {"leave", real_of(&DebugPreset::leave)},
        {"place", int_of(&DebugPreset::place)},
        {"exit_laps", int_of(&DebugPreset::exit_laps)},
        {"pause_at", real_of(&DebugPreset::pause_at)},
        {"skip_at", real_of(&DebugPreset::skip_at)},
        {"pod_prompt", int_of(&DebugPreset::pod_prompt)},
        {"replay", text_of(&DebugPreset::replay)},
        {"event", text_of(&DebugPreset::event)},
        {"p2", bool_of(&DebugPreset::p2)},
        {"quick", bool_of(&DebugPreset::quick)},
        {"laps", int_of(&DebugPreset::laps)},
        {"split", text_of(&DebugPreset::split)},
        {"car2", text_of(&DebugPreset::car2)},
        {"tt_event", text_of(&DebugPreset::tt_event)},
        {"script", text_of(&DebugPreset::script)},
        {"line", real_of(&DebugPreset::line)},
        {"pod_stops", int_of(&DebugPreset::pod_stops)},
        {"pod_stops2", int_of(&DebugPreset::pod_stops2)},
        {"prize", int_of(&DebugPreset::prize)},
        {"demo", bool_of(&DebugPreset::demo)},
        {"qm", text_of(&DebugPreset::qm)},
        {"ropts", int_and_pause(&DebugPreset::ropts)},
        {"rmode", int_of(&DebugPreset::rmode)},
        {"rtarget", int_of(&DebugPreset::rtarget)},
        {"hudmode", int_of(&DebugPreset::hudmode)},
        {"ritems", int_of(&DebugPreset::ritems)},
        {"rcam", int_of(&DebugPreset::rcam)},
        {"lcursor", real_of(&DebugPreset::lcursor)},
        {"oyaw", real_of(&DebugPreset::oyaw)},
        {"opitch", real_of(&DebugPreset::opitch)},
        {"odist", real_of(&DebugPreset::odist)},
    };
    return table;
}

void apply_item(DebugPreset& preset, std::string_view item) {
    // The cut is at the first "=", so a value may hold more of them. Keys must match exactly, with
    // case and spaces. An item without "=" or with an unknown key changes nothing, while "cam="
    // does count and sets 0.
    const std::size_t equals = item.find('=');
    if (equals == std::string_view::npos) {
        return;
    }
    const auto setter = setters().find(item.substr(0, equals));
    if (setter != setters().end()) {
        setter->second(preset, std::string(item.substr(equals + 1)));
    }
}

}  // namespace

DebugPreset parse_preset(std::optional<std::string_view> text) {
    DebugPreset preset;
    // No text and empty text differ: both give the default values, but only empty text marks the
    // preset as present.
    if (!text) {
        return preset;
    }
    preset.present = true;
    std::string_view rest = *text;
    while (true) {
        const std::size_t comma = rest.find(',');
        // With no comma left, substr takes the whole rest, so the last item is applied before the
        // loop ends. "car=a,laps=3" applies "car=a", then "laps=3". A comma at the end only adds
        // an empty item, which is skipped. A value cannot hold a comma itself.
        apply_item(preset, rest.substr(0, comma));
        if (comma == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(comma + 1);
    }
    return preset;
}

DebugPreset read_preset() {
    // This string owns the characters that parse_preset looks at through views, so it must live
    // until the parse returns. The preset itself holds copies.
    const std::optional<std::string> text = env("TROV_RACE");
    return text ? parse_preset(*text) : parse_preset(std::nullopt);
}

}  // namespace trov::race_screen
