#pragma once

#include <cstdint>

#include "sim/car/car.h"
#include "sim/car/constants.h"

namespace trov::sim::exact {

/// Keeps the pose of the tick that ended, for the drawing side. It runs first in a tick.
void save_previous(Car& car);

/// Forgets the strongest hit before the collision step reports new ones.
void clear_feedback(Car& car);

/// Counts the whole pairs of metres in `distance` and returns what is left. The counter saturates.
ee::F odometer_add(std::uint32_t& counter, ee::F distance);

/// Renews the speeds and all that follows from them: distances, the engine's age, the
/// speedometer, and the rim speeds of wheels that roll freely.
void speed_bookkeeping(Car& car, const Condition& condition);

/// Lets a damped copy of the heading and the pitch trail the body, for the camera.
void view_follow(Car& car);

}  // namespace trov::sim::exact
