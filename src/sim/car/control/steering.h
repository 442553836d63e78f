#pragma once

#include <cstdint>

#include "sim/car/car.h"
#include "sim/car/constants.h"
#include "sim/program/pad_frame.h"

namespace trov::sim::exact {

/// Draws the steering command toward `target` with a spring and a damper. Its rate is limited to
/// `limit_out` on the way back to the centre and to `limit_in` otherwise.
void steer_follow(Car& car, const PadConstants& constants, ee::F target, ee::F limit_in,
                  ee::F limit_out);

/// Steers from a pad or a steering wheel, within a lock that narrows with speed and opens toward a
/// slide.
void pad_steering(Car& car, const PadConstants& constants, const PadFrame& frame,
                  std::uint8_t course_category);

}  // namespace trov::sim::exact
