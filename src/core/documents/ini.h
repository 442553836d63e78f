#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/documents/config_key.h"

namespace trov {

/// Sections of `key = value` lines, in file order. Comments and spacing are not preserved, names
/// are case-sensitive, and values are plain text. A plain value, used by one thread at a time.
struct IniDocument {
    struct Section {
        std::string name;  ///< Empty for the lines before the first header.
        std::vector<std::pair<std::string, std::string>> entries;

        /// The value of the first entry with this key.
        std::optional<std::string> get(std::string_view key) const;
    };

    /// No two share a name. References into this list last until a section is added.
    std::vector<Section> sections;

    /// Never fails: lines that make no sense are skipped.
    static IniDocument parse(std::string_view text);
    /// Settings and descriptions, typed or written by us: a player's config.ini with every pad
    /// bound and every camera edited is some tens of kilobytes. A larger file is not read.
    static constexpr std::uint64_t kLargestFile = 16ull << 20;

    /// A file that cannot be read, or is larger than `kLargestFile`, gives nothing; `*refusal`,
    /// if given, then says why unless the file is missing.
    static std::optional<IniDocument> load(const std::string& path, std::string* refusal = nullptr);

    /// Line breaks inside a name, key or value become blanks, so that no text can add lines.
    std::string serialize() const;
    bool save(const std::string& path) const;

    const Section* find(std::string_view section) const;
    Section& get_or_add(std::string_view section);

    std::optional<std::string> get(std::string_view section, std::string_view key) const;
    std::string get_or(std::string_view section, std::string_view key,
                       std::string_view fallback = {}) const;

    /// A switch is on when it reads "on" in any letter case; a missing one is `fallback`.
    bool is_on(std::string_view section, std::string_view key, bool fallback = false) const;
    /// Writes "on" or "off".
    void set_on(std::string_view section, std::string_view key, bool on);

    /// Replaces the first entry with this key, or adds one.
    void set(std::string_view section, std::string_view key, std::string_view value);

    /// Room for a value of `bytes` in the first entry with this key, if there is one, so that
    /// setting a value of that length or less takes no new memory. Nothing else changes.
    void reserve_value(std::string_view section, std::string_view key, std::size_t bytes);

    /// Removes every entry with this key; the section stays.
    void remove(std::string_view section, std::string_view key);

    /// The same verbs for a key of config.ini, named through its table. A missing key reads as
    /// the key's fallback; a switch reads "on", "off", "1" and "0" in any letter case, and any
    /// other value as its fallback. A switch is written "on" or "off", and nothing else.
    std::optional<std::string> get(const ConfigKey& key) const;
    std::string get_or(const ConfigKey& key) const;
    /// For a key whose default depends on the platform or the disc.
    std::string get_or(const ConfigKey& key, std::string_view fallback) const;
    bool is_on(const ConfigKey& key) const;
    bool is_on(const ConfigKey& key, bool fallback) const;
    void set_on(const ConfigKey& key, bool on);
    void set(const ConfigKey& key, std::string_view value);
    void reserve_value(const ConfigKey& key, std::size_t bytes);
    void remove(const ConfigKey& key);
};

}  // namespace trov
