/*
 * Drives the movie, MPEG-2 and still picture decoders from plain bytes and discards the pictures
 * and sound they give. The seeds form a chain: movie_starts cuts movies short, and video_starts
 * demuxes those cuts down to their bare video stream. In the same way stills takes single pictures
 * out of the archives that the `ipua` reader gets whole.
 */
#include "disc/disc.h"
#include "fuzz/reader.h"
#include "video/movie/ipu_archive.h"
#include "video/movie/movie.h"
#include "video/mpeg/decoder.h"
#include "video/mpeg/ipu/ipu.h"

namespace trov::fuzz {
namespace {

/// Large enough for the headers and a few pictures, small enough to search quickly.
constexpr std::size_t kSeedBytes = 24 * 1024;

void read_movie(ByteSpan bytes) {
    video::Movie movie(
        [bytes](std::uint64_t offset, std::uint8_t* out, std::size_t count) {
            std::copy_n(slice(bytes, offset, count).data(), count, out);
        },
        bytes.size());
    video::Frame frame;
    // The caps of 64 frames and 64 sound reads bound the time one input can take; either loop also
    // ends when the movie has no more to give.
    for (int i = 0; i < 64 && movie.next_frame(frame); ++i) {
    }
    std::int16_t sound[2 * 1024 * 8];
    for (int i = 0; i < 64 && movie.read_audio(sound, 1024) != 0; ++i) {
    }
}

/// Pushes the stream in pieces of sizes taken from its own first byte.
void read_video_stream(ByteSpan bytes) {
    video::Mpeg2Decoder decoder;
    video::Frame frame;
    // A first byte of 0 gives pieces of 1 byte and 255 gives 4081, so the search can move the
    // places where the stream is split. That byte is still pushed as part of the stream. For empty
    // input the size is unused, as the loop does not run.
    const std::size_t piece = bytes.empty() ? 1 : 1 + bytes[0] * 16u;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        decoder.push(bytes.data() + at, std::min(piece, bytes.size() - at));
        // Takes out the finished frames after each push, before more data goes in.
        while (decoder.pop(frame)) {
        }
    }
    decoder.flush();
    // Flushing can release frames that the decoder was still holding, so they are drained once
    // more.
    while (decoder.pop(frame)) {
    }
}

void read_ipum(ByteSpan bytes) {
    video::frame_to_rgba(video::decode_ipum(bytes));
}

void read_ipua(ByteSpan bytes) {
    for (const video::IpuArchiveEntry& entry : video::parse_ipua(bytes)) {
        // Each picture is tried on its own: one that is refused does not keep the later ones from
        // being decoded. A refusal by parse_ipua itself still ends the run.
        attempt([&] { video::decode_ipum(slice(bytes, entry.offset, entry.size)); });
    }
}

std::vector<Bytes> movie_starts(const Disc& disc) {
    std::vector<Bytes> seeds;
    for (const Bytes& movie : volume_files("stream/", ".pss")(disc)) {
        // The smaller of the two sizes keeps the end iterator inside a movie shorter than
        // kSeedBytes.
        seeds.emplace_back(movie.begin(), movie.begin() + static_cast<std::ptrdiff_t>(
                                                              std::min(kSeedBytes, movie.size())));
    }
    return seeds;
}

/// The video of the first movies' starts, without their packs.
std::vector<Bytes> video_starts(const Disc& disc) {
    std::vector<Bytes> seeds;
    for (const Bytes& movie : movie_starts(disc)) {
        video::PssDemuxer demuxer(
            [&movie](std::uint64_t offset, std::uint8_t* out, std::size_t count) {
                std::copy_n(movie.begin() + static_cast<std::ptrdiff_t>(offset), count, out);
            },
            movie.size());
        Bytes video;
        video::PssPacket packet;
        while (demuxer.next(packet)) {
            // 0xE0 is the first video stream id of an MPEG program stream; packets with another id
            // are dropped.
            if (packet.stream_id == 0xE0) {
                video.insert(video.end(), packet.data, packet.data + packet.size);
            }
        }
        // One seed is added per movie, even when its start held no such packet and the seed is
        // empty.
        seeds.push_back(std::move(video));
    }
    return seeds;
}

std::vector<Bytes> stills(const Disc& disc) {
    std::vector<Bytes> seeds;
    for (const Bytes& archive : volume_files("stream/", ".ipic")(disc)) {
        for (const video::IpuArchiveEntry& entry : video::parse_ipua(archive)) {
            const ByteSpan picture = slice(archive, entry.offset, entry.size);
            // The span only views the archive, which is gone after the loop, so the picture is
            // copied.
            seeds.emplace_back(picture.begin(), picture.end());
        }
    }
    return seeds;
}

const Registration kReaders({
    {"movie", read_movie, movie_starts},
    {"mpeg2-video", read_video_stream, video_starts},
    {"ipum", read_ipum, stills},
    {"ipua", read_ipua, volume_files("stream/", ".ipic")},
});

}  // namespace
}  // namespace trov::fuzz
