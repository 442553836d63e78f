#pragma once

#include "sim/build/convert/convert.h"
#include "sim/spec/engine_condition.h"
#include "sim/view/car_entry.h"
#include "sim/view/car_facts.h"
#include "sim/view/vehicle_setup.h"
#include "sim/view/vehicle_state.h"
#include "sim/view/vehicle_telemetry.h"

// From a simulated car, in console floats with z upwards, to what the screen reads.

namespace trov::sim::exact {
struct Car;
struct MoodTables;
}  // namespace trov::sim::exact

namespace trov::race {

sim::VehicleSetup exact_setup(const sim::exact::Car& car);

/// Without the engine's sound, which only the car database knows.
CarFacts exact_facts(const sim::exact::Car& car);

/// `moods` may be null.
void exact_state(const sim::exact::Car& car, const sim::VehicleSetup& setup, sim::VehicleState& out,
                 const sim::exact::MoodTables* moods);

void exact_telemetry(const sim::exact::Car& car, bool wear_on, float wall_impulse,
                     sim::VehicleTelemetry& out);

sim::EngineCondition exact_condition(const sim::exact::Car& car);

/// The other way, for a car that is about to be built.
sim::exact::ConditionWords exact_condition_words(const sim::EngineCondition& condition, float dirt);

net::CarEntry car_entry(const sim::exact::Car& car, bool pad_byte, bool pad_flag);

}  // namespace trov::race
