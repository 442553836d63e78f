#pragma once

#include "sim/race/flow/step/flow_step.h"

namespace trov::sim::exact {

/// Handles the lines that a car has crossed since it was at `old_progress`. Returns whether it
/// drives the wrong way. A jump of more than half a lap counts as crossing the lap line.
bool line_crossings(FlowStep& step, int index, ee::F old_progress);

}  // namespace trov::sim::exact
