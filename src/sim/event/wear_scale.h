#pragma once

#include "sim/build/race_config.h"

namespace trov::data {
class CarDatabase;
}

namespace trov::race {

/// Makes tyres wear `multiplier` (at least 1) times as fast. An event without tyre wear borrows
/// another's curve, an endurance race's if possible; when there is none, that is only logged.
void apply_wear_x(sim::exact::RaceConfig& config, int multiplier, const data::CarDatabase& db);

}  // namespace trov::race
