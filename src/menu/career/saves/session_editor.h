#pragma once

#include <optional>
#include <string>

#include "game/state/game_state.h"

// What the save editor and the career's setting and records screens ask of the session.

namespace trov::game {

/// The live career (unsaved changes too) when the path is the session's save, else the file.
std::optional<GameState> editable_save(const std::string& path, std::string* error = nullptr);

/// Writes the edit (with saving on) and hands it to the session when it plays that file.
bool store_edited_save(const std::string& path, const GameState& state,
                       std::string* error = nullptr);

/// The records screen opens on a rankings key; false without a session.
bool begin_records(const std::string& key);

/// The setting screens work on a copy of the ridden car; false without one.
bool begin_setting(const std::string& argument);

/// The first car-setting page.
std::string setting_start_page();

}  // namespace trov::game
