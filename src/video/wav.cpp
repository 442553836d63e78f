/*
 * Produces WAV data either in one piece in memory or as a stream into a file. The streaming writer
 * puts a header with zero sizes first, counts the bytes that were written, and on closing goes
 * back to write the header again with the true total. Both ways use the same header builder.
 */
#include "video/wav.h"

#include <SDL3/SDL_iostream.h>

#include <algorithm>

#include "core/bytes/byte_writer.h"

namespace trov::video {
namespace {

// The RIFF size counts what follows it: 4 bytes of WAVE, 24 of format chunk and 8 of data chunk
// header, besides the samples.
constexpr std::uint32_t kRiffOverhead = 36;
// Capping the data size here keeps the RIFF size from wrapping at 32 bits.
constexpr std::uint32_t kMaxDataSize = UINT32_MAX - kRiffOverhead;
constexpr std::uint32_t kFormatChunkSize = 16;
constexpr std::uint16_t kPcm = 1;
constexpr std::uint32_t kSampleSize = sizeof(std::int16_t);

ByteWriter header(std::uint32_t sample_rate, std::uint32_t channels, std::uint64_t data_bytes) {
    const auto data_size =
        static_cast<std::uint32_t>(std::min<std::uint64_t>(data_bytes, kMaxDataSize));
    ByteWriter out;
    out.text("RIFF");
    out.u32(data_size + kRiffOverhead);
    out.text("WAVEfmt ");
    out.u32(kFormatChunkSize);
    out.u16(kPcm);
    out.u16(channels);
    out.u32(sample_rate);
    // Bytes per second, then bytes per frame: 48000 Hz stereo gives 192000 and 4.
    out.u32(sample_rate * channels * kSampleSize);
    out.u16(channels * kSampleSize);
    out.u16(8 * kSampleSize);
    out.text("data");
    out.u32(data_size);
    return out;
}

ByteSpan sample_bytes(std::span<const std::int16_t> samples) {
    return {reinterpret_cast<const std::uint8_t*>(samples.data()), samples.size_bytes()};
}

}  // namespace

Bytes encode_wav(std::uint32_t sample_rate, std::uint32_t channels,
                 std::span<const std::int16_t> samples) {
    ByteWriter out = header(sample_rate, channels, samples.size_bytes());
    out.bytes(sample_bytes(samples));
    return out.take();
}

bool WavWriter::open(const std::string& path, std::uint32_t sample_rate, std::uint32_t channels) {
    // Finishes a file that is still open before its stream is replaced.
    close();
    stream_ = host_open_read_write(path);
    if (!stream_) {
        return false;
    }
    sample_rate_ = sample_rate;
    channels_ = channels;
    data_bytes_ = 0;
    failed_ = !write_header();
    return !failed_;
}

bool WavWriter::write(const std::int16_t* samples, std::size_t count) {
    if (!stream_ || failed_) {
        return false;
    }
    failed_ = !host_write(stream_, sample_bytes({samples, count}));
    data_bytes_ += failed_ ? 0 : count * kSampleSize;
    return !failed_;
}

bool WavWriter::close() {
    if (!stream_) {
        return true;
    }
    const bool complete =
        !failed_ && SDL_SeekIO(stream_.get(), 0, SDL_IO_SEEK_SET) == 0 && write_header();
    // The close stands first so that it runs even when the header could not be completed.
    return host_close(stream_) && complete;
}

bool WavWriter::write_header() {
    return host_write(stream_, header(sample_rate_, channels_, data_bytes_).data());
}

}  // namespace trov::video
