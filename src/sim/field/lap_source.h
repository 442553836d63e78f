#pragma once

#include <cstdint>
#include <vector>

namespace trov::race {

/// A timing line that a car has crossed.
struct LapCrossing {
    std::int32_t split = 0;  ///< From 0; the lap line has the number of splits before it.
    bool lap_line = false;
    std::int32_t lap = 0;      ///< Laps completed before the crossing.
    std::uint64_t at_ms = 0;   ///< Race time.
    std::int64_t time_ms = 0;  ///< Since the lap began.
    bool timed = false;        ///< A lap whose time the race itself has announced.
};

/// The player's laps as the simulation counts them. Times are in seconds, -1 for none.
class LapSource {
public:
    virtual ~LapSource() = default;

    /// In the last step.
    virtual bool lap_completed() const = 0;
    virtual std::int32_t laps_completed() const = 0;
    virtual bool lap_started() const = 0;
    virtual double current_lap_time(double now) const = 0;
    virtual double last_lap_time() const = 0;
    virtual double best_lap_time() const = 0;
    /// 0 to 1.
    virtual float lap_progress() const = 0;
    virtual bool wrong_way() const = 0;
    /// Those of the last step.
    virtual std::vector<LapCrossing> lap_crossings() const = 0;
    virtual double race_distance() const = 0;
};

}  // namespace trov::race
