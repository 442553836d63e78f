#pragma once

#include <vector>

namespace trov::race {

/// One logged lap, sampled by track distance: every channel holds one value a sample.
struct LapTrace {
    std::vector<float> distance;  ///< Metres into the lap.
    std::vector<float> speed;     ///< km/h.
    std::vector<float> throttle;  ///< 0 to 1.
    std::vector<float> brake;     ///< 0 to 1.
    std::vector<float> pos_x;     ///< Course coordinates.
    std::vector<float> pos_z;
    double lap_time = -1;  ///< Seconds; -1 for none.

    bool empty() const { return distance.empty(); }
};

}  // namespace trov::race
