/*
 * Implements the ConfigKey overloads of IniDocument. They unpack the constant's section and name
 * and pass them to the string overloads, so both forms work on the same entries. Switch reading is
 * the exception: it goes through switch_value instead of the string form of is_on.
 */
#include "core/documents/config_key.h"

#include <optional>
#include <string>

#include "core/documents/ini.h"
#include "core/text/strings.h"

namespace trov {
namespace {

constexpr std::string_view kOn = "on";
constexpr std::string_view kOff = "off";

/// "on" and "off" in any letter case, and the "1" and "0" that older files hold.
std::optional<bool> switch_value(std::string_view text) {
    if (equals_ignore_case(text, kOn) || text == "1") {
        return true;
    }
    if (equals_ignore_case(text, kOff) || text == "0") {
        return false;
    }
    return std::nullopt;
}

}  // namespace

std::string_view config_type_name(ConfigType type) {
    switch (type) {
    case ConfigType::on_off:
        return "on/off";
    case ConfigType::whole:
        return "whole number";
    case ConfigType::decimal:
        return "number";
    case ConfigType::word:
        return "word";
    case ConfigType::text:
        return "text";
    }
    // Reached only by a value that is none of the enumerators, such as one made by a cast.
    return "text";
}

std::optional<std::string> IniDocument::get(const ConfigKey& key) const {
    return get(key.section, key.name);
}

std::string IniDocument::get_or(const ConfigKey& key) const {
    return get_or(key.section, key.name, key.fallback);
}

std::string IniDocument::get_or(const ConfigKey& key, std::string_view fallback) const {
    return get_or(key.section, key.name, fallback);
}

// The fallback is compared with "on" directly, not through switch_value, so a key declared with
// the fallback "1" would default to off.
bool IniDocument::is_on(const ConfigKey& key) const {
    return is_on(key, equals_ignore_case(key.fallback, kOn));
}

// A missing entry and an unrecognised value both end as nullopt and so give the fallback: "ON" is
// true, "0" is false, and "maybe" is whatever the caller passed.
bool IniDocument::is_on(const ConfigKey& key, bool fallback) const {
    const std::optional<std::string> value = get(key);
    return (value ? switch_value(*value) : std::nullopt).value_or(fallback);
}

void IniDocument::set_on(const ConfigKey& key, bool on) {
    set(key, on ? kOn : kOff);
}

void IniDocument::set(const ConfigKey& key, std::string_view value) {
    set(key.section, key.name, value);
}

void IniDocument::reserve_value(const ConfigKey& key, std::size_t bytes) {
    reserve_value(key.section, key.name, bytes);
}

void IniDocument::remove(const ConfigKey& key) {
    remove(key.section, key.name);
}

}  // namespace trov
