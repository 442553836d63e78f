#pragma once

#include <cstdint>
#include <string_view>

#include "game/state/game_state.h"
#include "sim/spec/engine_condition.h"

// The engine's and the oil's wear: how old the oil reads, the power that wear leaves, and what a
// run starts from and does to a car's condition.

namespace trov::game {

/// How old the oil is for its gauge, 0 fresh to 1 worn.
float oil_age(float oil);
/// The power factor that the engine's and the oil's wear leave.
float engine_factor(const CarCondition& condition);
/// Whether races started by that menu action carry the car's condition.
bool carries_engine_condition(std::string_view mode);
/// The condition that a race starts from.
sim::EngineCondition run_condition(const CarCondition& condition);
/// The condition after driving that far.
sim::EngineCondition driven(sim::EngineCondition condition, float metres);
void end_run(GameState& state, std::int32_t i, const sim::EngineCondition& condition,
             std::uint32_t units);

}  // namespace trov::game
