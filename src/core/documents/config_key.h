#pragma once

#include <cstdint>
#include <string_view>

namespace trov {

/// What a key of config.ini holds, and so how it is read and written.
enum class ConfigType : std::uint8_t {
    on_off,   ///< a switch, written "on" or "off"; "1" and "0", which older files hold, read the
              ///< same
    whole,    ///< a whole number
    decimal,  ///< a number that may have a fraction
    word,     ///< one of a few words, which the key's meaning names
    text,     ///< free text: a name, a path, a list
};

/// One key of config.ini: where it is, what it holds and what it does. Every key is a constant of
/// the table under core/config, so that each reader and writer names it the same way and a
/// misspelt key does not compile. A plain constant; any thread.
struct ConfigKey {
    std::string_view section;
    std::string_view name;
    ConfigType type;
    std::string_view fallback;  ///< what a missing key reads as; empty when nothing is stored
    std::string_view meaning;   ///< one or two sentences for the player's settings page
};

/// A name for each type, as the settings page prints it.
std::string_view config_type_name(ConfigType type);

}  // namespace trov
