#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/data/zv_data.h"
#include "game/shop/part_offers.h"
#include "game/state/check.h"
#include "game/state/game_state.h"
#include "sim/spec/engine_condition.h"

// Parts, tyres, wheels, the car wash and the oil change of the ridden car, and the engine's and
// oil's wear.

namespace trov::game {

/// The car at `ride`, or null when none is ridden.
GarageCar* ridden_car(GameState& state);
const GarageCar* ridden_car(const GameState& state);

/// The part the car's database offers for the goods, at the disc's prices.
std::optional<PartOffer> scaled_offer(const ZvData& data, const std::string& code,
                                      std::int32_t goods);
bool owns_goods(const GarageCar& car, std::int32_t goods);
/// Fits the goods' part (or for level 0 the stock part) and takes that part's stock settings.
bool fit_goods(const ZvData& data, GarageCar& car, std::int32_t goods);

Check can_buy_part(const ZvData& data, const GameState& state, std::int32_t goods);
bool buy_part(const ZvData& data, GameState& state, std::int32_t goods);
bool fit_part(const ZvData& data, GameState& state, std::int32_t goods);
std::int64_t all_tires_price(const ZvData& data, const GameState& state);
Check can_buy_all_tires(const ZvData& data, const GameState& state);
bool buy_all_tires(const ZvData& data, GameState& state);

Check can_buy_wheel(const ZvData& data, const GameState& state, const std::string& name);
bool buy_wheel(const ZvData& data, GameState& state, const std::string& name);
bool fit_wheel(const ZvData& data, GameState& state, std::int32_t i, const std::string& name);

/// The ridden car and the money for a service of that price.
Check can_pay_service(const GameState& state, std::int32_t price);

float oil_age(float oil);
bool carries_engine_condition(std::string_view mode);
sim::EngineCondition run_condition(const CarCondition& condition);
sim::EngineCondition driven(sim::EngineCondition condition, float metres);
void end_run(GameState& state, std::int32_t i, const sim::EngineCondition& condition,
             std::uint32_t units);

}  // namespace trov::game
