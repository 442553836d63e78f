#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "core/bytes/bytes.h"
#include "video/movie/pss_demuxer.h"
#include "video/mpeg/decoder.h"

namespace trov {
class AdsStream;
class Vfs;
}  // namespace trov

namespace trov::video {

/// What a movie says of its streams when it opens.
struct MovieInfo {
    int width = 0;
    int height = 0;
    /// 0 when the stream names no rate.
    double fps = 0.0;
    /// 90 kHz; -1 when none.
    std::int64_t first_video_pts = -1;
    bool has_audio = false;
    std::uint32_t sample_rate = 0;
    std::uint32_t channels = 0;
    std::int64_t first_audio_pts = -1;
    double audio_seconds = 0.0;
    std::uint64_t file_size = 0;
    std::uint32_t bit_rate = 0;

    /// From the sound when it has a length, else from the size and bit rate; 0 when neither.
    double estimated_seconds() const;
};

/// One open ".pss" movie: MPEG-2 video on stream 0xE0 and ADS sound in private stream 1. Pictures
/// and sound are pulled independently; each pull reads as far as it needs and keeps what belongs
/// to the other side. Belongs to one thread at a time.
class Movie {
public:
    /// Probes the first packets; throws FormatError "PSS: no MPEG video stream found" or "PSS: no
    /// MPEG sequence header in the first packets".
    Movie(StreamRead read, std::uint64_t size);
    ~Movie();
    Movie(const Movie&) = delete;
    Movie& operator=(const Movie&) = delete;

    /// The next frame in display order; false at the end, and ever after. `frame`'s planes are
    /// reused.
    bool next_frame(Frame& frame);
    /// Interleaved frames of sound; 0 without sound, once it ends, or while `audio_enabled` is off.
    std::size_t read_audio(std::int16_t* out, std::size_t frames);
    /// The sound stream's bytes, counted from its "SShd" header; silence where they were released.
    void read_audio_bytes(std::uint64_t offset, void* out, std::size_t count);
    /// Files one packet; false at the end of the stream.
    bool demux_one();

    const Mpeg2Decoder& decoder() const { return decoder_; }

    MovieInfo info;
    /// For the log: the movie's path.
    std::string name;
    /// Off: sound payloads are only counted, not stored.
    bool audio_enabled = true;
    /// Off: video payloads are dropped once the picture size is known.
    bool video_enabled = true;

private:
    struct VideoChunk {
        Bytes bytes;
        std::int64_t pts = -1;
    };

    void probe();
    void read_sequence_header();
    void file_sound(const PssPacket& packet);
    void file_video(const PssPacket& packet);
    /// Says once in the log why pictures of the movie were not shown, when some were not.
    void say_fault();

    PssDemuxer demuxer_;
    Mpeg2Decoder decoder_;
    bool end_of_stream_ = false;
    bool flushed_ = false;
    bool ended_ = false;
    bool fault_said_ = false;
    std::deque<VideoChunk> video_;
    std::uint64_t video_bytes_ = 0;
    Bytes sound_;
    /// Stream offset of the first byte of `sound_`.
    std::uint64_t sound_start_ = 0;
    std::unique_ptr<AdsStream> ads_;
};

/// Opens a movie of the virtual file system; throws FormatError "movie not found: " + path, and
/// whatever the movie's constructor throws.
std::unique_ptr<Movie> open_movie(const Vfs& vfs, const std::string& path);

}  // namespace trov::video
