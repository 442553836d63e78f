/*
 * Makes the music in two forms: the menu tunes as sequences, the other tunes as recorded streams.
 * Both begin with arrange(), which turns a tune into a sequence draft. The menu drafts go together
 * into one bank, while each streamed tune is rendered with the same instruments, resampled, and
 * encoded. Each form gets its own index, which ties names and titles to the sound data.
 */
#include <cmath>

#include "audio/bgm_player.h"
#include "audio/mixer/sequence_render.h"
#include "sample/sound/band.h"
#include "sample/sound/sounds.h"
#include "sample/sound/synth.h"

namespace trov::sample {
namespace {

constexpr const char* kArtist = "The Sample Band";
// Every race tune must last at least this long, because its preview is the first part of its
// recording.
constexpr std::size_t kPreviewSeconds = 6;

const Tune kMenuTunes[] = {
    {"Paddock Morning", 96, 60, "16451625", "5--3--1.3-5-8---", "1--.1-5.", "k.h.s.hk"},
    {"Showroom Floor", 84, 65, "41364525", "3---5-3-..1-2-3-", "1---5---", "k.h.h.h."},
    {"Grid Walk", 116, 62, "64156425", "1.3.5-.35-8-5-3.", "1.1.5.1.", "khshkksh"},
};

struct Stream {
    const char* name;
    Tune tune;
    // The groups of the index that list this track, each below kMadsGroups. A track may be in
    // several, but its audio is written once.
    std::vector<int> groups;
    bool has_markers = false;
};

const Stream kStreams[] = {
    {"race_apex",
     {"Late Apex", 138, 62, "64156455", "5-53-1-35-8-5-3.", "11811181", "khskkhsh", 2},
     {2},
     true},
    {"race_tide",
     {"Harbour Tide", 126, 58, "15634145", "3-.35-3.1-3-5---", "1.15.15.", "khshkksh", 2},
     {2}},
    {"race_dust",
     {"Dust Trail", 150, 64, "66452633", "1358-53-5-3-1-..", "11511518", "khshkhss", 2},
     {2}},
    {"start", {"Engines On", 120, 62, "45", "1-3-5-8-", "1.1.1.11", "k.k.ksss", 1}, {0, 9}},
    {"finish",
     {"Chequered Flag", 132, 60, "451", "135-135-135-135-8-------", "1-5-1---", "k.s.kks.", 1},
     {1}},
    {"podium", {"Podium", 112, 65, "141", "1-35-8--", "1---5---", "k...s.ss", 1}, {11, 12, 13, 14}},
    {"lounge",
     {"Pit Lounge", 100, 63, "2516", "5--3-1..3---5-3.", "1--5--1.", "k.hks.h.", 1},
     {3, 4, 5, 6, 7, 8, 10, 15}},
    {"replay",
     {"Second Look", 120, 57, "64156425", "8---5-3-5-------", "1-.1-.5.", "khhhshhk", 2},
     {16},
     true},
};

/// Plays a tune on the game's own sequencer, and brings it to the rate of the disc's streams.
Samples record(const Tune& tune, const std::shared_ptr<const sound::InstBank>& instruments) {
    const SequenceDraft draft[] = {arrange(tune)};
    const auto bank =
        std::make_shared<sound::SeqBank>(sound::SeqBank::parse(write_seq_bank(draft)));
    const Samples played = render_sequence(instruments, bank, 0, {.tail_seconds = 0.2}).samples;

    const double step = static_cast<double>(VoiceMixer::kRate) / sound::kSampleRate;
    Wave wave;
    // The bound keeps two whole frames in hand, because the right channel reads up to played[2 *
    // floor(at) + 3].
    for (double at = 0; 2 * (at + 2) < played.size(); at += step) {
        // Samples come in stereo pairs, so i + 2 is the same channel one frame later. At 10.25,
        // the left output lies a quarter of the way from played[20] to played[22].
        const std::size_t frame = 2 * static_cast<std::size_t>(at);
        for (const std::size_t i : {frame, frame + 1}) {
            wave.push_back(std::lerp(played[i], played[i + 2], at - std::floor(at)));
        }
    }
    return to_samples(wave, 30000);
}

/// Beats, bars, and phrases of two and four bars.
sound::MadsMarkers markers_of(const Tune& tune) {
    const auto time_of = [&](int beat) {
        return static_cast<std::uint32_t>(beat * tune.beat_seconds() * sound::kSampleRate);
    };
    sound::MadsMarkers markers{sound::kSampleRate, time_of(tune.beats())};
    // List 0 stays empty. Lists 1 to 4 take the steps of 1, 4, 8 and 16 beats.
    std::size_t list = 1;
    for (const int every : {1, 4, 8, 16}) {
        // Neither the start nor the end of the tune gets a marker: in 32 beats, the step of 8
        // marks beats 8, 16 and 24.
        for (int beat = every; beat < tune.beats(); beat += every) {
            markers.tracks[list].push_back(time_of(beat));
        }
        ++list;
    }
    return markers;
}

void add_streams(SoundFiles& files, const std::shared_ptr<const sound::InstBank>& instruments) {
    sound::MadsIndex index;
    index.groups.resize(sound::kMadsGroups);
    for (const auto& [name, tune, groups, has_markers] : kStreams) {
        const sound::MadsTrack track{name, name + std::string(".ads"), tune.title, kArtist,
                                     has_markers ? markers_of(tune) : sound::MadsMarkers()};
        const Samples samples = record(tune, instruments);
        files["bgm/" + track.file] = write_ads(samples);
        if (track.name.starts_with("race_")) {
            files["bgm/i_" + track.file] =
                write_ads(std::span(samples).first(2 * kPreviewSeconds * sound::kSampleRate));
        }
        for (const int group : groups) {
            index.groups[group].push_back(track);
        }
    }
    files[sound::kMadsIndexPath] = write_mads_index(index);
}

void add_sequences(SoundFiles& files) {
    std::vector<SequenceDraft> sequences;
    for (const Tune& tune : kMenuTunes) {
        sequences.push_back(arrange(tune));
    }
    std::vector<sound::MusicEntry> entries;
    // The first number without a name ends the loop.
    for (std::uint32_t number = 0; const char* name = bgm::sequence_name(number); ++number) {
        // Names beyond the number of tunes start over: with three tunes, name 4 gets sequence 1.
        // This index holds for kMenuTunes too, as the bank keeps its order.
        const std::uint32_t sequence = number % sequences.size();
        // The number serves as the group, so groups run from 0 without gaps, as write_music_index
        // needs.
        entries.push_back({name, name, kMenuTunes[sequence].title, kArtist, sequence, number});
    }
    files[sound::kSequenceBankPath] = write_seq_bank(sequences);
    files[sound::kMusicIndexPath] = write_music_index(entries);
}

}  // namespace

SoundFiles music_files() {
    const auto instruments = std::make_shared<const sound::InstBank>(band_instruments());
    SoundFiles files{{sound::kMusicInstrumentsPath, write_inst_bank(*instruments)}};
    add_sequences(files);
    add_streams(files, instruments);
    return files;
}

}  // namespace trov::sample
