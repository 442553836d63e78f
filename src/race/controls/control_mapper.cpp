/*
 * Turns a pad's raw bytes into driving inputs. The pedals and steering are read first and reverse
 * is settled last, because it is weighed against the throttle and may overwrite both throttle and
 * brake. The shift buttons are remembered between updates, so that holding one shifts a single
 * time.
 */
#include "race/controls/control_mapper.h"

#include <algorithm>
#include <cmath>

namespace trov::race {
namespace {

/// Below this the stick leaves the steering to the direction buttons.
constexpr float kStickAtRest = 0.05f;

bool newly_pressed(bool down, bool& was_down) {
    const bool pressed = down && !was_down;
    was_down = down;
    return pressed;
}

}  // namespace

float stick_to_steer(std::uint8_t axis, const ControlConfig& config) {
    // The centre is 128, which leaves 128 steps below it and 127 above; separate divisors make
    // both ends reach exactly -1 and 1.
    const float deflection = static_cast<float>(axis - 128) / (axis < 128 ? 128.0f : 127.0f);
    const float beyond = std::abs(deflection) - config.steer_dead_zone;
    if (beyond <= 0.0f) {
        return 0.0f;
    }
    // Measuring from the edge of the dead zone lets steering grow from 0 without a jump. With the
    // defaults, a deflection of 0.53 gives 0.47 / 0.94 = 0.5, and the curve turns that into about
    // 0.42.
    const float amount = std::min(beyond / (1.0f - config.steer_dead_zone), 1.0f);
    return std::copysign(std::pow(amount, config.steer_power), deflection);
}

float pressure_to_pedal(std::uint8_t pressure, const ControlConfig& config) {
    const float beyond = pressure - config.pedal_dead_zone;
    return beyond <= 0.0f ? 0.0f : std::min(beyond / (255.0f - config.pedal_dead_zone), 1.0f);
}

sim::ControlInputs ControlMapper::update(const PadState& pad) {
    sim::ControlInputs inputs;
    inputs.throttle = pedal(pad, PadButton::Cross);
    inputs.brake = pedal(pad, PadButton::Square);
    inputs.handbrake = pad.held(PadButton::Circle);
    inputs.steer = steering(pad);
    inputs.shift_up = newly_pressed(pad.held(PadButton::R2), r2_was_down);
    inputs.shift_down = newly_pressed(pad.held(PadButton::L2), l2_was_down);
    inputs.automatic = automatic;
    apply_reverse(pedal(pad, PadButton::Triangle), inputs);
    return inputs;
}

void ControlMapper::reset() {
    r2_was_down = l2_was_down = reverse_held = false;
}

float ControlMapper::pedal(const PadState& pad, PadButton button) const {
    if (!pad.held(button)) {
        return 0.0f;
    }
    // A pad that senses no pressure reports 0.
    const std::uint8_t pressure = pad.pressure_of(button);
    return pressure == 0 ? 1.0f : pressure_to_pedal(pressure, config);
}

float ControlMapper::steering(const PadState& pad) {
    const float stick = stick_to_steer(pad.axis(PadAxis::LX), config);
    // Left and right held together cancel out, which leaves the steering to the stick.
    const int buttons = pad.held(PadButton::Right) - pad.held(PadButton::Left);
    if (buttons != 0 && std::abs(stick) < kStickAtRest) {
        steer_kind = sim::kSteerButtons;
        return static_cast<float>(buttons);
    }
    // A centred stick does not change steer_kind, so the last device used stays on record.
    if (stick != 0.0f) {
        steer_kind = sim::kSteerStick;
    }
    return stick;
}

void ControlMapper::apply_reverse(float reverse, sim::ControlInputs& inputs) {
    // A tie goes to reverse, so pressing both pedals fully counts as reverse.
    reverse_held = reverse > 0.0f && reverse >= inputs.throttle;
    // With the automatic gearbox the reverse pedal acts as the brake and cuts the throttle; with
    // the manual one it is the throttle, and the gear decides the direction.
    if (reverse_held && automatic) {
        inputs.brake = std::max(inputs.brake, reverse);
        inputs.throttle = 0.0f;
    } else if (reverse_held) {
        inputs.throttle = reverse;
    }
}

}  // namespace trov::race
