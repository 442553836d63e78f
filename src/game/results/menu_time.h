#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace trov::race {

/// The nine characters of an empty time, DEL taking a digit's cell: "--'--.---".
inline constexpr char kBlankMenuTime[] = "\x7F\x7F'\x7F\x7F.\x7F\x7F\x7F";

/// "m'ss.mmm", from an hour on "h:mm'ss.mmm"; the game's "no time" is the blank time.
std::string menu_time_text(std::uint32_t ms);
/// Rounded to milliseconds; a negative time is the blank time.
std::string menu_time_text(double seconds);
/// A menu time as a log line writes it: the dashes as plain '-', not the fonts' DEL.
std::string logged_time_text(std::string_view time);

}  // namespace trov::race
