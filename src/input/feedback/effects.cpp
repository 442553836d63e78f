/*
 * Converts the car's state and the player's settings into trigger effects, a DualSense report,
 * wheel forces and impulse trigger levels. The brake and throttle functions choose an effect and
 * build it with the trigger_* helpers; ds5_trigger_packet then places two finished effects in one
 * report. Nothing is remembered here: functions that work over time take the previous value or a
 * clock reading and return the new result, which the caller must keep.
 */
#include "input/feedback/effects.h"

#include <algorithm>
#include <cmath>

namespace trov::ffb {
namespace {

constexpr std::uint8_t kEffectResistance = 0x01;
constexpr std::uint8_t kEffectOff = 0x05;
constexpr std::uint8_t kEffectVibration = 0x06;

constexpr std::size_t kFlagsAt = 0;
constexpr std::size_t kSmallMotorAt = 2;
constexpr std::size_t kLargeMotorAt = 3;
// Each effect is 11 bytes long, so the right trigger fills bytes 10 to 20 and the left one 21 to
// 31, without overlap.
constexpr std::size_t kRightTriggerAt = 10;
constexpr std::size_t kLeftTriggerAt = 21;
constexpr std::size_t kMoreFlagsAt = 38;
constexpr std::uint8_t kSetTriggers = 0x0C;
constexpr std::uint8_t kSetImprovedRumble = 0x02;
constexpr std::uint8_t kSetCompatibleRumble = 0x03;
constexpr std::uint8_t kUseImprovedRumble = 0x04;

constexpr float kVibrationStart = 0.1f;
constexpr float kResistanceStart = 0.2f;
constexpr int kBrakeHz = 18;
constexpr int kThrottleHz = 60;
constexpr float kLeastFeel = 0.125f;
constexpr float kFeelHoldSeconds = 0.3f;
constexpr float kFullForce = 32767.0f;

float unit(float x) {
    return std::clamp(x, 0.0f, 1.0f);
}

std::uint8_t scaled_byte(float x, float full) {
    return static_cast<std::uint8_t>(std::lround(unit(x) * full));
}

bool triggers_wanted(const ForceFeedbackState& state, const ForceFeedbackConfig& config) {
    return config.enabled && config.triggers && state.triggers_on;
}

bool wheel_wanted(const ForceFeedbackState& state, const ForceFeedbackConfig& config) {
    return config.enabled && config.wheel && state.wheel_on;
}

bool original_forces(const ForceFeedbackConfig& config) {
    return config.wheel_mode == "zv3";
}

// The share of force left when the front tyres slide. With the setting at 0.5, full understeer
// leaves half.
float front_grip(const ForceFeedbackState& state, const ForceFeedbackConfig& config) {
    return 1.0f - config.understeer * unit(state.understeer);
}

// Vibration above zero starts at 0.3, so faint ones can still be felt: 0.5 gives 0.65, while 0
// stays 0.
float impulse_level(float vibration) {
    return vibration > 0.0f ? 0.3f + 0.7f * std::min(vibration, 1.0f) : 0.0f;
}

}  // namespace

TriggerEffect trigger_off() {
    // The remaining ten bytes are zero, as the array is only partly initialised.
    return {kEffectOff};
}

TriggerEffect trigger_resistance(float start, float force) {
    if (force <= 0.0f) {
        return trigger_off();
    }
    return {kEffectResistance, scaled_byte(start, 255.0f), scaled_byte(force, 255.0f)};
}

// The frequency is a whole byte, capped at 255, but the amplitude runs only to 63. Without either
// there is nothing to vibrate, so the trigger is turned off.
TriggerEffect trigger_vibration(float start, int frequency, float amplitude) {
    if (frequency <= 0 || amplitude <= 0.0f) {
        return trigger_off();
    }
    return {kEffectVibration, static_cast<std::uint8_t>(std::min(frequency, 255)),
            scaled_byte(amplitude, 63.0f), scaled_byte(start, 255.0f)};
}

TriggerEffect brake_trigger_effect(const ForceFeedbackState& state,
                                   const ForceFeedbackConfig& config) {
    if (!triggers_wanted(state, config)) {
        return trigger_off();
    }
    // Buzz replaces the resistance, as a trigger carries one effect at a time.
    if (state.brake_buzz > 0.0f) {
        return trigger_vibration(kVibrationStart, kBrakeHz, state.brake_buzz);
    }
    // The pedal stiffens with speed: 0.3 up to 18 km/h, 0.5 at 30 and full from 60.
    const float firmness = std::clamp(state.speed_kmh / 60.0f, 0.3f, 1.0f);
    return trigger_resistance(kResistanceStart, config.trigger_force * firmness);
}

TriggerEffect throttle_trigger_effect(const ForceFeedbackState& state,
                                      const ForceFeedbackConfig& config) {
    if (!triggers_wanted(state, config)) {
        return trigger_off();
    }
    // In eighths, so that the effect is not sent anew for every small change.
    const float feel = std::round(unit(state.throttle_feel) * 8.0f) / 8.0f;
    // A feel below one sixteenth has been rounded to 0, which trigger_vibration turns into the off
    // effect.
    return trigger_vibration(kVibrationStart, kThrottleHz, feel * config.throttle_buzz);
}

EffectBlock ds5_trigger_packet(const TriggerEffect& left, const TriggerEffect& right,
                               std::uint8_t large, std::uint8_t small, bool improved) {
    EffectBlock block{};
    block[kFlagsAt] = kSetTriggers;
    // The rumble flags are set only when a motor should run. The compatible mode takes halved
    // levels, so 200 is sent as 100.
    if (large != 0 || small != 0) {
        block[kFlagsAt] |= improved ? kSetImprovedRumble : kSetCompatibleRumble;
        block[kSmallMotorAt] = improved ? small : small / 2;
        block[kLargeMotorAt] = improved ? large : large / 2;
        block[kMoreFlagsAt] = improved ? kUseImprovedRumble : 0;
    }
    std::ranges::copy(right, block.begin() + kRightTriggerAt);
    std::ranges::copy(left, block.begin() + kLeftTriggerAt);
    return block;
}

// The level closes in on the target over 0.1 s when rising and 0.25 s when falling. While anything
// is wanted the hold is renewed to 0.3 s; after that it runs down. From level 0.5 and hold 0.3, a
// target of 0 for 0.1 s gives level 0.3 and hold 0.2.
ThrottleFeel felt_traction(ThrottleFeel feel, float target, float elapsed) {
    const float wanted = unit(target);
    const float seconds = feel.level < wanted ? 0.1f : 0.25f;
    const float level = feel.level + (wanted - feel.level) * unit(elapsed / seconds);
    const float hold = wanted > 0.0f ? kFeelHoldSeconds : feel.hold - elapsed;
    if (hold > 0.0f) {
        return {std::max(level, kLeastFeel), hold};
    }
    // Once the hold is over, a level under the least one drops straight to 0 and does not fade out
    // unfelt.
    return {level < kLeastFeel ? 0.0f : level, 0.0f};
}

float eased_indicator(float from, float to, float elapsed) {
    // Covers 40% of the remaining way in 0.1 s and arrives in one step from 0.25 s on, without
    // overshooting.
    return from + (unit(to) - from) * unit(4.0f * elapsed);
}

bool wheel_rerun_due(double last_run, double now) {
    return now - last_run >= 5.0;
}

int wheel_spring_coefficient(const ForceFeedbackState& state, const ForceFeedbackConfig& config) {
    if (!wheel_wanted(state, config)) {
        return 0;
    }
    float spring = config.spring;
    if (!original_forces(config)) {
        const float with_speed = 0.15f + 0.85f * unit(state.speed_kmh / 120.0f);
        // The larger of the two losses applies, not their product: a cut of 0.3 with grip 0.5
        // keeps 0.5. The "zv3" mode skips this and the speed scaling.
        const float kept = std::min(1.0f - unit(state.spring_cut), front_grip(state, config));
        spring = spring * with_speed * kept;
    }
    return static_cast<int>(std::lround(unit(spring * config.strength) * kFullForce));
}

int wheel_constant_level(const ForceFeedbackState& state, const ForceFeedbackConfig& config) {
    if (!wheel_wanted(state, config)) {
        return 0;
    }
    float force = std::clamp(state.steer_force, -1.0f, 1.0f);
    if (!original_forces(config)) {
        // The jolt pushes the way the steering force already points, or to the positive side at
        // zero. It is added after the grip factor, so understeer does not weaken it. A force of
        // -0.2 at full grip with full impact gives -0.7.
        const float jolt = (state.steer_force < 0.0f ? -0.5f : 0.5f) * unit(state.impact);
        force = force * front_grip(state, config) + jolt;
    }
    if (config.invert) {
        force = -force;
    }
    // Strength can be loaded as high as 2, so the product is clamped again to stay within the
    // device's range.
    const float level = std::clamp(config.strength * config.steering * force, -1.0f, 1.0f);
    return static_cast<int>(std::lround(level * kFullForce));
}

float impulse_brake(const ForceFeedbackState& state, double time) {
    const float level = state.triggers_on ? impulse_level(state.brake_buzz) : 0.0f;
    // Ten pulses a second: full level for the first 50 ms of each, then 40% for the rest, so the
    // brake never goes quite still between pulses.
    const double pulses = time * 10.0;
    return pulses - std::floor(pulses) < 0.5 ? level : 0.4f * level;
}

float impulse_throttle(const ForceFeedbackState& state) {
    return state.triggers_on ? impulse_level(state.throttle_feel) : 0.0f;
}

}  // namespace trov::ffb
