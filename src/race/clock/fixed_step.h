#pragma once

#include <cstdint>

#include "core/time/tick.h"

namespace trov::race {

/// Turns frame times into whole simulation ticks. `remainder / step` is how far the drawn frame
/// lies between the last two ticks.
struct FixedStep {
    double step = kTickSeconds;  ///< seconds per tick
    double remainder = 0;        ///< seconds not yet spent on a tick

    /// The drawn frame lies on the last tick: no time is left over for the next.
    void start_on_tick() { remainder = 0; }

    /// The ticks to run for a frame. Whole ticks beyond `max_ticks` are dropped.
    int advance(double frame_seconds, int max_ticks);

    /// The ticks to run to catch up with a remote clock, which are added to `ticks_done`. Ticks
    /// beyond `max_ticks` are left for the following frames.
    int follow(double remote_ticks, std::int64_t& ticks_done, int max_ticks);
};

}  // namespace trov::race
