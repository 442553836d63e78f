#pragma once

#include "sim/ai/steering/steering.h"

namespace trov::sim::exact {

/// The throttle and brake of a car that drives forward: for its stretch, the pit lane or a stop.
void ai_pace(Car& car, const AiPlan& plan, const AiAim& aim);

}  // namespace trov::sim::exact
