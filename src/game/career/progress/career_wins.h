#pragma once

#include <string>
#include <utility>

#include "game/data/zv_data.h"
#include "game/state/game_state.h"

// Which of the career's races are won: a league's, a series', all of them.

namespace trov::game {

bool league_complete(const ZvData& data, const GameState& state, const std::string& league);
/// The races of a series ("..._0000") and how many of them were won.
std::pair<int, int> series_results(const ZvData& data, const GameState& state,
                                   const std::string& key);
bool all_result_codes_won(const ZvData& data, const GameState& state);
/// Whether a prize set's name or a result code stands for a whole series ("..._0000").
bool is_series_key(const std::string& name);

}  // namespace trov::game
