#pragma once

#include "sim/spec/car_spec.h"

namespace trov::sim {

/// How far a car's body stands above its wheels at rest: the ride height that its suspension
/// setting gives, 0 when its settings give none. The race lifts a drawn body by the same height.
inline float body_lift(const CarSpec& spec) {
    return spec.ride_height_f;
}

}  // namespace trov::sim
