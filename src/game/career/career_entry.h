#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/random.h"
#include "game/career/career_types.h"
#include "game/state/check.h"
#include "game/state/game_state.h"

// Entering an event: its rules, the car's breaches of them, open series, and the opponents that
// line up with their paints.

namespace trov::game {

std::optional<EventRules> event_rules(const ZvData& data, const std::string& code);
EntryCheck check_entry(const ZvData& data, const GameState& state, const std::string& code,
                       const GarageCar& car);
Check can_enter(const ZvData& data, const GameState& state, const std::string& code);
bool series_unlocked(const ZvData& data, const GameState& state, const std::string& series);
/// Whether a build differs from the car's stock one, and the table that decided.
std::pair<bool, int> tuned_build(const data::CarDatabase& database, const std::string& code,
                                 const data::PartIds& parts);
std::vector<std::string> pick_opponents(const ZvData& data, const GameState& state,
                                        const std::string& code, std::string_view mode,
                                        GameRandom& random, std::vector<int>* paints);
int pool_paint(const ZvData& data, const std::string& label, std::int32_t color);
std::vector<int> pool_paints(const ZvData& data, const std::string& code,
                             const std::vector<std::string>& opponents);

}  // namespace trov::game
