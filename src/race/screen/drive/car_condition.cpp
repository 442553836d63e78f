/*
 * Carries the engine's wear between runs. seed marks whether the car runs on the launch's own
 * condition, and take_live copies wear back only under that mark, so a replay's car cannot
 * overwrite the kept value.
 */
#include "race/screen/drive/car_condition.h"

#include "sim/field/race_vehicle.h"

namespace trov::race_screen {
namespace {

/// Only a car that reports its facts knows its own condition.
bool reports_condition(const race::RaceVehicle* vehicle) {
    return vehicle != nullptr && vehicle->facts() != nullptr;
}

}  // namespace

void CarCondition::begin_launch(const sim::EngineCondition& condition, bool carries) {
    kept_condition_ = condition;
    carries_condition_ = carries;
    condition_seeded_ = false;
}

void CarCondition::take_live(const race::RaceVehicle* vehicle) {
    if (condition_seeded_ && carries_condition_ && reports_condition(vehicle)) {
        kept_condition_ = vehicle->engine_condition();
    }
    // Cleared even when nothing was taken, so a second call before the next seed changes nothing.
    condition_seeded_ = false;
}

void CarCondition::seed(race::RaceVehicle* vehicle, const sim::EngineCondition& condition,
                        bool carried) {
    // Without a car the mark stays as it was, too.
    if (vehicle == nullptr) {
        return;
    }
    vehicle->set_engine_condition(condition);
    condition_seeded_ = carried;
}

sim::EngineCondition CarCondition::live(const race::RaceVehicle* vehicle) const {
    if (condition_seeded_ && reports_condition(vehicle)) {
        return vehicle->engine_condition();
    }
    return kept_condition_;
}

}  // namespace trov::race_screen
