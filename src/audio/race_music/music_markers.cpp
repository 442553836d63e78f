/*
 * Makes up marker lists for music that has none, and follows a piece's lists to tell how soon the
 * next marker comes. Made-up times are in milliseconds on an even beat, and bars and phrases are
 * picked from those beats, so they always fall on one. Following begins with a copy of the lists;
 * each step then moves a list on by at most one marker.
 */
#include "audio/race_music/music_markers.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace trov::race {
namespace {

enum MarkerList { kBeats = 1, kBars, kPhrases, kSecondPhrases };

constexpr double kBeatSeconds = 60.0 / 130;
constexpr double kUnknownLength = 1800;
constexpr double kLongest = 21600;
/// Markers fire two steps early, so that the picture changes as they are heard.
constexpr float kLead = 1.0f / 30;

// Of 100 draws, 0 to 14 give 1 beat, 15 to 39 give 2, 40 to 84 give 4 and the rest 8.
int phrase_beats(std::mt19937_64& random) {
    const auto percent = random() % 100;
    if (percent < 40) {
        return percent < 15 ? 1 : 2;
    }
    return percent < 85 ? 4 : 8;
}

}  // namespace

sound::MadsMarkers fallback_markers(double seconds, std::uint64_t seed) {
    sound::MadsMarkers markers;
    fill_fallback_markers(seconds, seed, markers);
    return markers;
}

void fill_fallback_markers(double seconds, std::uint64_t seed, sound::MadsMarkers& markers) {
    seconds = seconds > 0 ? std::min(seconds, kLongest) : kUnknownLength;
    markers.rate = 1000;
    markers.length = static_cast<std::uint32_t>(seconds * 1000);
    for (std::vector<std::uint32_t>& track : markers.tracks) {
        track.clear();
    }
    // The same seed gives the same phrases each time.
    std::mt19937_64 random(seed);
    int next_phrase = phrase_beats(random);
    // Ten seconds hold 21 whole beats, of which 1 to 20 are marked: the first bar is at 1846 ms
    // and the last beat at 9231 ms.
    for (int beat = 1; beat < static_cast<int>(seconds / kBeatSeconds); ++beat) {
        const auto time = static_cast<std::uint32_t>(std::lround(beat * kBeatSeconds * 1000));
        markers.tracks[kBeats].push_back(time);
        if (beat % 4 == 0) {
            markers.tracks[kBars].push_back(time);
        }
        if (beat == next_phrase) {
            markers.tracks[kPhrases].push_back(time);
            next_phrase += phrase_beats(random);
        }
    }
    markers.tracks[kSecondPhrases] = markers.tracks[kPhrases];
}

sound::MadsMarkers fallback_room() {
    // A phrase can be a single beat long.
    const auto beats = static_cast<std::size_t>(kUnknownLength / kBeatSeconds);
    sound::MadsMarkers markers;
    markers.tracks[kBeats].reserve(beats);
    markers.tracks[kBars].reserve(beats / 4);
    markers.tracks[kPhrases].reserve(beats);
    markers.tracks[kSecondPhrases].reserve(beats);
    return markers;
}

void MusicMarkers::start(const sound::MadsMarkers* piece) {
    // A rate of 0 cannot be followed, since times are divided by it.
    if (piece && piece->rate != 0) {
        markers = *piece;
    } else {
        markers.rate = 0;
        markers.length = 0;
        for (std::vector<std::uint32_t>& track : markers.tracks) {
            track.clear();
        }
    }
    next.fill(0);
    until.fill(kNever);
    fired.fill(false);
    first = true;
}

void MusicMarkers::step(double position) {
    for (std::size_t list = 0; list < sound::kMarkerLists; ++list) {
        if (!markers.tracks[list].empty()) {
            step_list(list, static_cast<float>(position) + kLead);
        }
    }
    first = false;
}

void MusicMarkers::step_list(std::size_t list, float now) {
    const std::vector<std::uint32_t>& times = markers.tracks[list];
    const auto seconds = [&](std::uint32_t time) {
        return static_cast<float>(time) / static_cast<float>(markers.rate);
    };
    fired[list] = first;
    if (next[list] < times.size()) {
        until[list] = seconds(times[next[list]]) - now;
        // After a jump ahead, the markers passed over fire one per step until the list has caught
        // up.
        if (!first && until[list] < 0) {
            fired[list] = true;
            ++next[list];
        }
    }
    if (next[list] == times.size()) {
        // Past the last marker, the countdown runs to the first one of another round. With a
        // length of 10 s, a first marker at 0.5 s and `now` at 9.5 s, it is 1 s.
        until[list] = seconds(times.front()) + seconds(markers.length) - now;
    }
}

}  // namespace trov::race
