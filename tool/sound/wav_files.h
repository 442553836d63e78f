#pragma once

#include <string>

#include "audio/mixer/voice_mixer.h"
#include "tool/command.h"
#include "video/wav.h"

namespace trov::tool {

/// Writes what a mixer has produced.
inline bool save_mix(const std::string& path, const Samples& samples) {
    return save(path, video::encode_wav(VoiceMixer::kRate, 2, samples));
}

}  // namespace trov::tool
