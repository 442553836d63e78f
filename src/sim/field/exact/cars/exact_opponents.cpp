/*
 * Answers questions about opponents by turning an opponent number into a race entry. What the
 * screen shows comes from the entry's view, and live values come from the race's own car.
 */
#include "sim/field/exact/cars/exact_opponents.h"

#include <algorithm>

#include "sim/field/views/car_views.h"

namespace trov::race {

using namespace sim::exact;

ExactOpponents::ExactOpponents(const FieldCars& cars, const RacePlan& plan)
    : cars_(cars), labels_(plan.labels.begin() + cars.first_opponent, plan.labels.end()) {}

const CarView& ExactOpponents::view(int opponent) const {
    return cars_.views.at(cars_.opponent_entry(opponent));
}

const Car& ExactOpponents::car(int opponent) const {
    return cars_.race->cars.at(cars_.opponent_entry(opponent));
}

const sim::VehicleState& ExactOpponents::prev_state(int i) const {
    return view(i).prev_state;
}

const sim::VehicleTelemetry& ExactOpponents::telemetry(int i) const {
    return view(i).telemetry;
}

std::optional<sim::EngineCondition> ExactOpponents::condition(int i) const {
    return exact_condition(car(i));
}

std::int32_t ExactOpponents::lap_count(int i) const {
    // Counts laps begun, unlike `laps`, which counts completed ones: after three crossings this
    // gives 3 and `laps` gives 2.
    return std::max(laps_begun(car(i)), 0);
}

bool ExactOpponents::in_pits(int i) const {
    const std::uint8_t task = car(i).driver_kind;
    return task == kDriverPitEntry || task == kDriverPitStop || task == kDriverPitExit;
}

}  // namespace trov::race
