#pragma once

#include <vector>

#include "sim/race/flow/race_event.h"

namespace trov::sim::exact {

/// The start countdown, and a second timer that runs whenever the countdown is not just ending.
struct RaceInfoStart {
    std::uint32_t armed = 0;  ///< The next step starts the countdown.
    std::int32_t type = 0;    ///< A StartType.
    std::int32_t seconds = 0;
    std::int32_t ticks = 0;  ///< Left until the start.
    std::uint32_t timer_armed = 0;
    std::int32_t timer = 0;
};

void race_info_frame(RaceInfoStart& start, std::vector<RaceEvent>& events, int steps_per_second);

}  // namespace trov::sim::exact
