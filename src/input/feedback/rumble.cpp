/*
 * Scales rumble requests for pads and, on a mobile platform, plays them on the first haptic device
 * found. The vibrator keeps its use of the haptic subsystem just as long as it has that device
 * open; without one, `vibrate` returns at once. Strength is played as finite pulses, so the
 * vibration dies out by itself when the calls cease.
 */
#include "input/feedback/rumble.h"

#include <SDL3/SDL_haptic.h>
#include <SDL3/SDL_init.h>

#include <algorithm>
#include <cmath>

#include "core/process/host.h"

namespace trov {
namespace {

// Each pulse outlasts the time until it is renewed.
constexpr double kRenewSeconds = 0.2;
// Renewal after 200 ms leaves 100 ms for a late call before a gap is felt.
constexpr Uint32 kPulseMs = 300;

}  // namespace

bool zv3_rumble(std::string_view style) {
    return style == "zv3";
}

std::uint16_t dualsense_rumble(PadRumble rumble) {
    // Large 2 and small 100 give 2 * 256 + 175 = 687. From 146 up the small level is held at 255,
    // or it would spill into the large motor's byte.
    const auto small = static_cast<int>(std::min(rumble.small * 1.75f, 255.0f));
    return static_cast<std::uint16_t>(rumble.large << 8 | small);
}

bool use_phone_vibrator(bool setting, int player, bool device_can_rumble) {
    return player == 0 && setting && !device_can_rumble;
}

float phone_vibration_strength(PadRumble rumble) {
    return std::max(rumble.small, rumble.large) / 255.0f;
}

PhoneVibrator::PhoneVibrator() {
    if (!platform::is_mobile() || !SDL_InitSubSystem(SDL_INIT_HAPTIC)) {
        return;
    }
    int count = 0;
    SDL_HapticID* ids = SDL_GetHaptics(&count);
    haptic = count > 0 ? SDL_OpenHaptic(ids[0]) : nullptr;
    SDL_free(ids);
    if (haptic) {
        SDL_InitHapticRumble(haptic);
    } else {
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
}

PhoneVibrator::~PhoneVibrator() {
    if (haptic) {
        SDL_CloseHaptic(haptic);
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
}

void PhoneVibrator::vibrate(float strength, double clock) {
    if (!haptic) {
        return;
    }
    if (strength <= 0.0f) {
        if (playing > 0.0f) {
            SDL_StopHapticRumble(haptic);
        }
        // With this at zero, further calls without strength do not stop the motor again.
        playing = 0.0f;
    } else if (std::abs(strength - playing) > 0.1f || clock - played_at > kRenewSeconds) {
        SDL_PlayHapticRumble(haptic, strength, kPulseMs);
        playing = strength;
        played_at = clock;
    }
}

}  // namespace trov
