#pragma once

#include "sim/car/car.h"
#include "sim/car/constants.h"

namespace trov::sim::exact {

/// The lateral acceleration that the steering asks for, within the outer front tyre's grip.
ee::F hybrid_wanted_lateral(const Car& car);

/// Recovers braking energy at the front wheels and adds their motors' torques, biased to one side
/// until the car turns as much as the steering asks.
void hybrid_front_motors(Car& car, const Hybrid& hybrid);

}  // namespace trov::sim::exact
