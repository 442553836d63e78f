#pragma once

#include "core/maths/random.h"
#include "sim/car/car.h"

namespace trov::sim::exact {

/// The next value in [0, 1) of a race's generator. The order of draws is part of a race's result.
ee::F vu0_random(Vu0Random& random);

/// Swings each wheel's mud flap, a damped spring kicked by wind and gravel.
void flaps(Car& car, Vu0Random& random);

}  // namespace trov::sim::exact
