#pragma once

#include <span>

#include "sim/build/mode_rules.h"
#include "sim/car/tick_records.h"

namespace trov::sim::exact {

/// Car indices from the leader back; -1 beyond the field.
using RunningOrder = std::array<int, kMaxCars>;

/// Brings the order, and each car's `rank`, up to date. Cars that are level keep their places.
void rank(std::span<Car> cars, RunningOrder& order);

/// The same, except that free practice goes by best laps.
void race_ranking(std::span<Car> cars, RunningOrder& order, Conductor mode);

void keep_best_lap(Car& car, std::uint32_t time);

}  // namespace trov::sim::exact
