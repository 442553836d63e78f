#pragma once

#include <cstdint>
#include <cstring>

#include "core/bytes/format_error.h"

namespace trov::video {

/// Reads big-endian bits, most significant first, eight bytes at a time. The buffer holds the
/// payload and at least 16 readable bytes after it (the decoders pad with zeros), so codes near the
/// end need no test of their own; a read that would leave the padding throws FormatError.
class BitReader {
public:
    BitReader(const std::uint8_t* data, std::size_t size, std::size_t padded_size)
        : data_(data), size_bits_(std::uint64_t{size} * 8), padded_size_(padded_size) {}

    /// The next `count` bits (1 to 32) without moving.
    std::uint32_t peek(int count) const {
        const std::uint64_t byte = position_ >> 3;
        if (byte + 8 > padded_size_) {
            throw FormatError("MPEG-2: slice overrun");
        }
        std::uint64_t word;
        std::memcpy(&word, data_ + byte, sizeof word);
        word = __builtin_bswap64(word) << (position_ & 7);
        return static_cast<std::uint32_t>(word >> (64 - count));
    }

    void skip(int count) { position_ += static_cast<std::uint64_t>(count); }

    std::uint32_t read(int count) {
        const std::uint32_t value = peek(count);
        skip(count);
        return value;
    }

    bool bit() { return read(1) != 0; }

    std::uint64_t position() const { return position_; }
    std::uint64_t size_bits() const { return size_bits_; }
    bool past_end() const { return position_ > size_bits_; }

private:
    const std::uint8_t* data_;
    std::uint64_t size_bits_;
    std::size_t padded_size_;
    std::uint64_t position_ = 0;
};

/// A reader for headers, which are short and fixed: reading past the payload itself throws
/// "MPEG-2: header truncated".
class HeaderReader {
public:
    HeaderReader(const std::uint8_t* data, std::size_t size, std::size_t padded_size)
        : bits_(data, size, padded_size) {}

    std::uint32_t read(int count) {
        if (bits_.position() + static_cast<std::uint64_t>(count) > bits_.size_bits()) {
            throw FormatError("MPEG-2: header truncated");
        }
        return bits_.read(count);
    }

    bool bit() { return read(1) != 0; }
    void skip(int count) { read(count); }

private:
    BitReader bits_;
};

}  // namespace trov::video
