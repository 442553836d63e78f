#pragma once

#include "sim/car/car.h"

// From the AI's decisions to the controls of its car.

namespace trov::sim::exact {

void ai_outputs(Car& car);

/// `ai_outputs`, and the handbrake of a parked car.
void ai_controls(Car& car);

/// The later programs' smoothed steering display of an AI car.
void ai_steer_pct(Car& car);

}  // namespace trov::sim::exact
