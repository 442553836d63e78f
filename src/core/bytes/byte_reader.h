#pragma once

#include "core/bytes/bytes.h"

namespace trov {

/// A cursor over little-endian bytes, which must outlive it. Reading past the end throws
/// FormatError with `overrun_message`, so that each format can name itself.
class ByteReader {
public:
    explicit ByteReader(ByteSpan bytes, const char* overrun_message = "read past end of buffer")
        : bytes_(bytes), overrun_message_(overrun_message) {}

    std::size_t position() const { return position_; }
    std::size_t remaining() const { return bytes_.size() - position_; }
    bool at_end() const { return remaining() == 0; }

    ByteReader& seek(std::uint64_t position) {
        require(position <= bytes_.size());
        position_ = position;
        return *this;
    }

    void skip(std::uint64_t size) { bytes(size); }

    ByteSpan bytes(std::uint64_t size) {
        require(size <= remaining());
        position_ += size;
        return bytes_.subspan(position_ - size, size);
    }

    template <typename T>
    T read() {
        return read_le<T>(bytes(sizeof(T)), 0);
    }

    std::uint8_t u8() { return read<std::uint8_t>(); }
    std::int8_t s8() { return read<std::int8_t>(); }
    std::uint16_t u16() { return read<std::uint16_t>(); }
    std::int16_t s16() { return read<std::int16_t>(); }
    std::uint32_t u32() { return read<std::uint32_t>(); }
    std::int32_t s32() { return read<std::int32_t>(); }
    std::uint64_t u64() { return read<std::uint64_t>(); }
    std::int64_t s64() { return read<std::int64_t>(); }
    float f32() { return read<float>(); }
    double f64() { return read<double>(); }
    std::uint32_t u32be() { return read_u32be(bytes(4), 0); }

    /// Exactly `size` bytes as text.
    std::string text(std::uint64_t size) { return std::string(as_text(bytes(size))); }

    /// A field of `size` bytes, up to its first zero byte.
    std::string fixed_string(std::uint64_t size) { return read_cstring(bytes(size), 0); }

    /// A 32-bit count whose records must still fit, so a damaged file cannot ask for gigabytes.
    std::size_t count(std::size_t record_size) {
        const std::uint32_t records = u32();
        require(record_size == 0 || records <= remaining() / record_size);
        return records;
    }

private:
    void require(bool in_bounds) const {
        if (!in_bounds) {
            throw FormatError(overrun_message_);
        }
    }

    ByteSpan bytes_;
    const char* overrun_message_;
    std::size_t position_ = 0;
};

}  // namespace trov
