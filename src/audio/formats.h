/*
 * Fixes the SDL formats of music and voices, both signed 16-bit stereo.
 */
#pragma once

#include <SDL3/SDL_audio.h>

#include "audio/mixer/voice_mixer.h"

namespace trov {

constexpr SDL_AudioSpec kMusicSpec{SDL_AUDIO_S16LE, 2, 44100};
constexpr SDL_AudioSpec kVoiceSpec{SDL_AUDIO_S16LE, 2, VoiceMixer::kRate};
// Two channels of two bytes, as in `kVoiceSpec`.
constexpr int kVoiceFrameBytes = 4;

}  // namespace trov
