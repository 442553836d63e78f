/*
 * Rumble goes to a device the moment it is requested and SDL times its end, whereas forces are
 * only stored in the player and are sent from `update` while they are fresh. The rumble request
 * stays in the player too, so that `resend_rumble` can repeat it once the window has the focus
 * again.
 */
#include "input/input_feedback.h"

#include <SDL3/SDL_gamepad.h>
#include <SDL3/SDL_joystick.h>
#include <SDL3/SDL_timer.h>

#include <algorithm>
#include <vector>

#include "input/feedback/rumble.h"
#include "input/input_devices.h"
#include "input/input_steering.h"
#include "input/touch_device.h"

namespace trov {
namespace {

constexpr int kPlayers[] = {0, 1};
constexpr double kFeedbackLifetime = 0.25;
constexpr Uint32 kRumbleMs = 250;
constexpr Uint32 kNudgeMs = 100;

void send_rumble(const InputDevice& device, PadRumble rumble, ForceFeedback& feedback) {
    if (device.dualsense_pad) {
        rumble = PadRumble::unpack(dualsense_rumble(rumble));
    }
    // The factor 257 spreads a byte over SDL's 16 bits without a gap at the top: 255 * 257 =
    // 65535, and 0 stays 0.
    const auto low = static_cast<Uint16>(rumble.large * 257);
    const auto high = static_cast<Uint16>(rumble.small * 257);
    if (device.gamepad) {
        const bool accepted = SDL_RumbleGamepad(device.gamepad, low, high, kRumbleMs);
        // A request that SDL refused is noted as zero strength, since the motors did not start.
        feedback.rumbling(device.id, accepted ? rumble.large : 0, accepted ? rumble.small : 0);
    } else if (!feedback.drives_wheel(device.id)) {
        SDL_RumbleJoystick(device.joystick, low, high, kRumbleMs);
    }
}

}  // namespace

void InputFeedback::set_rumble(int player, PadRumble rumble) {
    parts_.players[player].rumble_request = rumble;
    const InputDevice* own = parts_.devices.device(player);
    // Player 1's touch device is told even when there is no pad, because that is when it may have
    // to stand in.
    if (player == 0) {
        parts_.touch.stand_in_for_rumble(rumble, own && own->can_rumble());
    }
    if (own) {
        send_rumble(*own, rumble, force_feedback);
    }
}

// The nudge goes out twice, at once and again from the first `update` at least 100 ms later: focus
// at tick 5000 repeats it from tick 5100.
void InputFeedback::window_focus_gained() {
    resend_rumble();
    rumble_resend_at = SDL_GetTicks() + kNudgeMs;
}

void InputFeedback::resend_rumble() {
    std::array<InputPlayer, 2>& players = parts_.players;
    for (const auto& pad : parts_.devices.list.all()) {
        if (pad->wheel || force_feedback.drives_wheel(pad->id)) {
            continue;
        }
        // SDL drops a request equal to the last one, so a different one has to come first.
        if (pad->can_rumble()) {
            SDL_RumbleJoystick(pad->joystick, 1, 0, kNudgeMs);
            // With both players on one pad, the search finds player 1 first, so that player's
            // request is the one repeated.
            const auto owner = std::ranges::find(players, pad->id, &InputPlayer::device);
            if (owner != players.end()) {
                set_rumble(static_cast<int>(owner - players.begin()), owner->rumble_request);
            } else {
                // Nobody owns this pad, so the nudge is cancelled at once instead of running its
                // 100 ms.
                SDL_RumbleJoystick(pad->joystick, 0, 0, 0);
            }
        }
        if (pad->can_rumble_triggers()) {
            SDL_RumbleJoystickTriggers(pad->joystick, 1, 0, kNudgeMs);
            SDL_RumbleJoystickTriggers(pad->joystick, 0, 0, 0);
        }
    }
}

void InputFeedback::set_force_feedback(int player, const ForceFeedbackState& state) {
    parts_.players[player].ffb_state = state;
    parts_.players[player].ffb_age = 0.0;
}

// Only untagged triggers count, because the index is applied to the player's own device, and a
// tagged source may read another one. The first matching binding wins.
int InputFeedback::pedal_trigger(int player, PadButton button) const {
    for (const Binding& binding : parts_.players[player].race_profile().bindings) {
        if (binding.target == PadTarget::of(button) && binding.source.is_gamepad_trigger() &&
            binding.source.device.empty()) {
            return binding.source.index;
        }
    }
    return -1;
}

void InputFeedback::update(double dt) {
    if (rumble_resend_at != 0 && SDL_GetTicks() >= rumble_resend_at) {
        // Cleared before the resend, so that one gain of focus causes one delayed repeat.
        rumble_resend_at = 0;
        resend_rumble();
    }
    drive_forces(dt);
}

void InputFeedback::drive_forces(double dt) {
    // Collects each device that got forces this frame; `stop_others` ends the forces on the rest.
    std::vector<std::uint32_t> driven;
    for (const int player : kPlayers) {
        InputPlayer& p = parts_.players[player];
        const auto drive = [&](const InputDevice* target, PedalTriggers pedals) {
            if (target) {
                force_feedback.apply(target->id, target->gamepad, target->joystick, pedals,
                                     p.ffb_state, parts_.clock);
                driven.push_back(target->id);
            }
        };
        // The age is tested before `dt` is added, so a new state is sent at least once however
        // long the frame. With frames of 0.1 s it goes out at ages 0, 0.1 and 0.2, and at 0.3 it
        // has expired.
        if (p.ffb_age < kFeedbackLifetime) {
            drive(parts_.devices.device(player),
                  {.brake = pedal_trigger(player, PadButton::Square),
                   .throttle = pedal_trigger(player, PadButton::Cross)});
            drive(parts_.steering.tagged_steering(player), {});
        }
        p.ffb_age += dt;
    }
    // Forces are endless, so a wheel that has lost its player must be told too.
    force_feedback.stop_others(driven);
}

}  // namespace trov
