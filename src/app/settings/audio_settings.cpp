#include "app/settings/audio_settings.h"

#include "audio/audio_engine.h"
#include "core/documents/ini.h"
#include "core/text/strings.h"

namespace trov {

std::unique_ptr<AudioEngine> open_configured_audio(const IniDocument& config) {
    auto audio = std::make_unique<AudioEngine>(config.get_or("audio", "device"));
    if (const auto volume = config.get("audio", "music_volume")) {
        audio->set_music_volume(static_cast<float>(leading_double(*volume)));
    }
    if (const auto volume = config.get("audio", "sfx_volume")) {
        audio->set_sfx_volume(static_cast<float>(leading_double(*volume)));
    }
    audio->mixer.surround_cue = config.get_or("audio", "surround_cue") == "on";
    return audio;
}

void store_audio_settings(IniDocument& config, const AudioEngine* audio) {
    const auto store = [&config](const char* key, float volume) {
        config.set("audio", key, strprintf("%.2f", volume));
    };
    store("music_volume", audio ? audio->music_volume() : AudioEngine::kDefaultVolume);
    store("sfx_volume", audio ? audio->sfx_volume() : AudioEngine::kDefaultVolume);
    if (audio && audio->device_name().empty()) {
        config.remove("audio", "device");
    } else if (audio) {
        config.set("audio", "device", audio->device_name());
    }
}

}  // namespace trov
