/*
 * Builds the jukebox's rows from two sources: the engine's music index, grouped by tune number,
 * and the stream index read from the disc. Tunes come first in ascending number, because they pass
 * through an ordered map, and streams follow in the order of their index. A missing or malformed
 * stream index does not take away the tunes already collected.
 */
#include <map>

#include "audio/audio_engine.h"
#include "audio/files/mads_index.h"
#include "disc/vfs.h"
#include "menu/screens/media/jukebox_screen.h"

namespace trov {
namespace {

constexpr const char* kMissingIndex = "bgm/ads.inf not found";

/// One row a tune number: the first entry's title and artist, and every entry's name.
std::map<int, JukeboxScreen::Track> tunes_by_number(const std::vector<sound::MusicEntry>& index) {
    std::map<int, JukeboxScreen::Track> tunes;
    for (const sound::MusicEntry& entry : index) {
        const int number = static_cast<int>(entry.sequence);
        // An existing row is left alone, so entries with the same number extend one title: "T"
        // with the names "A" and "B" becomes "T - A B".
        auto [place, is_new] = tunes.try_emplace(number);
        JukeboxScreen::Track& track = place->second;
        if (is_new) {
            track.title = entry.title + " -";
            track.artist = entry.subtitle;
            track.sequence = number;
        }
        track.title += " " + entry.name;
    }
    return tunes;
}

void add_streams(const Vfs& vfs, std::vector<JukeboxScreen::Track>& tracks, std::string& message) {
    const auto index = vfs.read(sound::kMadsIndexPath);
    if (!index) {
        // Reported only when there are no tunes to show instead.
        if (tracks.empty()) {
            message = kMissingIndex;
        }
        return;
    }
    try {
        for (const BgmTrack& stream : parse_bgm_index(*index)) {
            if (!vfs.exists("bgm/" + stream.file)) {
                continue;
            }
            // `sequence` keeps its default of -1, by which the screen knows a stream.
            tracks.push_back({.title = stream.title.empty() ? stream.name : stream.title,
                              .artist = stream.artist,
                              .file = stream.file});
        }
    } catch (const std::exception& error) {
        message = error.what();
    }
}

}  // namespace

std::vector<JukeboxScreen::Track> JukeboxScreen::build_tracks(AudioEngine& audio, const Vfs& vfs,
                                                              std::string& message) {
    std::vector<Track> tracks;
    for (auto& [number, tune] : tunes_by_number(audio.music_index(vfs))) {
        tune.replaced = !audio.sequence_file(vfs, number).empty();
        tracks.push_back(std::move(tune));
    }
    add_streams(vfs, tracks, message);
    return tracks;
}

}  // namespace trov
