/*
 * Describes a movie in two ways: first what the opened Movie reports about itself, then what a
 * separate walk over all packets finds. The walk keeps a StreamTally per stream and feeds the
 * video packets, in file order, to a PictureCounter. Its picture count and the reported frame rate
 * together give a duration that can be held against the timestamps.
 */
#include <cstdio>
#include <map>

#include "tool/video/video_commands.h"

namespace trov::tool {
namespace {

constexpr std::uint32_t kPrivateStream1 = 0xBD;
constexpr std::uint8_t kVideoStream = 0xE0;

// A time of -1 means that no packet of the stream has carried a timestamp yet.
struct StreamTally {
    std::uint64_t packets = 0;
    std::uint64_t bytes = 0;
    std::int64_t first_pts = -1;
    std::int64_t last_pts = -1;
};

/// Picture start codes in a stream that arrives in pieces.
class PictureCounter {
public:
    void add(const std::uint8_t* data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            // Shifting in one byte at a time finds a start code that is split between packets: 00
            // 00 at the end of one and 01 00 at the start of the next still count as one picture.
            // This holds as long as the pieces are added in order.
            window_ = (window_ << 8) | data[i];
            if (window_ == 0x00000100u) {
                ++pictures_;
            }
        }
    }
    std::uint64_t pictures() const { return pictures_; }

private:
    /// The last four bytes; none of them zero at first, so nothing matches early.
    std::uint32_t window_ = 0xFFFFFFFFu;
    std::uint64_t pictures_ = 0;
};

void print_movie(const std::string& path, const video::MovieInfo& info) {
    std::printf("%s: %u bytes\n", path.c_str(), static_cast<unsigned>(info.file_size));
    // Timestamps tick at 90 kHz, so 180000 is 2 s.
    std::printf("video: %dx%d @ %.3f fps, %.1f Mbit/s, first PTS %.4f s\n", info.width, info.height,
                info.fps, info.bit_rate / 1e6, info.first_video_pts / 90000.0);
    if (info.has_audio) {
        std::printf("audio: PS-ADPCM %u Hz x %u ch, %.2f s, first PTS %.4f s\n", info.sample_rate,
                    info.channels, info.audio_seconds, info.first_audio_pts / 90000.0);
    } else {
        std::printf("audio: none\n");
    }
}

}  // namespace

int video_info(Disc& disc, const Args& args) {
    const Volume& volume = disc.volume();
    const std::unique_ptr<video::Movie> movie = open_volume_movie(volume, args[0]);
    print_movie(args[0], movie->info);

    const Volume::Entry& entry = need(volume, args[0]);
    // Reads the file again from the start with its own position, independent of the movie above.
    video::PssDemuxer demuxer(
        [&](std::uint64_t offset, std::uint8_t* out, std::size_t count) {
            volume.read_range(entry, offset, out, count);
        },
        entry.size);
    std::map<std::uint32_t, StreamTally> streams;
    PictureCounter pictures;
    video::PssPacket packet;
    while (demuxer.next(packet)) {
        // Private stream 1 carries several substreams, which get keys of their own above 0xFF:
        // substream 0xA0 becomes 0xBDA0 and is printed as BD/A0. In the sorted map they follow the
        // plain streams.
        const std::uint32_t key = packet.stream_id == kPrivateStream1
                                      ? (kPrivateStream1 << 8) + packet.substream
                                      : packet.stream_id;
        StreamTally& tally = streams[key];
        ++tally.packets;
        tally.bytes += packet.size;
        // Packets without a timestamp count towards the size but leave the times alone.
        if (packet.pts >= 0) {
            if (tally.first_pts < 0) {
                tally.first_pts = packet.pts;
            }
            tally.last_pts = packet.pts;
        }
        if (packet.stream_id == kVideoStream) {
            pictures.add(packet.data, packet.size);
        }
    }
    for (const auto& [key, tally] : streams) {
        std::printf("stream %s%02X: %llu packets, %llu bytes, PTS %.3f .. %.3f s\n",
                    key > 0xFF ? "BD/" : "", key & 0xFF,
                    static_cast<unsigned long long>(tally.packets),
                    static_cast<unsigned long long>(tally.bytes), tally.first_pts / 90000.0,
                    tally.last_pts / 90000.0);
    }
    const double fps = movie->info.fps;
    // A movie without a known frame rate shows 0 s instead of dividing by zero.
    const double seconds = fps > 0.0 ? static_cast<double>(pictures.pictures()) / fps : 0.0;
    std::printf("pictures: %llu (%.2f s at %.3f fps)\n",
                static_cast<unsigned long long>(pictures.pictures()), seconds, fps);
    if (demuxer.skipped() != 0) {
        std::printf("resync: skipped %llu bytes\n",
                    static_cast<unsigned long long>(demuxer.skipped()));
    }
    return 0;
}

}  // namespace trov::tool
