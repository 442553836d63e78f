/*
 * Turns a sound's position and volume into a gain for each channel and a priority. voice_place
 * does the geometry once, and place_voice then applies a volume to it, while pan_voice serves
 * callers that have a pan but no distance. Separately, sound_view and sfx_gain look up how loud a
 * kind of sound is for a camera, and SurroundCue keeps track of which channels are inverted.
 */
#include "audio/motor/placement.h"

#include <algorithm>
#include <cmath>

#include "audio/mixer/voice_mixer.h"
#include "core/maths/numeric.h"

namespace trov {

void SurroundCue::follow(const VoiceMixer& mixer, float pan_x, float front) {
    const bool behind = !(front > 0.0f);
    if (!mixer.surround_cue) {
        *this = {};
    } else if (pan_x < 0.0f) {
        // The two flags differ when the sound is behind and match when it is in front; only the
        // quieter side's flag is ever changed to get there. A sound behind on the left inverts the
        // right channel. If it then crosses to the right and comes to the front, the left flips
        // too, and both stay inverted. The flags therefore have to persist between calls.
        invert_right = invert_left != behind;
    } else {
        invert_left = invert_right != behind;
    }
}

namespace race {
namespace {

constexpr float kNearest = 0.25f;

// One row for each channel, one column for each view.
constexpr float kGains[15][5] = {
    {3.0f, 0.3f, 1.0f, 0.3f, 0.5f},  // engine
    {2.5f, 1.3f, 3.0f, 1.3f, 3.3f},  // exhaust
    {0.5f, 0.0f, 0.0f, 0.0f, 0.0f},  // turbo
    {0.2f, 0.0f, 0.0f, 0.0f, 0.0f},  // blow_off
    {0.8f, 0.0f, 0.3f, 0.0f, 0.2f},  // whine
    {0.3f, 0.3f, 0.5f, 0.0f, 0.5f},  // clash
    {1.4f, 0.2f, 1.0f, 0.2f, 0.2f},  // rumble
    {0.6f, 0.0f, 0.0f, 0.0f, 0.0f},  // in_car
    {0.0f, 0.3f, 1.4f, 0.3f, 0.8f},  // wind
    {0.9f, 0.3f, 0.6f, 0.3f, 0.9f},  // road_noise
    {0.9f, 0.6f, 0.9f, 0.6f, 1.0f},  // wet_road
    {0.6f, 0.3f, 0.6f, 0.3f, 0.5f},  // squeal
    {1.0f, 1.0f, 1.2f, 0.6f, 1.0f},  // unused
    {0.8f, 0.6f, 0.6f, 0.6f, 0.3f},  // off_road_squeal
    {1.4f, 1.0f, 1.0f, 1.0f, 1.0f},  // off_road_noise
};

}  // namespace

float sfx_gain(SoundView view, SfxChannel channel) {
    // The table's rows and columns follow the order of SfxChannel and SoundView, so they have to
    // change together. A view past `replay` uses the last column, but the channel is not checked.
    return kGains[static_cast<int>(channel)][static_cast<int>(std::min(view, SoundView::replay))];
}

SoundView sound_view(int camera, bool own) {
    if (camera == 0) {
        return own ? SoundView::onboard_own : SoundView::onboard_other;
    }
    if (camera == 1) {
        return own ? SoundView::chase_own : SoundView::chase_other;
    }
    return SoundView::replay;
}

float closeness(float distance) {
    // 64 m gives 0.5 and 8 m gives 4; from 0.25 m inwards it stays at 128.
    return kFullVolumeDistance / std::max(distance, kNearest);
}

float distance_gain(float x, float z) {
    return std::min(closeness(std::hypot(x, z)), 1.0f);
}

namespace {

float pan_angle(float pan) {
    // Maps -1..1 to 0..pi/2. The cosine and sine of that angle have squares that add up to 1, so
    // the power stays the same across the pan; the centre gives each side about 0.71.
    return (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * kPi / 4;
}

int voice_priority(float volume) {
    return std::max(saturate_cast((1.0f - std::abs(volume)) * 255), 0);
}

}  // namespace

PlacedVoice pan_voice(float pan, float volume) {
    const float angle = pan_angle(pan);
    return {.left = volume * std::cos(angle),
            .right = volume * std::sin(angle),
            .priority = voice_priority(volume),
            .pan_x = pan};
}

VoicePlace voice_place(float x, float z) {
    // A sound at the listener has no direction, so it is moved back a little.
    z -= std::max(kNearest - std::hypot(x, z), 0.0f);
    // Moving the sound back can land it exactly on the listener: x = 0, z = 0.125 moves by 0.125
    // to 0. The floor then prevents a division by zero.
    const float distance = std::max(std::hypot(x, z), 1e-6f);
    const float pan = x / distance;
    const float angle = pan_angle(pan);
    return {.pan = pan,
            .gain = distance_gain(x, z),
            .front = z / distance,
            .left_share = std::cos(angle),
            .right_share = std::sin(angle)};
}

PlacedVoice place_voice(const VoicePlace& place, float volume) {
    // The priority comes from the level after distance, so a loud sound far away is as easy to
    // steal as a quiet one nearby.
    const float level = volume * place.gain;
    return {.left = level * place.left_share,
            .right = level * place.right_share,
            .priority = voice_priority(level),
            .pan_x = place.pan,
            .front = place.front};
}

PlacedVoice place_voice(float x, float z, float volume) {
    return place_voice(voice_place(x, z), volume);
}

}  // namespace race
}  // namespace trov
