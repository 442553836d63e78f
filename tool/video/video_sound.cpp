/*
 * Extracts the sound of a movie in two forms: decoded samples saved as a WAV, or the still encoded
 * payload of one stream joined together. Both gather the whole sound in memory and save it in one
 * go at the end.
 */
#include <cstdio>

#include "tool/video/video_commands.h"
#include "video/wav.h"

namespace trov::tool {
namespace {

constexpr std::size_t kReadFrames = 4096;
constexpr std::uint8_t kPrivateStream1 = 0xBD;

}  // namespace

int video_wav(Disc& disc, const Args& args) {
    const std::unique_ptr<video::Movie> movie = open_volume_movie(disc.volume(), args[0]);
    const video::MovieInfo& info = movie->info;
    if (!info.has_audio) {
        std::printf("%s has no audio track\n", args[0].c_str());
        return 1;
    }
    movie->video_enabled = false;
    std::vector<std::int16_t> samples;
    // Sized in interleaved values, not frames: stereo needs 4096 * 2 = 8192.
    std::vector<std::int16_t> block(kReadFrames * info.channels);
    // A return of zero ends the loop. A block may come back partly filled, so only frames *
    // channels values are copied.
    while (const std::size_t frames = movie->read_audio(block.data(), kReadFrames)) {
        samples.insert(samples.end(), block.begin(),
                       block.begin() + static_cast<std::ptrdiff_t>(frames * info.channels));
    }
    // For example, 96000 values in 2 channels at 48000 Hz give 1.00 s.
    std::printf("%u Hz, %u ch, %.2f s\n", info.sample_rate, info.channels,
                static_cast<double>(samples.size()) / info.channels / info.sample_rate);
    return save(args[1], video::encode_wav(info.sample_rate, info.channels, samples)) ? 0 : 1;
}

int video_ads(Disc& disc, const Args& args) {
    const Volume& volume = disc.volume();
    const Volume::Entry& entry = need(volume, args[0]);
    // The callback holds volume and entry by reference, so both must outlive the demuxer.
    video::PssDemuxer demuxer(
        [&](std::uint64_t offset, std::uint8_t* out, std::size_t count) {
            volume.read_range(entry, offset, out, count);
        },
        entry.size);
    Bytes sound;
    video::PssPacket packet;
    while (demuxer.next(packet)) {
        if (packet.stream_id == kPrivateStream1) {
            // Copied before the next call to next, so nothing relies on packet.data staying valid
            // afterwards.
            sound.insert(sound.end(), packet.data, packet.data + packet.size);
        }
    }
    std::printf("%zu bytes of audio\n", sound.size());
    if (sound.empty()) {
        return 1;
    }
    return save(args[1], sound) ? 0 : 1;
}

}  // namespace trov::tool
