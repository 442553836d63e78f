#pragma once

#include <cstdint>

namespace trov::net {

/// How a car is being driven, which another machine must know to predict it from its pad.
struct CarEntry {
    std::uint8_t pedal_style = 0;
    std::uint8_t wheel_type = 0;
    bool pad_byte = true;  ///< Stability control is on.
    bool pad_flag = true;  ///< Traction control is on.
    std::uint8_t control = 0;
    std::uint8_t driver_kind = 0;

    bool operator==(const CarEntry&) const = default;
};

}  // namespace trov::net
