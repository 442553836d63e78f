#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "text/jis_table.h"

/// The game's text encoding: ASCII, mixed with two-byte codes for a character of an ISO 8859 page
/// or a kanji. A text ends at its first zero byte. Nothing here throws: what cannot be decoded
/// becomes U+FFFD, and what cannot be encoded a question mark. `jis` may be null.
namespace trov::text {

/// A font code is a Unicode value, except that 0x80 to 0x9F hold what Windows-1252 has there.
constexpr std::uint16_t kNoFontCode = 0xFFFF;

char32_t font_code_to_unicode(std::uint16_t code);
std::uint16_t unicode_to_font_code(char32_t character);
/// Page 0 is Windows-1252.
std::uint16_t iso8859_to_font_code(std::uint32_t part, std::uint8_t byte);

/// One character of encoded text.
struct GameChar {
    enum class Kind { latin, kanji, undefined };
    Kind kind;
    std::uint16_t code;  ///< a font code or a JIS code
};

/// Removes the first character from `text`. Gives none, and leaves `text` alone, at its end and at
/// a two-byte code that is cut short.
std::optional<GameChar> take_game_char(std::string_view& text);

std::u32string decode_game_text(std::string_view text, const JisTable* jis = nullptr);
std::string game_text_to_utf8(std::string_view text, const JisTable* jis = nullptr);
/// The same, folded onto the characters that the interface's own fonts have.
std::string game_text_for_ui(std::string_view text, const JisTable* jis = nullptr);
std::string encode_game_text(std::u32string_view text, const JisTable* jis = nullptr);

/// Both count whole characters, and never split a two-byte code.
std::size_t game_text_length(std::string_view text);
std::string game_text_prefix(std::string_view text, std::size_t characters);

}  // namespace trov::text
