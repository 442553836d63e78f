#pragma once

#include "pad/control_inputs.h"

namespace trov::race {

struct Replay;

/// Hands a replay's inputs out tick by tick. Where there are none it gives idle ones.
struct ReplayPlayer {
    const Replay* replay = nullptr;  ///< Not owned.
    std::uint32_t tick = 0;          ///< How many have been handed out. It stops at the end.

    sim::ControlInputs next_inputs();

    // Of the tick handed out last.
    sim::ControlInputs second_inputs() const;
    int driver_kind() const;
};

}  // namespace trov::race
