#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/career/career_prizes.h"
#include "game/career/career_types.h"
#include "game/state/game_state.h"

// Booking a race result: prize money, counters, best places, trophy bits, championship points and
// the championship's end with its bonus, trophy model and title prize.

namespace trov::game {

Award record_race(const ZvData& data, GameState& state, const PrizeDesk& desk,
                  const std::string& code, std::int32_t place);
bool start_championship(const ZvData& data, GameState& state, const std::string& code);
Award record_round(const ZvData& data, GameState& state, const PrizeDesk& desk, std::int32_t place,
                   std::vector<std::int32_t> order);
/// The trophy bits of a paid finish in an event of grade 5 to 8.
void note_race_prize(GameState& state, const EventRules& rules, std::int32_t place,
                     std::int64_t money);
/// Draws and books a championship's trophy model.
std::int32_t pick_trophy(const ZvData& data, GameState& state);

}  // namespace trov::game
