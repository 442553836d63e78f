#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/state/game_state.h"

// The setups a player stores of a garage car, saved in the career in the order they were made. A
// setup belongs to a car code, so every car of that code can load it.

namespace trov::game {

/// Stores the car's setup and keeps the newest ten of its code.
void save_setting_file(GameState& state, const GarageCar& car);

/// Stores the car's setup at the end of the list; a valid `index` is replaced, keeping its label.
void write_setting_file(GameState& state, const GarageCar& car, std::int32_t index,
                        std::int64_t saved_at, std::int32_t power_ps);

/// False for an index outside the list.
bool delete_setting_file(GameState& state, std::int32_t index);

/// The newest setup of a code.
std::optional<SettingFile> latest_setting_file(const GameState& state, const std::string& code);

/// Copies the setup's groups of settings whose parts the car has fitted too. -1, and nothing
/// changed, for a setup of another car; else how many of the nine groups were left.
int apply_setting_file(const SettingFile& file, GarageCar& car);

}  // namespace trov::game
