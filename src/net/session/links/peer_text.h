#pragma once

#include <string>
#include <string_view>

namespace trov::net {

/// A text from another machine as it may be shown and logged: its well-formed UTF-8 only, without
/// control characters (C0, DEL and C1), line and paragraph separators, or format characters, the
/// bidirectional overrides and isolates among them, so that it can neither forge lines in the log
/// or on a screen nor turn the text around it.
std::string peer_text(std::string_view text);

/// The first `max` bytes, cut back to the start of a character.
std::string cut_text(std::string_view text, std::size_t max);

}  // namespace trov::net
