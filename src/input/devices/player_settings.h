#pragma once

#include <string>

#include "input/devices/input_player.h"

// A player's sections of the configuration, older forms included. `index` is 0 or 1.

namespace trov {

/// "player1" or "player2".
std::string player_section(int index);
void load_player_settings(InputPlayer& player, int index, const IniDocument& doc);
/// The phone vibration switch is saved in the first player's section.
void save_player_settings(const InputPlayer& player, int index, IniDocument& doc,
                          bool phone_vibration);

}  // namespace trov
