#pragma once

#include <cstdint>

#include "pad/control_inputs.h"
#include "pad/pad_state.h"

namespace trov::race {

struct ControlConfig {
    float steer_dead_zone = 0.06f;
    /// The exponent of the steering curve.
    float steer_power = 1.25f;
    /// The pressure, of 255, up to which a pedal reads 0.
    float pedal_dead_zone = 8.0f;
};

float stick_to_steer(std::uint8_t axis, const ControlConfig& config);
float pressure_to_pedal(std::uint8_t pressure, const ControlConfig& config);

/// Turns one player's pad into driving inputs, once a tick.
struct ControlMapper {
    ControlConfig config;
    bool automatic = true;
    /// What last steered. The caller copies it into the inputs.
    std::uint8_t steer_kind = sim::kSteerStick;
    bool r2_was_down = false;
    bool l2_was_down = false;
    /// The reverse pedal won the last update.
    bool reverse_held = false;

    sim::ControlInputs update(const PadState& pad);
    /// For a restarted run. The transmission and `steer_kind` stay.
    void reset();

private:
    float pedal(const PadState& pad, PadButton button) const;
    float steering(const PadState& pad);
    void apply_reverse(float reverse, sim::ControlInputs& inputs);
};

}  // namespace trov::race
