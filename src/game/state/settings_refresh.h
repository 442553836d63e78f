#pragma once

#include "sim/spec/car_settings.h"

namespace trov::game {

/// After a part of `table` (a `data::TableId` value) is fitted, takes from `fitted` the settings
/// that belong to that part and keeps the player's values of all the others. Tables without
/// settings of their own change nothing. Any thread.
void refresh_settings(sim::CarSettings& settings, const sim::CarSettings& fitted, int table);

}  // namespace trov::game
