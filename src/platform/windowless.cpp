/*
 * Decides from arguments and environment whether a run is windowless, which SDL events count as
 * real input, and how fast such a run draws. `windowless_run` falls back on `scripted_run` when
 * neither an option nor a variable settles the matter. The decision is not stored by itself:
 * `set_windowless` must be called for `windowless` to report it.
 */
#include "platform/windowless.h"

#include <SDL3/SDL_events.h>

#include <algorithm>
#include <cctype>

#include "core/log/log.h"
#include "core/text/strings.h"

namespace trov::platform {
namespace {

// Any non-empty value of one of these makes a run scripted, even "0".
constexpr const char* kScriptVariables[] = {
    "TROV_POINTER_SCRIPT", "TROV_KEY_SCRIPT",       "TROV_ZV3MENU_SCRIPT",
    "TROV_ZV3MENU_OPEN",   "TROV_ZVSETTING_SCRIPT", "TROV_ZVMODE_FAKE_RACE",
    "TROV_RACE",           "TROV_QUICKRACE",        "TROV_ONLINE",
    "TROV_MENU",           "TROV_VIEWER",           "TROV_MOD_ZIP",
    "TROV_PCSX2_PACK",     "TROV_SAVE_TEXTURES"};

/// SDL numbers its events in blocks of 256; these are the first of each block of input events.
constexpr std::uint32_t kInputBlocks[] = {
    SDL_EVENT_KEY_DOWN,      SDL_EVENT_MOUSE_MOTION,     SDL_EVENT_JOYSTICK_AXIS_MOTION,
    SDL_EVENT_FINGER_DOWN,   SDL_EVENT_CLIPBOARD_UPDATE, SDL_EVENT_DROP_FILE,
    SDL_EVENT_SENSOR_UPDATE, SDL_EVENT_PEN_PROXIMITY_IN};

bool windowless_flag = false;

/// A decimal number that fills the whole text: no spaces, no sign, no hexadecimal.
std::optional<double> whole_decimal(std::string_view text) {
    // The first character rules out signs, spaces, "inf" and "nan"; the character set below rules
    // out hexadecimal.
    const bool starts_plainly =
        !text.empty() &&
        (std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.');
    const bool decimal = text.find_first_not_of("0123456789.eE+-") == std::string_view::npos;
    return starts_plainly && decimal ? parse_double(text) : std::nullopt;
}

std::string_view value_of(const EnvLookup& lookup, const char* name) {
    // Calling an empty `std::function` would throw, so it is tested first. Unset and empty
    // variables look the same to callers.
    const char* value = lookup ? lookup(name) : nullptr;
    return value ? value : "";
}

}  // namespace

bool scripted_run(const std::vector<std::string>& args, const EnvLookup& lookup) {
    // The distance to the end is 0 when "--shot" is absent and 1 when it is the last argument, so
    // it counts only with an argument after it.
    if (args.end() - std::ranges::find(args, "--shot") > 1) {
        return true;
    }
    return std::ranges::any_of(kScriptVariables,
                               [&](const char* name) { return !value_of(lookup, name).empty(); });
}

bool windowless_run(const std::vector<std::string>& args, const EnvLookup& lookup) {
    // Searching backwards lets the last of the two options win, and either one overrides the
    // variables.
    for (auto arg = args.rbegin(); arg != args.rend(); ++arg) {
        if (*arg == "--visible" || *arg == "--headless") {
            return *arg == "--headless";
        }
    }
    // Comes before the headless variable and the script check, so it overrides both.
    if (value_of(lookup, "TROV_VISIBLE") == "1") {
        return false;
    }
    return value_of(lookup, "TROV_HEADLESS") == "1" || scripted_run(args, lookup);
}

void set_windowless(bool on) {
    windowless_flag = on;
}

bool windowless() {
    return windowless_flag;
}

bool is_real_input(std::uint32_t event_type) {
    // Only this run of window events counts; the rest of their block, such as resizing, is left
    // out, so the block list cannot cover them.
    if (event_type >= SDL_EVENT_WINDOW_MOUSE_ENTER && event_type <= SDL_EVENT_WINDOW_FOCUS_LOST) {
        return true;
    }
    // Clearing the low byte gives the first event of the block: key up, 0x301, becomes 0x300,
    // which is key down.
    return std::ranges::count(kInputBlocks, event_type & ~0xFFu) != 0;
}

std::optional<Pace> parse_pace(std::string_view text) {
    if (text == "off") {
        return Pace{Pace::Mode::off, 0};
    }
    if (text == "display") {
        return Pace{Pace::Mode::display, 0};
    }
    const std::optional<double> fps = text.size() <= 15 ? whole_decimal(text) : std::nullopt;
    // The negated range test also refuses NaN; 1 and 1000 themselves are accepted.
    if (!fps || !(*fps >= 1 && *fps <= 1000)) {
        return std::nullopt;
    }
    return Pace{Pace::Mode::rate, *fps};
}

Pace pace_from_args(const std::vector<std::string>& args) {
    Pace pace;
    // The bound guarantees a value after the option, so a trailing "--pace" is passed over without
    // a warning.
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] != "--pace") {
            continue;
        }
        // Stepping over the value keeps it from being examined as an option. For "--pace 30 --pace
        // fast" the result stays 30, with one warning.
        const std::string& value = args[++i];
        if (const auto parsed = parse_pace(value)) {
            pace = *parsed;
        } else {
            log_message(LogLevel::warning,
                        "--pace %s: expected frames a second (1 to 1000), display or off",
                        value.c_str());
        }
    }
    return pace;
}

}  // namespace trov::platform
