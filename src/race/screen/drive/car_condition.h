#pragma once

#include "sim/spec/engine_condition.h"

namespace trov::race {
class RaceVehicle;
}

namespace trov::race_screen {

/// The player car's engine condition as it travels from run to run and into the result. A replay
/// or a demonstration drives a car of its own condition; the one saved here is what the next live
/// run's car is given again. Main thread only.
class CarCondition {
public:
    /// A launch's car starts from `condition`, and keeps its wear from run to run when `carries`.
    void begin_launch(const sim::EngineCondition& condition, bool carries);
    /// The condition that the next run starts from: the launch's, as the last run left it.
    const sim::EngineCondition& kept_condition() const { return kept_condition_; }
    /// The launch's car keeps its wear from run to run.
    bool carries_condition() const { return carries_condition_; }
    /// The current car was given the carried condition for this run.
    bool condition_seeded() const { return condition_seeded_; }

    /// Takes the live car's condition, when it carries the launch's, before the car goes.
    void take_live(const race::RaceVehicle* vehicle);
    /// Gives the car a condition; `carried` when that is the launch's own.
    void seed(race::RaceVehicle* vehicle, const sim::EngineCondition& condition, bool carried);
    /// The live car's condition while it carries the launch's, else the carried one.
    sim::EngineCondition live(const race::RaceVehicle* vehicle) const;

private:
    sim::EngineCondition kept_condition_;
    bool carries_condition_ = false;
    bool condition_seeded_ = false;
};

}  // namespace trov::race_screen
