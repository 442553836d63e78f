#pragma once

#include "sim/ai/plan/ai_plan.h"
#include "sim/car/car.h"
#include "sim/car/phases/tick_cars.h"
#include "sim/car/tick_records.h"

// Who drives a car in a tick, and the AI's decision. A car's input writes only that car and its
// entries of the stop zone, so the order of the cars does not matter.

namespace trov::sim::exact {

/// The input phase of every car of a tick not posed from outside: from its pad, its AI or both.
/// The AI steps of a block of cars run together, stage by stage.
void drivers_input(const TickCars& field, const PadConstants& constants,
                   std::uint8_t course_category, const AiPlan& plan);

/// The input phase of one car, as `drivers_input` gives it in a field of that car alone.
void driver_input(Car& car, const PadConstants& constants, const PadFrame& pad,
                  std::uint8_t course_category, const AiInputs& inputs, const AiPlan& plan);

/// One AI step: a held car revs, a parked one stays, any other works its clutch and decides.
void ai_step(Car& car, const AiInputs& inputs, const AiPlan& plan);

/// The decision: the line ahead and the braking for it, the driving state, the steering, then the
/// throttle and brake, and the traffic around the car.
void ai_decide(Car& car, const AiInputs& inputs, const AiPlan& plan);

/// Keeps the line tracking and the gear hint of a pad-driven car up to date.
void ai_update(Car& car, const AiPlan& plan);

/// Suggests the gear for the corner ahead, when the car is too fast for it.
void ai_gear_hint(Car& car);
void ai_gear_hint_clear(Driver& driver);

}  // namespace trov::sim::exact
