#pragma once

#include <string>

#include "game/state/game_state.h"

// A career as plain text: the magic line "TROV-ZVMODE 1", one record a line (a keyword, then its
// values separated by single spaces), and "end". Records the reader does not know are skipped, and
// values still at their defaults are mostly left out, so a new career is a short file.

namespace trov::game {

/// The format version this build writes and reads.
inline constexpr int kSaveTextVersion = 1;

/// The whole text. Values that the reader could not take back (a NaN, an infinity) are written as
/// the field's default.
std::string save_to_text(const GameState& state);

/// Throws FormatError "zvmode save: ..." for text that is not a whole save of this version.
GameState load_from_text(const std::string& text);

}  // namespace trov::game
