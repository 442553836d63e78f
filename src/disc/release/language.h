#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace trov::text {

/// The languages that the game's discs carry. The values are also the pool numbers of string
/// tables; files store only the two-letter codes.
enum class Language : std::uint8_t { JP, US, BR, FR, GR, IT, SP, PT, KR, CN, TW };

constexpr int kLanguageCount = 11;

const char* language_code(Language language);
/// The language's name in English.
const char* language_name(Language language);
/// Accepts exactly the two upper-case letters that `language_code` gives.
std::optional<Language> language_from_code(std::string_view code);
/// Where the volume keeps the kanji font that suits the language.
const char* kanji_font_path(Language language);

}  // namespace trov::text
