#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace trov::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

constexpr bool is_continuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

/// Appends a code point. None is refused: a lone surrogate takes three bytes.
void append(std::string& text, char32_t code);

/// The code point at `position`, which must lie in the text and moves past it. A byte that starts
/// no complete sequence gives `invalid` and is the only one consumed.
char32_t next(std::string_view text, std::size_t& position, char32_t invalid = kReplacement);

/// Like `next`, but only a well-formed sequence counts: an overlong form, a surrogate or a code
/// above U+10FFFF gives `invalid` too, and consumes only its first byte.
char32_t next_valid(std::string_view text, std::size_t& position, char32_t invalid = kReplacement);

std::u32string decode(std::string_view text);
std::string encode(std::u32string_view codes);

/// The number of characters.
std::size_t length(std::string_view text);

/// The first `count` characters, or the whole text when it has fewer.
std::string_view prefix(std::string_view text, std::size_t count);

/// The longest start of the text that has at most `max_bytes` bytes and splits no character.
std::string_view cut(std::string_view text, std::size_t max_bytes);

/// Removes the last character, if there is one.
void pop_back(std::string& text);

}  // namespace trov::utf8
