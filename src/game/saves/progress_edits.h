#pragma once

#include <cstdint>
#include <string>

#include "game/data/catalog.h"
#include "game/state/game_state.h"

// The edits that the save editor and the save page make to a career field by field, keeping
// what must agree (races and wins, medals and licences held) in agreement. They change the state
// in memory only.

namespace trov::game {

enum class EngineState : std::int32_t { fresh, run_in, worn };
enum class OilState : std::int32_t { fresh, used };

/// The counters show five digits.
inline constexpr std::uint32_t kMaxRaceCount = 99999;

/// Wins follow races down.
void set_races(GameState& state, std::uint32_t count);
/// Races follow wins up.
void set_wins(GameState& state, std::uint32_t count);

/// Places 0 to 7 are stored; any other removes the event's result.
void set_race_best(GameState& state, const std::string& code, std::int32_t place);
void clear_race_results(GameState& state);

/// The Vexlin edition's save transfer: the credits, every licence held and every missing medal
/// bronze. Once only: false when it was applied already.
bool apply_vexlin_transfer(GameState& state, std::int64_t amount);

/// The championship of a series: its first round's code ending in "00"; empty without rounds.
std::string championship_code(const RaceSeries& series);

/// What the editor shows of a car's engine and oil, and the values it writes back.
EngineState engine_state(float engine);
float engine_wear(EngineState state);
float oil_value(OilState state);

}  // namespace trov::game
