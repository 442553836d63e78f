#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "sim/view/vehicle_state.h"

namespace trov::race_screen {

class LoggerSession;

/// The car that the logger replay draws as its ghost this frame.
struct LoggerGhost {
    /// The analysis race's own ghost car, the second run's, is drawn where the field has one.
    bool exact = false;
    /// Otherwise, or when the field has none, track A's lap as its re-run recorded it.
    std::optional<sim::VehicleState> recorded;
};

/// Where a lap recorded a state a step stands at `tick` of the replay and `fraction` of the step
/// after it. `states` begin at `start_tick`; `valid` marks the states that may be drawn, and
/// counts only when it covers them all. None before the lap, at its last state and beyond.
std::optional<sim::VehicleState> recorded_ghost_state(const std::vector<sim::VehicleState>& states,
                                                      const std::vector<bool>& valid,
                                                      std::uint32_t start_tick, std::uint32_t tick,
                                                      float fraction, double step);

/// The ghost of the logger replay at `tick` and `fraction`, with `step` seconds a tick; nothing
/// unless the logger replay `plays`.
LoggerGhost logger_ghost(const LoggerSession& session, bool plays, std::uint32_t tick,
                         float fraction, double step);

}  // namespace trov::race_screen
