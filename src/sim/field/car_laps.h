#pragma once

#include <cstdint>

namespace trov::race {

/// One car's laps. Times are in seconds, -1 for none.
struct CarLaps {
    std::int32_t laps = 0;  ///< Completed.
    bool started = false;
    bool wrong_way = false;
    double current_lap = 0;
    double last_lap = -1;  ///< Not stored per car; see `RaceField::last_crossings`.
    double best_lap = -1;
    double distance = 0;
    double record_best = -1;  ///< The best lap that may enter the records.
    double record_time = 0;   ///< The sum of the listed laps.
    bool finished = false;
};

}  // namespace trov::race
