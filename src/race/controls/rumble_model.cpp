/*
 * Derives the levels of two motors from the car's state and events, and packs them into a word on
 * request. An update ages the clock and the impact first, then clears the levels, so that its
 * early return leaves the motors still without freezing a jolt. The word is built from what the
 * last update stored, while feedback keeps no state at all.
 */
#include "race/controls/rumble_model.h"

#include <algorithm>
#include <cmath>

#include "core/maths/numeric.h"

namespace trov::race {
namespace {

constexpr float kLeastImpact = 1.5f;
constexpr float kJoltSeconds = 0.25f;
constexpr float kKerbLevel = 0.63f;
constexpr float kFullImpulse = 5000.0f;

float unit(float x) {
    return std::clamp(x, 0.0f, 1.0f);
}

/// The small motor's share: scrubbing, spinning and locking tyres.
float tyre_buzz(const sim::VehicleState& state, const sim::VehicleTelemetry& telemetry,
                const sim::ControlInputs& inputs) {
    float lock = 0.0f;
    float spin = 0.0f;
    float scrub = 0.0f;
    for (std::size_t i = 0; i < state.wheels.size(); ++i) {
        // Wheels in the air are left out. A positive slip ratio counts as locking and a negative
        // one as spinning, and the worst wheel sets the level.
        if (state.wheels[i].grounded) {
            lock = std::max(lock, state.wheels[i].slip_ratio);
            spin = std::max(spin, -state.wheels[i].slip_ratio);
            scrub = std::max(scrub, telemetry.slip_intensity[i]);
        }
    }
    // Each term starts at its own threshold and has a ceiling: scrub rises from 0.35 to its full
    // 0.4 at 1.25. Spin and lock also fade out when their pedal is less than half pressed.
    return std::max({0.4f * unit((scrub - 0.35f) / 0.9f),
                     0.4f * unit(2.0f * (spin - 0.15f)) * std::min(2.0f * inputs.throttle, 1.0f),
                     0.35f * unit(2.0f * (lock - 0.2f)) * std::min(2.0f * inputs.brake, 1.0f)});
}

int motor_byte(float level) {
    return saturate_cast(unit(level) * 255.0f);
}

}  // namespace

void RumbleModel::update(const sim::VehicleState& state, const sim::VehicleTelemetry* telemetry,
                         const Events& events, const sim::ControlInputs& inputs, double seconds) {
    clock += seconds;
    update_impact(events.impact, static_cast<float>(seconds));
    game_large = 0;
    strong = weak = 0.0f;
    if (!telemetry || !telemetry->pad_driven) {
        return;
    }

    game_large = static_cast<std::uint8_t>(std::clamp(telemetry->rumble, 0, 127));
    const float speed = state.speed_kmh / 3.6f;
    strong = impact_level;
    if (events.offroad && speed > 3.0f) {
        // Speed is in metres per second here: 15 gives 0.1 + 0.18 = 0.28, and from 30 on the level
        // stays at 0.38.
        strong = std::max(strong, std::min(speed / 150.0f, 0.2f) + 0.18f);
    }
    weak = tyre_buzz(state, *telemetry, inputs);
    if (events.kerb && speed > 2.0f && kerb_pulse(speed)) {
        weak = std::max(weak, kKerbLevel);
    }
}

void RumbleModel::update_impact(float impact, float seconds) {
    if (impact > kLeastImpact) {
        // An impact of 4 gives 0.5 and 8 or more gives 1. A weaker hit during a jolt cannot lower
        // the level, but it does restart the timer.
        impact_level = std::max(impact_level, std::min(impact * 0.125f, 1.0f));
        impact_timer = kJoltSeconds;
    }
    impact_timer = std::max(impact_timer - seconds, 0.0f);
    // The level holds for the whole jolt and then drops at once, so the next hit is not measured
    // against an old one.
    if (impact_timer == 0.0f) {
        impact_level = 0.0f;
    }
}

bool RumbleModel::kerb_pulse(float speed) const {
    // The pulse rate grows with speed: at 10 metres per second it is 8 cycles a second, with the
    // motor on for the first half of each.
    const double cycles = clock * (0.4 * speed + 4.0);
    return cycles - std::floor(cycles) < 0.5;
}

std::uint16_t RumbleModel::rumble(bool games_own, bool dualsense) const {
    if (games_own) {
        // The large motor takes the high byte; the small one gets 0.
        return static_cast<std::uint16_t>(game_large << 8);
    }
    // Each motor takes a share of the other's level.
    const float share = dualsense ? 0.7f : 0.35f;
    // With strong at 1, weak at 0 and a share of 0.35, the large motor gets 255 and the small one
    // about 89.
    return static_cast<std::uint16_t>(motor_byte(std::max(strong, share * weak)) << 8 |
                                      motor_byte(std::max(weak, share * strong)));
}

ForceFeedbackState feedback(const sim::VehicleState& state, const sim::VehicleTelemetry& telemetry,
                            const sim::ControlInputs& inputs, float wall_impulse,
                            float car_impulse) {
    ForceFeedbackState feel;
    feel.speed_kmh = state.speed_kmh;
    feel.brake = inputs.brake;
    feel.impact = std::min(std::max(wall_impulse, car_impulse) / kFullImpulse, 1.0f);
    feel.understeer = telemetry.understeer;
    feel.spring_cut = telemetry.oversteer;
    if (telemetry.pad_driven) {
        feel.brake_buzz = telemetry.brake_limit;
        feel.throttle_feel = telemetry.drive_limit;
        // A negative steer_force leaves the default in place.
        if (telemetry.steer_force >= 0) {
            // 128 is no force and 255 gives -1; 0 gives slightly more than 1, hence the clamp.
            const float force = static_cast<float>(telemetry.steer_force - 128) / -127.0f;
            feel.steer_force = std::clamp(force, -1.0f, 1.0f);
        }
    }
    return feel;
}

}  // namespace trov::race
