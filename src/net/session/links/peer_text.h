#pragma once

#include <string>
#include <string_view>

namespace trov::net {

/// A text from another machine without its control bytes (below 0x20, and 0x7F), so that it
/// cannot forge lines in the log or on a screen.
std::string peer_text(std::string_view text);

/// The first `max` bytes, cut back to the start of a character.
std::string cut_text(std::string_view text, std::size_t max);

}  // namespace trov::net
