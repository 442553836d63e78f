#pragma once

#include <cstdint>
#include <vector>

#include "core/bytes/bytes.h"
#include "core/maths/vec.h"

namespace trov::race {

/// A camera point of a car, in the car model's space.
struct CarMount {
    Vec3 position{0, -0.8f, 0};  ///< Used as it is in the mount's view: 0.8 m above the origin.
    float pitch = 0;             ///< Degrees.
    float yaw = 0;
    float roll = 0;
    float focal = 1.435f;     ///< 1 / tan(half the view); not positive means 1.435.
    std::uint32_t extra = 0;  ///< The record's eighth word. Bit 1 set keeps the car drawn on board.
};

/// The camera points of a car model file; empty when it has none or cannot be read.
std::vector<CarMount> car_camera_mounts(ByteSpan car_file);

}  // namespace trov::race
