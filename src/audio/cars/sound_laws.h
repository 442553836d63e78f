#pragma once

#include <array>
#include <cstdint>

#include "audio/motor/placement.h"

// From a car's physical state to the levels and pitches of its sounds. Speeds are in metres a
// second.

namespace trov::race {

struct Tone {
    float volume = 0.0f;
    float pitch = 1.0f;
};

enum class TyreLoop : std::uint8_t {
    squeal,
    off_road_squeal,
    off_road_noise,
    rumble,
    road_noise,
    wet
};

constexpr std::size_t kTyreLoopCount = 6;

/// Empty for no loop.
const char* tyre_loop_effect(TyreLoop loop);
/// Null for a mood that has no voice.
const char* mood_effect(int mood);

struct WheelSound {
    /// 0..15, see `course::surface_class_of_word`.
    int surface = 0;
    /// It is on the ground.
    bool on = false;
    /// The simulation's volume and pitch of the tyre's slip.
    float level = 0.0f;
    float tone = 1.0f;
    float speed = 0.0f;
    float width = 0.0f;
};

Tone road_noise(float width, float speed);
/// By `TyreLoop`.
std::array<Tone, kTyreLoopCount> wheel_loops(SoundView view, const WheelSound& wheel,
                                             float pitch_factor);

/// 0 for a touch too light to hear, at most 1.
float wall_strength(float impulse);
float car_strength(float impulse);
float clash_volume(SoundView view, float strength, float distance);

/// `shelter`, 0..1, is how much the car is in another's slipstream.
namespace car_sound {

struct Wind {
    /// What the wind's bank is played at.
    int rpm;
    float level;
};

Wind wind(float speed, float shelter, float drag);
Tone in_car(float speed, float shelter, float drag);
/// The gearbox, loudest in first gear and under load. `spin` is in radians a second.
Tone whine(bool fitted, bool running, float torque, float ratio, float first_ratio, float spin);

struct Turbo {
    static constexpr float kUnitPitch = 6144.0f;

    /// Of the whistle, 0..127.
    std::uint8_t level = 0;
    std::uint16_t pitch = 0;
    /// The throttle has been lifted since it was last wide open.
    bool lifted = false;
    float charge = 0.0f;
    /// The volume of a blow-off that waits to be played.
    float blow_off = 0.0f;

    void step(bool fitted, float throttle, float boost, float torque, int rpm, int rpm2);
    void tick();
};

}  // namespace car_sound
}  // namespace trov::race
