#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "audio/music/source_bytes.h"

namespace trov {

/// The loop points that the Vorbis comments of a FLAC or Ogg file give, in frames.
struct LoopTags {
    std::optional<std::uint64_t> start;
    std::optional<std::uint64_t> length;
    std::optional<std::uint64_t> end;

    void read_comment(std::string_view comment);
};

/// What the four decoders share: the format, the position and looping.
class DecodedStream : public MusicStream {
public:
    DecodedStream() = default;
    DecodedStream(const DecodedStream&) = delete;
    DecodedStream& operator=(const DecodedStream&) = delete;

    std::uint32_t sample_rate() const final { return format.sample_rate; }
    std::uint32_t channels() const final { return format.channels; }
    std::uint64_t total_frames() const final { return format.total_frames; }
    /// It stops short at the loop's end; the next call goes on from its start.
    std::size_t read(std::int16_t* out, std::size_t frames) final;
    double position_seconds() const final;

    bool loop = false;

protected:
    struct Format {
        std::uint32_t sample_rate = 0;
        std::uint32_t channels = 0;
        std::uint64_t total_frames = 0;
    };

    virtual std::size_t decode(std::int16_t* out, std::size_t frames) = 0;
    virtual bool seek(std::uint64_t frame) = 0;
    /// Points that make no sense for the `format` are ignored.
    void set_loop_points(std::uint64_t start, std::uint64_t end);
    void set_loop_points(const LoopTags& tags);

    Format format;

private:
    bool jump_back();
    std::size_t decode_to_loop_end(std::int16_t* out, std::size_t frames);

    std::uint64_t position = 0;
    std::uint64_t loop_start = 0;
    /// 0: the whole file repeats.
    std::uint64_t loop_end = 0;
};

// Null when the decoder refuses the bytes.
std::unique_ptr<DecodedStream> open_mp3(MusicSourceBytes source);
std::unique_ptr<DecodedStream> open_flac(MusicSourceBytes source);
std::unique_ptr<DecodedStream> open_wav(MusicSourceBytes source);
std::unique_ptr<DecodedStream> open_ogg(MusicSourceBytes source);

}  // namespace trov
