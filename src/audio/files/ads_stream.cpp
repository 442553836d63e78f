/*
 * Turns an ADS header and its blocks into interleaved 16-bit samples. `open_ads_music` parses the
 * header and hands the reader to a stream; from then on `read` drains `pcm` and calls `refill` for
 * the next block, which fetches `raw` and has `decode_channel` fill each channel's slots.
 * `blocks`, `cursor`, `position` and the decoders describe one place in the body and must change
 * together, so a restart goes through `rewind`.
 */
#include "audio/files/ads_stream.h"

#include <algorithm>
#include <array>
#include <utility>

#include "audio/files/checks.h"

namespace trov {
namespace {

using sound::require;

/// Real blocks are a few kilobytes.
constexpr std::uint64_t kLargestBlock = 16 << 20;

std::uint64_t block_size(const AdsHeader& header) {
    return std::uint64_t{header.channels} * header.interleave;
}

// Dividing before multiplying drops an incomplete ADPCM frame. 4096 stereo bytes leave 2048 a
// channel: as ADPCM, 128 frames of 16 bytes and so 3584 samples; as PCM, 1024.
std::uint64_t frames_in(const AdsHeader& header, std::uint64_t bytes) {
    const std::uint64_t share = bytes / header.channels;
    return header.codec == AdsHeader::kAdpcm ? share / kAdpcmFrameBytes * kAdpcmFrameSamples
                                             : share / 2;
}

}  // namespace

AdsHeader AdsHeader::parse(ByteSpan bytes) {
    sound::require_header(bytes, "SShd", kSize, "not an ADS stream");
    require(has_magic(bytes, "SSbd", 32), "ADS: missing SSbd");
    const AdsHeader header{.codec = read_u32(bytes, 8),
                           .sample_rate = read_u32(bytes, 12),
                           .channels = read_u32(bytes, 16),
                           .interleave = read_u32(bytes, 20),
                           .body_size = read_u32(bytes, 36)};
    require(header.channels >= 1 && header.channels <= kMostChannels && header.sample_rate != 0,
            "ADS: bad format");
    require(header.codec == kPcm || header.codec == kAdpcm, "ADS: unsupported codec");
    // With whole ADPCM frames in each channel's share, no frame straddles two blocks. A block size
    // above zero is what lets `refill` advance.
    require(header.interleave != 0 && header.interleave % kAdpcmFrameBytes == 0 &&
                block_size(header) <= kLargestBlock,
            "ADS: bad interleave");
    return header;
}

AdsHeader AdsHeader::parse(ByteSpan bytes, std::uint64_t file_size) {
    const AdsHeader header = parse(bytes);
    require(range_fits(file_size, header.body_offset, header.body_size), "ADS truncated");
    return header;
}

std::uint64_t AdsHeader::total_frames() const {
    return frames_in(*this, body_size);
}

AdsStream::AdsStream(const AdsHeader& header, RangeReader reader, bool loop)
    : header(header), reader(std::move(reader)), loop(loop) {
    // Room for the most channels at once, so that `reopen` can go from one channel to eight
    // without allocating.
    decoders.reserve(AdsHeader::kMostChannels);
    decoders.resize(header.channels);
}

std::size_t AdsStream::read(std::int16_t* out, std::size_t frames) {
    std::size_t written = 0;
    while (written < frames) {
        if (cursor == pcm.size() && !refill()) {
            // `position` counts from the last rewind, so zero here means that the body yields no
            // frames at all, and looping over it would never end.
            if (!loop || position == 0) {
                break;
            }
            // This leaves `pcm` empty, so the copy below moves nothing and the next turn refills
            // from the first block.
            rewind();
        }
        const std::size_t count = std::min(frames - written, (pcm.size() - cursor) / channels());
        out = std::copy_n(pcm.begin() + cursor, count * channels(), out);
        cursor += count * channels();
        position += count;
        written += count;
    }
    return written;
}

bool AdsStream::refill() {
    const std::uint64_t consumed = block_size(header) * blocks;
    if (consumed >= header.body_size) {
        return false;
    }
    // The last block may be short; what there is of it is still split evenly among the channels.
    raw.resize(std::min(header.body_size - consumed, block_size(header)));
    reader(header.body_offset + consumed, raw.data(), raw.size());
    // Counted only after the reader returns: if it throws, the next call asks for the same block
    // again.
    ++blocks;

    pcm.resize(frames_in(header, raw.size()) * channels());
    cursor = 0;
    const std::size_t share = raw.size() / channels();
    for (std::size_t channel = 0; channel < channels(); ++channel) {
        decode_channel(channel, slice(raw, channel * share, share));
    }
    // A tail too small for one frame decodes to nothing and is treated as the end.
    return !pcm.empty();
}

void AdsStream::decode_channel(std::size_t channel, ByteSpan bytes) {
    std::int16_t frame[kAdpcmFrameSamples];
    // `i` counts this channel's samples and `out` their places in `pcm`: of two channels, the
    // second fills 1, 3, 5 and so on.
    for (std::size_t i = 0, out = channel; out < pcm.size(); ++i, out += channels()) {
        if (header.codec == AdsHeader::kPcm) {
            pcm[out] = read_s16(bytes, 2 * i);
            continue;
        }
        if (i % kAdpcmFrameSamples == 0) {
            decoders[channel].decode_frame(&bytes[i / kAdpcmFrameSamples * kAdpcmFrameBytes],
                                           frame);
        }
        pcm[out] = frame[i % kAdpcmFrameSamples];
    }
}

double AdsStream::position_seconds() const {
    return static_cast<double>(position) / header.sample_rate;
}

void AdsStream::rewind() {
    blocks = position = cursor = 0;
    pcm.clear();
    // ADPCM predicts from earlier samples, so history left from the old position would distort the
    // new start.
    std::ranges::fill(decoders, PsAdpcmDecoder());
}

void AdsStream::reopen(const AdsHeader& next, bool loops) {
    header = next;
    loop = loops;
    // Resized before `rewind`, which then resets old and new decoders alike. `raw` and `pcm` keep
    // their capacity.
    decoders.resize(header.channels);
    rewind();
}

void AdsStream::keep_room_for(const AdsHeader& other) {
    const std::uint64_t block = block_size(other);
    raw.reserve(block);
    pcm.reserve(frames_in(other, block) * other.channels);
}

std::unique_ptr<MusicStream> open_ads_music(RangeReader reader,
                                            std::optional<std::uint64_t> file_size, bool loop) {
    // Of a file shorter than the header only the existing bytes are requested, and `parse` rejects
    // the short span.
    std::array<std::uint8_t, AdsHeader::kSize> start{};
    const ByteSpan read = ByteSpan(start).first(
        std::min<std::uint64_t>(AdsHeader::kSize, file_size.value_or(AdsHeader::kSize)));
    reader(0, start.data(), read.size());
    const AdsHeader header =
        file_size ? AdsHeader::parse(read, *file_size) : AdsHeader::parse(read);
    return std::make_unique<AdsStream>(header, std::move(reader), loop);
}

RangeReader memory_range_reader(std::shared_ptr<const Bytes> bytes) {
    return [bytes = std::move(bytes)](std::uint64_t offset, void* out, std::size_t count) {
        std::ranges::copy(slice(*bytes, offset, count), static_cast<std::uint8_t*>(out));
    };
}

}  // namespace trov
