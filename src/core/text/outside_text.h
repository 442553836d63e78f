#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace trov {

/// A text from outside (another machine, a file, a folder's name) as it may be shown and logged:
/// its well-formed UTF-8 only, without control characters (C0, DEL and C1), line and paragraph
/// separators, or format characters, the bidirectional overrides and isolates among them, so that
/// it can neither forge lines in the log or on a screen nor turn the text around it.
std::string outside_text(std::string_view text);

/// The same in place, for a caller that must not allocate: what is kept moves to the front, and
/// its length is returned.
std::size_t keep_outside_text(std::span<char> text);

}  // namespace trov
