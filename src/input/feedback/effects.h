#pragma once

#include <array>
#include <cstdint>

#include "input/feedback/feedback_config.h"

/// Pure functions from a car's feel and the settings to what devices are sent.
namespace trov::ffb {

/// One adaptive trigger's effect, as the DualSense takes it.
using TriggerEffect = std::array<std::uint8_t, 11>;
/// The DualSense's output report.
using EffectBlock = std::array<std::uint8_t, 47>;

struct ThrottleFeel {
    float level = 0.0f;
    /// Seconds for which the least level is still held.
    float hold = 0.0f;
};

TriggerEffect trigger_off();
TriggerEffect trigger_resistance(float start, float force);
TriggerEffect trigger_vibration(float start, int frequency, float amplitude);
TriggerEffect brake_trigger_effect(const ForceFeedbackState& state,
                                   const ForceFeedbackConfig& config);
TriggerEffect throttle_trigger_effect(const ForceFeedbackState& state,
                                      const ForceFeedbackConfig& config);
/// Both triggers and the rumble, which the report would otherwise silence.
EffectBlock ds5_trigger_packet(const TriggerEffect& left, const TriggerEffect& right,
                               std::uint8_t large, std::uint8_t small, bool improved);

/// Eases wheelspin so that, once felt, it lasts long enough to be noticed.
ThrottleFeel felt_traction(ThrottleFeel feel, float target, float elapsed);
float eased_indicator(float from, float to, float elapsed);

/// Some drivers let "endless" effects lapse, so they are started again now and then.
bool wheel_rerun_due(double last_run, double now);
/// 0..32767.
int wheel_spring_coefficient(const ForceFeedbackState& state, const ForceFeedbackConfig& config);
/// -32767..32767.
int wheel_constant_level(const ForceFeedbackState& state, const ForceFeedbackConfig& config);

/// Levels, 0..1, for triggers that have rumble motors.
float impulse_brake(const ForceFeedbackState& state, double time);
float impulse_throttle(const ForceFeedbackState& state);

}  // namespace trov::ffb
