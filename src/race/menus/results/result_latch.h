#pragma once

#include "menu/flow/game_request.h"

namespace trov::race {

/// The result of a run, latched once when the run is over and posted when the race screen is left.
struct RaceResultLatch {
    menu::flow::GameResult result;
    bool latched = false;

    /// The latched result, with what may still have changed since taken from a fresh one: the
    /// pass-through flags, the dirt and the engine's condition. The fresh one when none is latched.
    menu::flow::GameResult for_leave(menu::flow::GameResult fresh) const;
    /// The latched result with the fresh one's times and finishing order; the fresh one when
    /// none is latched.
    menu::flow::GameResult with_finish(menu::flow::GameResult fresh) const;
};

}  // namespace trov::race
