#pragma once

#include "sim/race/flow/step/flow_step.h"

namespace trov::sim::exact {

/// Whether a car is on its last lap, or past it, so that a pit stop makes no sense.
bool race_over(const Car& car, const RaceFlowInputs& inputs, std::uint32_t clock);

/// Takes a car that has moved on from `old_progress` through the pit lane: in, to its box, where it
/// stands for five seconds and gets new tyres, and out again. The AI drives all of it.
void pit_lane(FlowStep& step, int index, ee::F old_progress);

}  // namespace trov::sim::exact
