#pragma once

#include "sim/race/flow/step/flow_step.h"

// The data logger cuts a run at the course's marks and keeps a snapshot at each, so that the
// analyzer can jump to any of them.

namespace trov::sim::exact {

/// A licence test of several laps numbers its marks on from lap to lap.
bool logs_several_laps(const RaceFlowInputs& inputs);

/// The number of the stretch that a car is in, or with `closing` of the one it has just left.
int logger_entry(const Car& car, bool closing, const RaceFlowInputs& inputs);

void logger_start(FlowStep& step, int index, int mark, const Crossing& line);
void logger_end(FlowStep& step, int index, int mark, std::uint32_t time);

}  // namespace trov::sim::exact
