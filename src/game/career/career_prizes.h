#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/career/career_types.h"
#include "game/state/game_state.h"

// Prize sets: the condition each one's name stands for, and handing out one car of a set, drawn
// by weight in a paint of its own.

namespace trov::game {

/// Where the prizes that one call hands out are noted.
struct PrizeDesk {
    bool enabled = true;
    std::int32_t* skipped = nullptr;
    std::vector<PrizeRoll>* rolls = nullptr;
};

/// The sets that the test accepts are given, each once per call; the garage indices of the cars.
std::vector<std::int32_t> give_prizes(const ZvData& data, GameState& state, const PrizeDesk& desk,
                                      const std::function<bool(const PrizeSet&)>& accept);
/// The sets that a result code earns now.
std::vector<std::int32_t> award_prizes(const ZvData& data, GameState& state, const PrizeDesk& desk,
                                       const std::string& code);
bool prize_earned(const ZvData& data, const GameState& state, const PrizeSet& set);
std::vector<const PrizeSet*> earned_prizes(const ZvData& data, const GameState& state);
std::int32_t prize_paint(const ZvData& data, std::uint32_t& rng, const PrizeCar& car);
std::int32_t pick_prize(std::uint32_t& rng, const PrizeSet& set);
/// Mixes fresh entropy into the career's generator.
void stir_career_random(GameState& state);

bool league_complete(const ZvData& data, const GameState& state, const std::string& league);
/// The races of a series ("..._0000") and how many of them were won.
std::pair<int, int> series_results(const ZvData& data, const GameState& state,
                                   const std::string& key);
bool all_result_codes_won(const ZvData& data, const GameState& state);
/// Whether a prize set's name stands for a whole series.
bool is_series_key(const std::string& name);

}  // namespace trov::game
