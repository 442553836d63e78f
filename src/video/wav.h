#pragma once

#include "core/files/host_files.h"

// 16-bit PCM WAV files. Samples are interleaved.

namespace trov::video {

Bytes encode_wav(std::uint32_t sample_rate, std::uint32_t channels,
                 std::span<const std::int16_t> samples);

/// Streams samples into a file whose sizes `close` fills in. For one thread at a time.
class WavWriter {
public:
    ~WavWriter() { close(); }

    bool open(const std::string& path, std::uint32_t sample_rate, std::uint32_t channels);

    /// `count` is in samples, not frames. After one failure every write is refused.
    bool write(const std::int16_t* samples, std::size_t count);

    /// True when the file is complete, or none was open.
    bool close();

private:
    bool write_header();

    HostStream stream_;
    std::uint32_t sample_rate_ = 0;
    std::uint32_t channels_ = 0;
    std::uint64_t data_bytes_ = 0;
    bool failed_ = false;
};

}  // namespace trov::video
