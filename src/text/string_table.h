#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/bytes/bytes.h"
#include "disc/release/language.h"

namespace trov::text {

/// An "MLTX" file: named texts in several languages, left in the game's encoding.
struct StringTable {
    std::vector<Language> pool_languages;
    std::vector<std::string> entry_names;
    /// For each language, one text per entry.
    std::vector<std::vector<std::string>> pools;

    /// Throws FormatError.
    static StringTable parse(ByteSpan data);

    /// Both give -1 for what the table lacks.
    int find(std::string_view name) const;
    int pool_of(Language language) const;
    /// Empty for a language without a pool. Throws std::out_of_range for a bad entry.
    const std::string& raw(std::size_t entry, Language language) const;
    /// How many of the language's texts are not empty.
    std::size_t filled(Language language) const;
};

}  // namespace trov::text
