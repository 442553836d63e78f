#pragma once

#include <cstdint>

#include "model/scene/scene.h"

namespace trov::race {

/// The side the driver sits on, as a car body's geometry shows it: the seat, steering wheel and
/// instruments are where the body is not mirror-symmetric. All zero when nothing was found.
struct DriverSeat {
    std::int32_t side = 0;  ///< -1 on the left (negative x), +1 on the right, 0 undecided.
    float offset = 0;       ///< From the centre plane, negative on the left; 0 when undecided.
    float left_area = 0;
    float right_area = 0;

    bool operator==(const DriverSeat&) const = default;
};

/// Looks at the small one-sided triangles of the cabin. Pure; never fails.
DriverSeat find_driver_seat(const scene::Model& body);

}  // namespace trov::race
