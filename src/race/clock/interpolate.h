#pragma once

#include "sim/view/vehicle_state.h"

namespace trov::race {

/// How far a wheel turned between two states. The angles alone cannot tell more than half a turn,
/// so the turn that the newer state recorded is used whenever it agrees with them.
float spin_change(const sim::WheelState& older, const sim::WheelState& newer);

/// The car at a fraction (0..1) of the way between two ticks. Whatever cannot be blended, such as
/// the gear, is the newer state's.
sim::VehicleState interpolate(const sim::VehicleState& older, const sim::VehicleState& newer,
                              float fraction);

}  // namespace trov::race
