#pragma once

#include <span>
#include <string_view>

#include "core/documents/config_key.h"

namespace trov {

/// Keys whose section or name is made at run time, one row for the lot: a mod's switch is named
/// after its folder, a saved race's section after its number. `<...>` in a pattern stands for
/// any text.
struct ConfigFamily {
    std::string_view section;  ///< the section or its pattern, e.g. "mods.<disc>"
    std::string_view keys;     ///< a pattern, e.g. "<mod folder>", or names separated by ", "
    ConfigType type;           ///< what most of them hold
    std::string_view meaning;
};

/// A section of the table: its keys, and what the section is for.
struct ConfigSection {
    std::string_view name;
    std::string_view meaning;
    std::span<const ConfigKey* const> keys;
};

/// Every fixed key of config.ini, section by section, in the order the settings page lists
/// them. Constant; any thread.
std::span<const ConfigSection> config_sections();

/// Every family of keys made at run time. Constant; any thread.
std::span<const ConfigFamily> config_families();

/// Whether a pattern of the table, where `<...>` stands for any text, matches `text`.
bool matches_config_pattern(std::string_view pattern, std::string_view text);

/// Whether the family names this key, in whichever of its sections.
bool names_key(const ConfigFamily& family, std::string_view key);

/// Whether the family holds this key: its section matches and the key is one it names.
bool holds(const ConfigFamily& family, std::string_view section, std::string_view key);

/// Whether the table names this key of config.ini, as a fixed key or as one of a family's.
bool config_table_holds(std::string_view section, std::string_view key);

}  // namespace trov
