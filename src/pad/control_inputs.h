#pragma once

#include <cstdint>

namespace trov::sim {

/// Values of `ControlInputs::steer_kind`. Demonstration replays carry values of their own.
constexpr std::uint8_t kSteerNone = 0;
constexpr std::uint8_t kSteerStick = 2;
constexpr std::uint8_t kSteerButtons = 3;

/// One car's controls for one tick: what the race field steps with and replays store.
struct ControlInputs {
    /// -1 is full left, 1 full right.
    float steer = 0.0f;
    std::uint8_t steer_kind = kSteerNone;
    float throttle = 0.0f;
    float brake = 0.0f;
    /// The Circle button.
    bool handbrake = false;
    /// Gear changes are requests that last one tick.
    bool shift_up = false;
    bool shift_down = false;
    /// Automatic transmission; it also selects the pad frame's pedal layout.
    bool automatic = true;

    bool operator==(const ControlInputs&) const = default;
};

}  // namespace trov::sim
