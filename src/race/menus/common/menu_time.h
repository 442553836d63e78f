#pragma once

#include <cstdint>
#include <string>

namespace trov::race {

/// The nine characters of an empty time, DEL taking a digit's cell: "--'--.---".
inline constexpr char kBlankMenuTime[] = "\x7F\x7F'\x7F\x7F.\x7F\x7F\x7F";

/// "m'ss.mmm", from an hour on "h:mm'ss.mmm"; the game's "no time" is the blank time.
std::string menu_time_text(std::uint32_t ms);
/// Rounded to milliseconds; a negative time is the blank time.
std::string menu_time_text(double seconds);

}  // namespace trov::race
