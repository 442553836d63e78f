#pragma once

#include <string>

// How the HUD writes times and speeds. DEL (0x7F) takes a digit's cell in the disc's fonts: a dash
// where a figure is missing, and the minus sign of a difference.

namespace trov::race {

/// The game's "no time": a lap time of 99'59.999 hours.
inline constexpr long long kNoTimeMs = 359999999;

/// "m'ss.mmm"; the placeholder for a negative time or the game's "no time".
std::string format_hud_time(double seconds);

/// "%.1f" of the speed, in mph when asked, capped at 999.9; the placeholder when not above 0.
std::string hud_speed_text(float kmh, bool mph);

/// 1st, 2nd, 3rd, 4th, ..., 11th, 12th, 13th, 21st.
std::string rank_ordinal(int rank);

}  // namespace trov::race
