#pragma once

#include "sim/race/flow/step/flow_step.h"

// A free run records each of the player's laps, and restarts the best as a ghost, car 1, whenever
// the player crosses the line.

namespace trov::sim::exact {

/// Fills in the car, its body and the timing of the crossing; the rest of the snapshot stays.
void take_snapshot(FlowStep& step, int index, const Crossing& line, Snapshot& snapshot);

/// Puts a car back as it was, with its lap starting now. It stays the same entry of the race.
void restore_car(Car& car, const Snapshot& snapshot, std::uint32_t clock);

/// Where the ghost's lap begins; null without a ghost.
const Snapshot* loaded_ghost(const SoloView& solo);

/// Queues the keeping of the lap just driven, and returns where the ghost's next lap begins.
const Snapshot* close_recorded_lap(FlowStep& step, std::uint32_t time);

/// Restarts the ghost from `ghost`, if there is one, and queues the recording of the player's lap.
void begin_recorded_lap(FlowStep& step, int lap, const Crossing& line, const Snapshot* ghost);

}  // namespace trov::sim::exact
