/*
 * Carries the sound device, the music and effects volumes and the surround cue from the
 * configuration into a new audio engine, and the device and volumes back again. Storing changes
 * only the document; writing it to disk is left to the caller.
 */
#include "app/settings/audio_settings.h"

#include "audio/audio_engine.h"
#include "core/config/audio_keys.h"
#include "core/documents/ini.h"
#include "core/text/strings.h"

namespace trov {

std::unique_ptr<AudioEngine> open_configured_audio(const IniDocument& config) {
    auto audio = std::make_unique<AudioEngine>(config.get_or(config::audio::device));
    // Without the key the engine keeps the volume it was built with.
    if (const auto volume = config.get(config::audio::music_volume)) {
        audio->set_music_volume(static_cast<float>(leading_double(*volume)));
    }
    if (const auto volume = config.get(config::audio::sfx_volume)) {
        audio->set_sfx_volume(static_cast<float>(leading_double(*volume)));
    }
    audio->mixer.surround_cue = config.is_on(config::audio::surround_cue);
    return audio;
}

void store_audio_settings(IniDocument& config, const AudioEngine* audio) {
    const auto store = [&config](const ConfigKey& key, float volume) {
        // Two decimals are kept: 0.756 is stored as 0.76.
        config.set(key, strprintf("%.2f", volume));
    };
    store(config::audio::music_volume, audio ? audio->music_volume() : AudioEngine::kDefaultVolume);
    store(config::audio::sfx_volume, audio ? audio->sfx_volume() : AudioEngine::kDefaultVolume);
    // An engine with no device name removes the key. Without an engine the key is left alone, so a
    // run without sound does not forget the chosen device.
    if (audio && audio->device_name().empty()) {
        config.remove(config::audio::device);
    } else if (audio) {
        config.set(config::audio::device, audio->device_name());
    }
}

}  // namespace trov
