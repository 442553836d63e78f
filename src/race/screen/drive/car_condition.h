#pragma once

#include "sim/spec/engine_condition.h"

namespace trov::race {
class RaceVehicle;
}

namespace trov::race_screen {

/// The player car's engine condition as it travels from run to run and into the result. A replay
/// or a demonstration drives a car of its own condition; the one kept here is what the next live
/// run's car is given again. Main thread only.
struct CarCondition {
    sim::EngineCondition kept;
    bool carries = false;  ///< The launch's car keeps its wear from run to run.
    bool seeded = false;   ///< The current car was given `kept` for this run.

    /// Keeps the live car's condition, when it carries the launch's, before the car goes.
    void take_live(const race::RaceVehicle* vehicle);
    /// Gives the car a condition; `carried` when that is the launch's own.
    void seed(race::RaceVehicle* vehicle, const sim::EngineCondition& condition, bool carried);
    /// The live car's condition while it carries the kept one, else the kept one.
    sim::EngineCondition live(const race::RaceVehicle* vehicle) const;
};

}  // namespace trov::race_screen
