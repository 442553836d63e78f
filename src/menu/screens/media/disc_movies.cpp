/*
 * Gives movie playback its volume, sound device and source, and makes readable titles from file
 * names. Volume and device come from the app's audio engine, with defaults when there is none.
 */
#include "menu/screens/media/disc_movies.h"

#include "app/app.h"
#include "audio/audio_engine.h"
#include "core/text/strings.h"
#include "disc/vfs.h"
#include "video/movie/movie.h"

namespace trov {
namespace {

constexpr std::string_view kPreviewEnding = "_full";
constexpr std::string_view kReversedStart = "r_";

}  // namespace

float music_volume(const App& app) {
    return app.audio ? app.audio->music_volume() : AudioEngine::kDefaultVolume;
}

SDL_AudioDeviceID output_device(const App& app) {
    const SDL_AudioDeviceID device = app.audio ? app.audio->device() : 0;
    // 0 stands both for no audio engine and for an engine without a device.
    return device ? device : SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK;
}

video::MoviePlayer::MovieFactory movie_factory(std::shared_ptr<const Vfs> vfs, std::string path) {
    // The closure shares ownership of the file system and holds its own path, so it can outlive
    // the caller's copies.
    return [vfs = std::move(vfs), path = std::move(path)] { return video::open_movie(*vfs, path); };
}

std::string movie_label(std::string_view file_name) {
    std::string_view stem = file_name.substr(0, file_name.rfind('.'));
    // The extra 1 keeps a name that is nothing but the ending: "_full.pss" becomes " Full", not an
    // empty label.
    if (stem.size() >= kPreviewEnding.size() + 1 && stem.ends_with(kPreviewEnding)) {
        stem.remove_suffix(kPreviewEnding.size());
    }
    const bool reversed = stem.starts_with(kReversedStart);
    if (reversed) {
        stem.remove_prefix(kReversedStart.size());
    }
    std::string label(stem);
    for (std::size_t i = 0; i < label.size(); ++i) {
        if (label[i] == '_') {
            label[i] = ' ';
        }
        // The character before has already had its underscore replaced, so testing for a space is
        // enough: "night_run" becomes "Night Run".
        const bool word_start = i == 0 || label[i - 1] == ' ';
        if (word_start && label[i] >= 'a' && label[i] <= 'z') {
            label[i] = to_upper(label[i]);
        }
    }
    return reversed ? label + " (reverse)" : label;
}

}  // namespace trov
