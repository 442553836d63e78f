/*
 * Hands the music library one opener for each race song on the disc, with a fingerprint that
 * identifies the set, and takes the songs back when the disc goes.
 */
#include "app/disc/disc_music.h"

#include <cinttypes>

#include "audio/audio_engine.h"
#include "audio/files/ads_stream.h"
#include "audio/library/music_library.h"
#include "core/text/strings.h"
#include "disc/vfs.h"

namespace trov {

void reload_disc_music(AudioEngine* audio, race::MusicLibrary& library, const Vfs& vfs) {
    if (!audio) {
        return;
    }
    audio->forget_disc_music();
    std::string signature;
    std::vector<race::SongOpener> openers;
    for (const std::string& name : audio->bgm.files(vfs, bgm::kRaceSongs)) {
        if (const std::optional<Vfs::Stream> file = vfs.open_stream("bgm/" + name)) {
            // The fingerprint rests on names and sizes, not on contents: a song `x` of 100 bytes
            // adds the line `bgm/x:100`. Files that do not open are left out.
            signature += "bgm/" + name + ":" + std::to_string(file->size) + "\n";
            // Captures `file` by value, because the opener is called after this loop has ended.
            openers.push_back([file] { return open_ads_music(file->read, file->size); });
        }
    }
    const std::string fingerprint =
        openers.empty() ? "" : strprintf("%016" PRIx64, race::custom_song_id(signature, 0));
    library.set_disc_songs(fingerprint, std::move(openers));
}

void drop_disc_music(AudioEngine* audio, race::MusicLibrary& library) {
    if (audio) {
        audio->stop_music();
        audio->forget_disc_music();
    }
    // Cleared even without sound, unlike in `reload_disc_music`.
    library.set_disc_songs("", {});
}

}  // namespace trov
