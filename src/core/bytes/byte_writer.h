#pragma once

#include <utility>

#include "core/bytes/bytes.h"

namespace trov {

/// A value for a field narrower than its own type. Throws FormatError when it does not fit.
template <typename Field, typename Value>
Field narrow(Value value, const char* message) {
    if (!std::in_range<Field>(value)) {
        throw FormatError(message);
    }
    return static_cast<Field>(value);
}

/// Builds a buffer of little-endian values. Offsets and sizes that are known only later are
/// written as zeros first and filled in with `patch`.
class ByteWriter {
public:
    std::size_t size() const { return buffer_.size(); }
    const Bytes& data() const { return buffer_; }
    Bytes take() { return std::move(buffer_); }

    template <typename T>
    void write(std::type_identity_t<T> value) {
        zeros(sizeof value);
        patch<T>(size() - sizeof value, value);
    }

    void u8(std::uint8_t value) { buffer_.push_back(value); }
    void s8(std::int8_t value) { write<std::int8_t>(value); }
    void u16(std::uint16_t value) { write<std::uint16_t>(value); }
    void s16(std::int16_t value) { write<std::int16_t>(value); }
    void u32(std::uint32_t value) { write<std::uint32_t>(value); }
    void s32(std::int32_t value) { write<std::int32_t>(value); }
    void u64(std::uint64_t value) { write<std::uint64_t>(value); }
    void s64(std::int64_t value) { write<std::int64_t>(value); }
    void f32(float value) { write<float>(value); }
    void f64(double value) { write<double>(value); }
    void u16be(std::uint16_t value) { u16(__builtin_bswap16(value)); }
    void u32be(std::uint32_t value) { u32(__builtin_bswap32(value)); }

    void bytes(ByteSpan bytes);
    /// The text's bytes and nothing else.
    void text(std::string_view text) { bytes(as_bytes(text)); }
    /// The text and a zero byte.
    void cstring(std::string_view text);
    /// A field of exactly `size` bytes: the text, cut or filled up.
    void fixed_string(std::string_view text, std::size_t size, char fill = '\0');

    void zeros(std::size_t count);
    /// Fills up to `size` bytes in all; does nothing when that many are there.
    void pad_to(std::size_t size, std::uint8_t fill = 0);
    void align(std::size_t alignment) { pad_to(align_up(size(), alignment)); }

    template <typename T>
    void patch(std::size_t offset, std::type_identity_t<T> value) {
        store_le<T>(buffer_, offset, value);
    }

    void patch_u16(std::size_t offset, std::uint16_t value) { patch<std::uint16_t>(offset, value); }
    void patch_u32(std::size_t offset, std::uint32_t value) { patch<std::uint32_t>(offset, value); }

private:
    Bytes buffer_;
};

}  // namespace trov
