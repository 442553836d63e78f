#pragma once

#include <memory>

namespace trov {

class AudioEngine;
struct IniDocument;

/// The sound output on the device and at the volumes that the section `audio` names.
std::unique_ptr<AudioEngine> open_configured_audio(const IniDocument& config);
/// Keeps the volumes and the device in the section `audio`; without sound, the default volumes.
void store_audio_settings(IniDocument& config, const AudioEngine* audio);

}  // namespace trov
