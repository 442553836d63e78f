/*
 * Plays one movie file by splitting its packets into a video queue and a sound buffer.
 * `next_frame` and `read_audio` both draw on `demux_one`, which files whichever packet comes next,
 * so pulling one side can fill the other's store. The constructor reads ahead until the streams
 * are known, and what it read stays queued for playback. Sound is addressed by its offset in the
 * stream, with `sound_start_` marking where the buffer begins.
 */
#include "video/movie/movie.h"

#include <algorithm>
#include <cstring>

#include "audio/files/ads_stream.h"
#include "core/log/log.h"
#include "disc/vfs.h"

namespace trov::video {
namespace {

constexpr std::uint8_t kPrivateStream1 = 0xBD;
constexpr std::uint8_t kVideoStream = 0xE0;
constexpr std::uint64_t kProbeBytes = 262144;
constexpr int kProbePackets = 1023;
constexpr std::uint64_t kVideoAhead = 33554432;
constexpr std::uint64_t kReleaseStep = 65536;

}  // namespace

double MovieInfo::estimated_seconds() const {
    if (audio_seconds > 0.0) {
        return audio_seconds;
    }
    if (bit_rate != 0) {
        // Bytes to bits over bits per second: 6,000,000 bytes at 4,000,000 give 12 seconds.
        return static_cast<double>(file_size) * 8.0 / bit_rate;
    }
    return 0.0;
}

Movie::Movie(StreamRead read, std::uint64_t size) : demuxer_(std::move(read), size) {
    info.file_size = size;
    probe();
    read_sequence_header();
}

Movie::~Movie() = default;

// Files packets until a video timestamp and sound have been seen. With video but no sound it stops
// once past 262144 bytes or after 1024 packets, so a silent movie is not read to its end. Video
// packets without any timestamp are accepted at the packet limit or the end of the stream.
void Movie::probe() {
    for (int packet = 0;; ++packet) {
        const bool filed = demux_one();
        const bool saw_video = info.first_video_pts >= 0;
        if (!filed) {
            if (saw_video || !video_.empty()) {
                return;
            }
            throw FormatError("PSS: no MPEG video stream found");
        }
        if (saw_video &&
            (info.has_audio || demuxer_.position() > kProbeBytes || packet >= kProbePackets)) {
            return;
        }
        if (!saw_video && packet >= kProbePackets) {
            if (!video_.empty()) {
                return;
            }
            throw FormatError("PSS: no MPEG video stream found");
        }
    }
}

// Uses a decoder of its own and leaves the chunks in `video_`, so `decoder_` still gets the stream
// from its first byte.
void Movie::read_sequence_header() {
    Mpeg2Decoder probe;
    for (const VideoChunk& chunk : video_) {
        probe.push(chunk.bytes.data(), chunk.bytes.size());
        if (probe.has_sequence) {
            info.width = probe.width;
            info.height = probe.height;
            info.fps = probe.frame_rate;
            info.bit_rate = probe.bit_rate;
            return;
        }
    }
    throw FormatError("PSS: no MPEG sequence header in the first packets");
}

bool Movie::demux_one() {
    if (end_of_stream_) {
        return false;
    }
    PssPacket packet;
    if (!demuxer_.next(packet)) {
        end_of_stream_ = true;
        return false;
    }
    if (packet.stream_id == kPrivateStream1) {
        file_sound(packet);
    } else if (packet.stream_id == kVideoStream) {
        file_video(packet);
    }
    return true;
}

void Movie::file_sound(const PssPacket& packet) {
    const ByteSpan payload(packet.data, packet.size);
    if (!info.has_audio) {
        // Payloads ahead of the "SShd" header are dropped. The one that holds it goes on to be
        // stored below, because sound offsets count from the header.
        if (payload.size() < AdsHeader::kSize || !has_magic(payload, "SShd")) {
            return;
        }
        const AdsHeader header = AdsHeader::parse(payload);
        info.has_audio = true;
        info.sample_rate = header.sample_rate;
        info.channels = header.channels;
        info.first_audio_pts = packet.pts;
        info.audio_seconds = static_cast<double>(header.total_frames()) / header.sample_rate;
        // The callback holds `this`, which stays good because a Movie can be neither copied nor
        // moved.
        ads_ = std::make_unique<AdsStream>(
            header,
            [this](std::uint64_t offset, void* out, std::size_t count) {
                read_audio_bytes(offset, out, count);
            },
            false);
    }
    if (audio_enabled) {
        sound_.insert(sound_.end(), payload.begin(), payload.end());
    } else {
        sound_start_ += payload.size();
    }
}

void Movie::file_video(const PssPacket& packet) {
    if (info.first_video_pts < 0 && packet.pts >= 0) {
        info.first_video_pts = packet.pts;
    }
    // The width is 0 until the sequence header has been read, so the constructor gets its video
    // chunks in any case.
    if (video_enabled || info.width == 0) {
        video_.push_back({Bytes(packet.data, packet.data + packet.size), packet.pts});
        video_bytes_ += packet.size;
    }
}

void Movie::say_fault() {
    if (fault_said_ || decoder_.fault.empty()) {
        return;
    }
    fault_said_ = true;
    const std::string movie = name.empty() ? "Movie" : "Movie " + name;
    log_message(LogLevel::warning, "%s: pictures not shown: %s", movie.c_str(),
                decoder_.fault.c_str());
}

// Feeds the decoder until it yields a picture: queued chunks first, then new packets, and at the
// end of the stream one flush. The loop then pops what the flush released, and `ended_` is set
// when nothing is left.
bool Movie::next_frame(Frame& frame) {
    if (ended_) {
        return false;
    }
    say_fault();
    while (!decoder_.pop(frame)) {
        say_fault();
        if (!video_.empty()) {
            const VideoChunk chunk = std::move(video_.front());
            video_.pop_front();
            video_bytes_ -= chunk.bytes.size();
            decoder_.push(chunk.bytes.data(), chunk.bytes.size(), chunk.pts);
        } else if (demux_one()) {
            // The packet may have been sound or another stream, so the queue is looked at again.
            continue;
        } else if (flushed_) {
            ended_ = true;
            say_fault();
            return false;
        } else {
            decoder_.flush();
            flushed_ = true;
        }
    }
    return true;
}

void Movie::read_audio_bytes(std::uint64_t offset, void* out, std::size_t count) {
    const std::uint64_t wanted_end = offset + count;
    // Reading on for sound also queues video. The 32 MiB limit bounds that queue when nobody is
    // taking pictures; the sound not reached then comes out as silence.
    while (sound_start_ + sound_.size() < wanted_end && video_bytes_ < kVideoAhead) {
        if (!demux_one()) {
            break;
        }
    }
    auto* bytes = static_cast<std::uint8_t*>(out);
    // Zeroed first, so whatever is not copied is silence. With 500 bytes kept from offset 1000, a
    // read of 200 at 1400 copies 100 and leaves 100 zeros.
    std::memset(bytes, 0, count);
    if (offset < sound_start_) {
        return;
    }
    const std::uint64_t from = offset - sound_start_;
    if (from < sound_.size()) {
        const std::uint64_t available = std::min<std::uint64_t>(count, sound_.size() - from);
        std::memcpy(bytes, sound_.data() + from, available);
    }
    // Frees bytes before this read's offset, not the block just read, so the same offset can be
    // read again. Waiting for more than 64 KiB spares a shift of the whole buffer on each call.
    const std::uint64_t release = std::min<std::uint64_t>(sound_.size(), from);
    if (release > kReleaseStep) {
        sound_.erase(sound_.begin(), sound_.begin() + static_cast<std::ptrdiff_t>(release));
        sound_start_ += release;
    }
}

std::size_t Movie::read_audio(std::int16_t* out, std::size_t frames) {
    if (!ads_ || !audio_enabled) {
        return 0;
    }
    return ads_->read(out, frames);
}

std::unique_ptr<Movie> open_movie(const Vfs& vfs, const std::string& path) {
    std::optional<Vfs::Stream> stream = vfs.open_stream(path);
    if (!stream) {
        throw FormatError("movie not found: " + path);
    }
    auto read = stream->read;
    // `read` is captured by value because `stream` ends with this function while the movie keeps
    // reading.
    auto movie = std::make_unique<Movie>([read](std::uint64_t offset, std::uint8_t* out,
                                                std::size_t count) { read(offset, out, count); },
                                         stream->size);
    movie->name = path;
    return movie;
}

}  // namespace trov::video
