/*
 * Sets up sound from the stored settings, writes those settings back, and tells the music library
 * which songs the mounted disc offers. The audio engine may not exist, so the methods that run
 * after its creation check for it, while the music library is used directly. Disc songs are read
 * through the Vfs, so they can be listed only while one is mounted.
 */
#include <cinttypes>

#include "app/app.h"
#include "audio/audio_engine.h"
#include "audio/files/ads_stream.h"
#include "audio/library/music_library.h"
#include "core/host_files.h"
#include "core/strings.h"
#include "disc/vfs.h"

namespace trov {

void App::create_audio() {
    host_make_dir(data_dir + "music");
    music_library->playlist_path = data_dir + "music_playlist.txt";
    music_library->songs_path = data_dir + "music_songs.txt";
    follow_music_folder(false);

    audio = std::make_unique<AudioEngine>(config.get_or("audio", "device"));
    // A volume with no stored entry leaves the engine at the level it started with.
    if (const auto volume = config.get("audio", "music_volume")) {
        audio->set_music_volume(static_cast<float>(leading_double(*volume)));
    }
    if (const auto volume = config.get("audio", "sfx_volume")) {
        audio->set_sfx_volume(static_cast<float>(leading_double(*volume)));
    }
    audio->mixer.surround_cue = config.get_or("audio", "surround_cue") == "on";
}

void App::store_audio_settings() {
    const auto store = [this](const char* key, float volume) {
        config.set("audio", key, strprintf("%.2f", volume));
    };
    // Without an engine the default volumes are stored and the device entry stays untouched. With
    // one, an empty device name removes the entry.
    store("music_volume", audio ? audio->music_volume() : AudioEngine::kDefaultVolume);
    store("sfx_volume", audio ? audio->sfx_volume() : AudioEngine::kDefaultVolume);
    if (audio && audio->device_name().empty()) {
        config.remove("audio", "device");
    } else if (audio) {
        config.set("audio", "device", audio->device_name());
    }
}

void App::reload_disc_music() {
    if (!audio) {
        return;
    }
    audio->forget_disc_music();
    std::string signature;
    std::vector<race::SongOpener> openers;
    for (const std::string& name : audio->bgm.files(*vfs, bgm::kRaceSongs)) {
        if (const std::optional<Vfs::Stream> file = vfs->open_stream("bgm/" + name)) {
            // A file that does not open is left out of both the signature and the openers, so the
            // fingerprint describes exactly the songs handed over.
            signature += "bgm/" + name + ":" + std::to_string(file->size) + "\n";
            // The lambda holds its own copy of the stream, because it is called after this loop
            // has ended.
            openers.push_back([file] { return open_ads_music(file->read, file->size); });
        }
    }
    // The id is padded to 16 hex digits, so 0x1f becomes 000000000000001f.
    const std::string fingerprint =
        openers.empty() ? "" : strprintf("%016" PRIx64, race::custom_song_id(signature, 0));
    music_library->set_disc_songs(fingerprint, std::move(openers));
}

void App::drop_disc_music() {
    if (audio) {
        audio->stop_music();
        audio->forget_disc_music();
    }
    music_library->set_disc_songs("", {});
}

}  // namespace trov
