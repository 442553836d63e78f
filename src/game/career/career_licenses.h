#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/career/career_prizes.h"
#include "game/career/career_types.h"
#include "game/state/check.h"
#include "game/state/game_state.h"

// Six licences of eight tests: their codes, what a time earns, and which pages and tests open.

namespace trov::game {

/// 0..5 for a code that begins with a licence's prefix; -1 otherwise.
std::int32_t license_index_of(std::string_view code);
bool license_held(const GameState& state, std::int32_t license);
bool license_all_gold(const GameState& state, std::int32_t license);
std::int32_t highest_license(const GameState& state);
Check can_open_license_page(const GameState& state, std::int32_t page);
Check can_take_test(const GameState& state, const std::string& code);
std::int32_t judge(const ZvData& data, const std::string& code, bool finished, double seconds);
Award record_license_medal(const ZvData& data, GameState& state, const PrizeDesk& desk,
                           const std::string& code, std::int32_t medal, double seconds);

}  // namespace trov::game
