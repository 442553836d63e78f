#pragma once

#include <cstdint>
#include <string_view>

#include "game/state/game_state.h"

namespace trov::data {
class CarDatabase;
}

namespace trov::game {

/// Stores a setting slider's position in `work`: its member or members, the TCS level counted
/// the other way round, or the gear ratios made again for a new auto level. `car` is the garage
/// car whose fitted parts decide. False for a name that is no such slider. Tyre sliders and the
/// event's entry rules are the setting pages' own (`slider_set`).
bool write_slider(const data::CarDatabase& database, const GarageCar& car, GarageCar& work,
                  std::string_view name, std::int32_t value);

}  // namespace trov::game
