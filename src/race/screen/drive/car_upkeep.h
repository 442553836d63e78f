#pragma once

#include <cstdint>

#include "race/screen/drive/car_condition.h"

namespace trov::race_screen {

class Run;
class RunMode;

/// What is kept up of the player's car beside the race: each tick the gear it suggests for the HUD,
/// the dirt it has gathered, which the next run and the result carry on, and the report to a solo
/// field of a pylon it touched, logged once a run; and the engine's condition from run to run.
/// Owned by the race screen; main thread only.
class CarUpkeep {
public:
    /// After each live or watched tick.
    void after_tick(Run& run, const RunMode& mode, bool pylon_touched);
    /// A new run logs its first pylon touch again.
    void begin_run() { pylon_logged_ = false; }
    /// A pylon touch has been logged in this run.
    bool pylon_logged() const { return pylon_logged_; }

    std::int32_t gear_hint() const { return gear_hint_; }
    bool gear_hint_braking() const { return gear_hint_braking_; }
    /// The player's car's dirt; below 0 unknown.
    double dirt() const { return dirt_; }

    /// The engine's wear that the launch's car carries from run to run and into the result,
    /// which each run's car is seeded with and gives back.
    const CarCondition& condition() const { return condition_; }
    /// A launch's car starts from `condition`, and keeps its wear from run to run when `carries`.
    void begin_launch(const sim::EngineCondition& condition, bool carries) {
        condition_.begin_launch(condition, carries);
    }
    /// The run's car is about to go: the wear it drove up is kept, when it carries the launch's.
    void take_live_condition(const race::RaceVehicle* vehicle) { condition_.take_live(vehicle); }
    /// A new run's car starts from the wear that the launch's car carries.
    void seed_kept_condition(race::RaceVehicle* vehicle) {
        condition_.seed(vehicle, condition_.kept_condition(), true);
    }
    /// A replay's car runs on the engine it was recorded with, which is not the launch's.
    void seed_replay_condition(race::RaceVehicle* vehicle, const sim::EngineCondition& recorded) {
        condition_.seed(vehicle, recorded, false);
    }

private:
    CarCondition condition_;
    void update_gear_hint(const Run& run, const RunMode& mode);
    void update_dirt(const Run& run, const RunMode& mode);
    void report_pylon_touch(Run& run, const RunMode& mode, bool touched);

    std::int32_t gear_hint_ = -1;     ///< The gear the car suggests; -1 for none.
    bool gear_hint_braking_ = false;  ///< It suggests it for braking.
    double dirt_ = 0;
    bool pylon_logged_ = false;  ///< A pylon touch was logged in this run.
};

}  // namespace trov::race_screen
