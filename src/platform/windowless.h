#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// A windowless run takes screenshots or plays a script: it has a hidden window and no sound, and
/// ignores the player's input.
namespace trov::platform {

/// Gives a variable's value or null. An empty function stands for an empty environment.
using EnvLookup = std::function<const char*(const char* name)>;

bool scripted_run(const std::vector<std::string>& args, const EnvLookup& lookup);
/// Scripted runs are windowless unless an option or a variable says otherwise.
bool windowless_run(const std::vector<std::string>& args, const EnvLookup& lookup);

/// Set once at start-up, before other threads exist.
void set_windowless(bool on);
bool windowless();

/// Whether events of this SDL type come from the player or the desktop.
bool is_real_input(std::uint32_t event_type);

/// How fast a windowless run draws.
struct Pace {
    enum class Mode : std::uint8_t { rate, display, off };

    Mode mode = Mode::rate;
    double fps = 60;  ///< for Mode::rate; 0 otherwise

    bool operator==(const Pace&) const = default;
};

std::optional<Pace> parse_pace(std::string_view text);
/// The last valid --pace; invalid ones are logged.
Pace pace_from_args(const std::vector<std::string>& args);

}  // namespace trov::platform
