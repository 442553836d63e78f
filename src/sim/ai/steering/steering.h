#pragma once

#include "sim/ai/plan/ai_plan.h"
#include "sim/car/car.h"
#include "sim/car/tick_records.h"

// Where the AI wants to go, which way it drives to get there, and how it steers.

namespace trov::sim::exact {

/// The point that a car steers for.
struct AiAim {
    ee::F x, y;  ///< From the car.
    /// The angle to it from the car's heading; positive to the left. Where the car drives on with
    /// the angle plainly below every limit its step compares it with, the host's estimate
    /// (`plain_aim_error`), which those comparisons take alike.
    ee::F error;
};

enum class AiMotion { forward, reverse, halt };

struct AiSteering {
    ee::F angle;
    ee::F saturation;  ///< How many times the tyres' peak slip was asked for; 0 when less.
};

AiAim ai_aim(const Car& car, const AiInputs& inputs, const AiPlan& plan);
/// Moves the car's driving state on, and says how it should move in this step.
AiMotion ai_manoeuvre(Car& car, const AiInputs& inputs, const AiPlan& plan, const AiAim& aim);
AiSteering ai_steering(const Car& car, const AiInputs& inputs, const AiAim& aim, AiMotion motion);

}  // namespace trov::sim::exact
