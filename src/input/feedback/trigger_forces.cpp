/*
 * Turns the car's state into trigger effects: adaptive reports on a PS5 pad, short rumble impulses
 * on other pads if `triggers` is on. A report goes out when the effects differ from the last ones
 * sent, while impulses are renewed on each frame that has one. Since a report also carries rumble
 * levels, the levels noted by `rumbling` are kept for it. `release` switches off what was sent and
 * leaves the object ready to be driven again.
 */
#include "input/feedback/trigger_forces.h"

#include <SDL3/SDL_gamepad.h>
#include <SDL3/SDL_timer.h>

#include <utility>

namespace trov {
namespace {

// An impulse ends by itself after this time unless a later frame renews it.
constexpr Uint32 kImpulseMs = 100;
constexpr std::uint64_t kRumbleFreshMs = 200;

// An Edge counts whatever its firmware. Version 0 is SDL's answer when it does not know the
// firmware, and is taken as new enough.
bool has_improved_rumble(SDL_Gamepad* gamepad) {
    constexpr Uint16 kDualSenseVendor = 0x054C;
    constexpr Uint16 kEdgeProduct = 0x0DF2;
    constexpr Uint16 kFirstImprovedFirmware = 0x0224;
    const Uint16 firmware = SDL_GetGamepadFirmwareVersion(gamepad);
    return SDL_GetGamepadVendor(gamepad) == kDualSenseVendor &&
           (SDL_GetGamepadProduct(gamepad) == kEdgeProduct || firmware == 0 ||
            firmware >= kFirstImprovedFirmware);
}

/// What a trigger gets, by the pedal bound to it.
template <class T>
T for_trigger(SDL_GamepadAxis trigger, PedalTriggers pedals, T brake, T throttle, T neither) {
    // The brake wins if both pedals are bound to the same trigger. An unbound pedal is -1 and
    // matches neither axis.
    if (trigger == pedals.brake) {
        return brake;
    }
    return trigger == pedals.throttle ? throttle : neither;
}

}  // namespace

void TriggerForces::apply(SDL_Gamepad* gamepad, PedalTriggers pedals,
                          const ForceFeedbackState& state, const ForceFeedbackConfig& config,
                          double time, bool first) {
    if (first) {
        // With the clock set to `time`, the first step has zero length, so the time spent stopped
        // does not count in the eased traction.
        feel = {};
        feel_time = time;
    }
    if (pedals.brake < 0 && pedals.throttle < 0) {
        return;
    }
    if (SDL_GetGamepadType(gamepad) == SDL_GAMEPAD_TYPE_PS5) {
        apply_adaptive(gamepad, pedals, state, config, time);
    } else if (config.triggers) {
        apply_impulses(gamepad, pedals, state, time);
    }
}

void TriggerForces::apply_impulses(SDL_Gamepad* gamepad, PedalTriggers pedals,
                                   const ForceFeedbackState& state, double time) {
    const float brake = ffb::impulse_brake(state, time);
    const float throttle = ffb::impulse_throttle(state);
    const float left = for_trigger(SDL_GAMEPAD_AXIS_LEFT_TRIGGER, pedals, brake, throttle, 0.0f);
    const float right = for_trigger(SDL_GAMEPAD_AXIS_RIGHT_TRIGGER, pedals, brake, throttle, 0.0f);
    const bool running = left > 0.0f || right > 0.0f;
    // The old flag lets one more call through after the last impulse, with zeros for both
    // triggers; after that nothing is sent until an impulse returns.
    if (std::exchange(trigger_rumble, running) || running) {
        SDL_RumbleGamepadTriggers(gamepad, static_cast<Uint16>(left * 65535.0f),
                                  static_cast<Uint16>(right * 65535.0f), kImpulseMs);
    }
}

void TriggerForces::apply_adaptive(SDL_Gamepad* gamepad, PedalTriggers pedals,
                                   ForceFeedbackState state, const ForceFeedbackConfig& config,
                                   double time) {
    const auto elapsed = static_cast<float>(time - std::exchange(feel_time, time));
    feel = ffb::felt_traction(feel, state.throttle_feel, elapsed);
    // `state` is this method's own copy, so the felt level can replace the raw one without
    // changing the caller's state.
    state.throttle_feel = feel.level;

    const ffb::TriggerEffect brake = ffb::brake_trigger_effect(state, config);
    const ffb::TriggerEffect throttle = ffb::throttle_trigger_effect(state, config);
    const ffb::TriggerEffect off = ffb::trigger_off();
    const Effects effects{
        for_trigger(SDL_GAMEPAD_AXIS_LEFT_TRIGGER, pedals, brake, throttle, off),
        for_trigger(SDL_GAMEPAD_AXIS_RIGHT_TRIGGER, pedals, brake, throttle, off)};
    // `sent` is empty at first and after `release`. Empty differs from any effects, so the next
    // frame reports even if both triggers are off.
    if (effects != sent) {
        send_triggers(gamepad, effects);
        sent = effects;
    }
}

void TriggerForces::release(SDL_Gamepad* gamepad) {
    if (std::exchange(sent, std::nullopt)) {
        send_triggers(gamepad, {ffb::trigger_off(), ffb::trigger_off()});
    }
    if (std::exchange(trigger_rumble, false)) {
        SDL_RumbleGamepadTriggers(gamepad, 0, 0, 0);
    }
}

void TriggerForces::rumbling(PadRumble levels) {
    rumble = levels;
    rumble_ms = SDL_GetTicks();
}

void TriggerForces::send_triggers(SDL_Gamepad* gamepad, const Effects& effects) const {
    // A rumble noted 150 ms ago is repeated in the report; one noted 200 ms ago or more is taken
    // as over and replaced by a default one.
    const PadRumble levels = SDL_GetTicks() - rumble_ms < kRumbleFreshMs ? rumble : PadRumble{};
    const ffb::EffectBlock block = ffb::ds5_trigger_packet(
        effects.left, effects.right, levels.large, levels.small, has_improved_rumble(gamepad));
    SDL_SendGamepadEffect(gamepad, block.data(), static_cast<int>(block.size()));
}

}  // namespace trov
