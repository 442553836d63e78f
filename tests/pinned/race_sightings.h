#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace trov::sim::exact {
class ExactRace;
}

namespace trov::test {

/// What a race was seen to do while it ran. A pinned race names the least it must show, so that a
/// change to the sample disc cannot leave, say, a race with pit stops in which no car stops.
struct RaceSightings {
    int car_contacts = 0;      ///< Ticks on which two cars touched.
    int resting_contacts = 0;  ///< Ticks that ended with a car's corner resting on another's side.
    int pit_stops = 0;         ///< Times a car came to a stop in its pit box.
    int cars_stopped = 0;      ///< Cars that came to a stop in their own pit boxes, each once.
    int ghost_apart = 0;       ///< Ticks on which the ghost drove a metre or more from the player.
    int rolling_cars = 0;      ///< Cars already on the move when the race's clock started.
    int wall_ticks = 0;        ///< Ticks on which the first car touched a wall.
    int leaves = 0;            ///< Leaves thrown up by the tyres.

    /// Nothing when this shows at least `least`; else what it lacks.
    std::string shortfall(const RaceSightings& least) const;
};

/// Counts what a race shows, step by step.
class RaceWatch {
public:
    /// Takes the race as it is after its latest step.
    void take(const sim::exact::ExactRace& race);

    const RaceSightings& seen() const { return seen_; }

private:
    RaceSightings seen_;
    std::vector<int> driver_kinds_;
    std::vector<bool> stopped_;  ///< By car: it has come to a stop in its pit box.
    bool clock_started_ = false;
    std::int32_t last_leaf_ = 0;  ///< The serial of the newest leaf counted.
};

}  // namespace trov::test
