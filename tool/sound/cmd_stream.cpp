/*
 * Decodes one ADS music stream of the disc into a WAV file and lists the tracks of the music
 * index. The decoder pulls its bytes through a callback that reads ranges of the volume entry. The
 * decoded blocks are gathered in memory, and the WAV is encoded and saved once the stream has
 * ended.
 */
#include <cstdio>

#include "audio/files/ads_stream.h"
#include "audio/files/mads_index.h"
#include "tool/command.h"
#include "video/wav.h"

namespace trov::tool {
namespace {

constexpr std::size_t kReadFrames = 4096;

int decode_stream(Disc& disc, const Args& args) {
    const Volume& volume = disc.volume();
    const Volume::Entry& entry = need(volume, args[0]);
    const auto read = [&](std::uint64_t offset, void* out, std::size_t count) {
        volume.read_range(entry, offset, out, count);
    };
    const std::unique_ptr<MusicStream> stream = open_ads_music(read, entry.size);
    const std::uint32_t channels = stream->channels();

    Samples samples;
    Samples block(kReadFrames * channels);
    // A read of zero frames ends the loop. Counts are in frames, so each block adds frames *
    // channels samples: a full block of 4096 stereo frames adds 8192.
    while (const std::size_t frames = stream->read(block.data(), kReadFrames)) {
        samples.insert(samples.end(), block.data(), block.data() + frames * channels);
    }
    std::printf("%u Hz, %u ch, %.1f s\n", stream->sample_rate(), channels,
                stream->position_seconds());
    return save(args[1], video::encode_wav(stream->sample_rate(), channels, samples)) ? 0 : 1;
}

int list_tracks(Disc& disc, const Args&) {
    for (const BgmTrack& track :
         parse_bgm_index(read_needed(disc.volume(), sound::kMadsIndexPath))) {
        std::printf("%-14s %-48s %s\n", shown(track.file).c_str(), shown(track.title).c_str(),
                    shown(track.artist).c_str());
    }
    return 0;
}

const Registration kCommands({
    {"wav", "<vol-path> <out.wav>", "decode an .ads music stream", 2, decode_stream,
     FileWords::writes({1})},
    {"bgm", "", "list music tracks", 0, list_tracks, FileWords::none()},
});

}  // namespace
}  // namespace trov::tool
