#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace trov {

/// C0, DEL and C1: each can move the cursor of a terminal or start a line of the log.
constexpr bool is_control(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

/// Whether a name holds a control character: a C0 or DEL byte, or a C1 spelt in UTF-8. A byte that
/// starts no UTF-8 counts as a letter of some other encoding.
bool holds_control(std::string_view text);

/// A text from outside (another machine, a file, a folder's name) as it may be shown and logged:
/// its well-formed UTF-8 only, without control characters (C0, DEL and C1), line and paragraph
/// separators, or format characters, the bidirectional overrides and isolates among them, so that
/// it can neither forge lines in the log or on a screen nor turn the text around it.
std::string outside_text(std::string_view text);

/// The same in place, for a caller that must not allocate: what is kept moves to the front, and
/// its length is returned.
std::size_t keep_outside_text(std::span<char> text);

}  // namespace trov
