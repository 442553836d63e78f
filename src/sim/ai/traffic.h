#pragma once

#include "sim/ai/plan/ai_plan.h"

namespace trov::sim::exact {

/// Changes lane or lifts for the cars that `proximity` saw around this one in the last tick.
void ai_traffic(Car& car, const AiPlan& plan);

}  // namespace trov::sim::exact
