#pragma once

#include <cstdint>

// Where a sound is heard from. Offsets are in metres along the listener's right (x) and forward
// (z) axes.

namespace trov {

class VoiceMixer;

/// With the mixer's surround cue on, a sound behind the listener has one channel inverted. The
/// quieter channel is the one that flips, so that the change cannot be heard.
struct SurroundCue {
    bool invert_left = false;
    bool invert_right = false;

    void follow(const VoiceMixer& mixer, float pan_x, float front);

    template <class Level>
    void apply(Level& left, Level& right) const {
        left = invert_left ? -left : left;
        right = invert_right ? -right : right;
    }
};

namespace race {

enum class SoundView : std::uint8_t { onboard_own, onboard_other, chase_own, chase_other, replay };

enum class SfxChannel : std::uint8_t {
    engine,
    exhaust,
    turbo,
    blow_off,
    whine,
    clash,
    rumble,
    in_car,
    wind,
    road_noise,
    wet_road,
    squeal,
    unused,
    off_road_squeal,
    off_road_noise,
};

/// How loud each kind of sound is from a view.
float sfx_gain(SoundView view, SfxChannel channel);
/// `camera`: 0 on the car, 1 behind it, anything else detached. `own`: it shows this car.
SoundView sound_view(int camera, bool own);

/// Sounds are at full volume up to this distance and then fall off with it.
constexpr float kFullVolumeDistance = 32.0f;

/// 32 over the distance, not capped at 1.
float closeness(float distance);
float distance_gain(float x, float z);

struct PlacedVoice {
    float left = 0.0f;
    float right = 0.0f;
    /// The quieter, the easier to steal.
    int priority = 255;
    float pan_x = 0.0f;
    float front = 0.0f;
};

/// What placing a voice works out from where it is, whatever its volume.
struct VoicePlace {
    float pan = 0.0f;
    float gain = 0.0f;  ///< Of the distance.
    float front = 0.0f;
    float left_share = 0.0f;
    float right_share = 0.0f;
};

VoicePlace voice_place(float x, float z);
/// The same as `place_voice` at that place: several voices of one source share one place.
PlacedVoice place_voice(const VoicePlace& place, float volume);
PlacedVoice place_voice(float x, float z, float volume);
/// The gains of the two channels for a pan in -1..1.
PlacedVoice pan_voice(float pan, float volume);

}  // namespace race
}  // namespace trov
