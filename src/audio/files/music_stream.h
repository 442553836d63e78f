#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace trov {

/// Fills a buffer with exactly `count` bytes from an offset of a file, or throws.
using RangeReader = std::function<void(std::uint64_t offset, void* out, std::size_t count)>;

/// Decoded music, whatever its format. It has no lock: one thread at a time.
class MusicStream {
public:
    virtual ~MusicStream() = default;
    virtual std::uint32_t sample_rate() const = 0;
    virtual std::uint32_t channels() const = 0;
    /// Of one pass; 0 when unknown.
    virtual std::uint64_t total_frames() const = 0;
    /// Writes up to `frames` interleaved frames and returns how many. Only 0 means the end. It may
    /// throw when the data is damaged.
    virtual std::size_t read(std::int16_t* out, std::size_t frames) = 0;
    /// Of the next frame to be read.
    virtual double position_seconds() const = 0;
};

}  // namespace trov
