#pragma once

#include <cstdint>
#include <string_view>

#include "pad/pad_state.h"

struct SDL_Haptic;

namespace trov {

/// Whether a player's rumble style asks for the game's own vibration.
bool zv3_rumble(std::string_view style);
/// The request with the boost that a DualSense's faint small motor needs; the high byte is the
/// large motor.
std::uint16_t dualsense_rumble(PadRumble rumble);

bool use_phone_vibrator(bool setting, int player, bool device_can_rumble);
float phone_vibration_strength(PadRumble rumble);

/// A phone's own vibrator. On other machines there is none, and it does nothing.
class PhoneVibrator {
public:
    PhoneVibrator();
    PhoneVibrator(const PhoneVibrator&) = delete;
    PhoneVibrator& operator=(const PhoneVibrator&) = delete;
    ~PhoneVibrator();

    bool available() const { return haptic != nullptr; }
    /// `strength` is 0..1, `clock` in seconds. It must be repeated to last.
    void vibrate(float strength, double clock);

private:
    SDL_Haptic* haptic = nullptr;
    float playing = 0.0f;
    double played_at = -1e9;
};

}  // namespace trov
