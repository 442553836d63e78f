#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/state/game_state.h"

// How the career text writes its texts and bit sets so that each is one token free of blanks.

namespace trov::game::save_text {

/// "-" for an empty text; "%XX" for blanks, "%", and bytes from 0x80; "%2D" for a lone "-".
std::string esc(std::string_view text);

/// The inverse of `esc`. Returns false for an escape that is no hexadecimal byte.
bool unesc(std::string_view token, std::string& text);

/// Exactly 22 lower-case hexadecimal digits, the lowest flags first: digit k holds flags 4k to
/// 4k + 3.
std::string owned_to_hex(const std::bitset<kGoodsBits>& owned);

/// Takes at most 22 digits and ignores the rest; false for one that is not hexadecimal.
bool owned_from_hex(std::string_view token, std::bitset<kGoodsBits>& owned);

}  // namespace trov::game::save_text
