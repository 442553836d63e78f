#pragma once

#include <optional>
#include <string>

#include "game/state/game_state.h"

// The only way a career reaches the disk and comes back. A save is never overwritten in place: it
// goes through the host's one durable replacement (a temporary file beside it, flushed, renamed
// over the old file, and the folder flushed after), so a failure or a power cut leaves the old
// save or the new one whole. Main thread; errors go to the optional text, and nothing here throws.

namespace trov::game {

/// True when the save is on disk under `path`; else "cannot write <path>: <why>".
bool write_save(const std::string& path, const GameState& state, std::string* error = nullptr);

/// The career in the file; empty, with the reason, when it is missing or is not a save.
std::optional<GameState> read_save(const std::string& path, std::string* error = nullptr);

/// Moves a save that cannot be read out of the way, to "<path>.unreadable-<local time>" (with
/// "-2" and on when that is taken), or copies it there when it cannot be moved. The new path, or
/// empty on failure.
std::string set_aside_save(const std::string& path, std::string* error = nullptr);

}  // namespace trov::game
