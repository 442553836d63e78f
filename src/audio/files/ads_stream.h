#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "audio/files/music_stream.h"
#include "audio/files/ps_adpcm.h"

namespace trov {

/// The start of a stream of the disc's music or of a movie's sound. The body is a run of blocks in
/// which the channels follow one another.
struct AdsHeader {
    static constexpr std::uint32_t kSize = 40;
    static constexpr std::uint32_t kPcm = 1;
    static constexpr std::uint32_t kAdpcm = 16;
    static constexpr std::uint32_t kMostChannels = 8;

    std::uint32_t codec = kAdpcm;
    std::uint32_t sample_rate = 0;
    std::uint32_t channels = 0;
    /// One channel's bytes in a block.
    std::uint32_t interleave = 0;
    std::uint32_t body_offset = kSize;
    std::uint32_t body_size = 0;

    /// Throws FormatError.
    static AdsHeader parse(ByteSpan bytes);
    /// The same, and the file, of that size, must hold the body.
    static AdsHeader parse(ByteSpan bytes, std::uint64_t file_size);
    std::uint64_t total_frames() const;
};

/// Decodes a block at a time, so the file need not be in memory. The reader runs inside `read`.
class AdsStream final : public MusicStream {
public:
    AdsStream(const AdsHeader& header, RangeReader reader, bool loop);

    std::uint32_t sample_rate() const override { return header.sample_rate; }
    std::uint32_t channels() const override { return header.channels; }
    std::uint64_t total_frames() const override { return header.total_frames(); }
    /// Fewer frames than asked for come only at the end of a stream that does not loop.
    std::size_t read(std::int16_t* out, std::size_t frames) override;
    double position_seconds() const override;
    void rewind();
    /// Starts on another file of the same reader, with the room that the stream has.
    void reopen(const AdsHeader& header, bool loop);
    /// Room for a block of a stream with that header, so that reading one takes no new memory.
    void keep_room_for(const AdsHeader& other);

private:
    bool refill();
    void decode_channel(std::size_t channel, ByteSpan bytes);

    AdsHeader header;
    RangeReader reader;
    bool loop;
    std::uint64_t blocks = 0;
    std::vector<PsAdpcmDecoder> decoders;
    /// The current block, and how many of its samples have been delivered.
    Samples pcm;
    std::size_t cursor = 0;
    std::uint64_t position = 0;
    Bytes raw;
};

using AdsMusic = AdsStream;

/// Reads the header through `reader`. Throws FormatError, also when the file's size is given and is
/// too small for the body.
std::unique_ptr<MusicStream> open_ads_music(RangeReader reader,
                                            std::optional<std::uint64_t> file_size = {},
                                            bool loop = false);

/// Reads from bytes that it keeps alive.
RangeReader memory_range_reader(std::shared_ptr<const Bytes> bytes);

}  // namespace trov
