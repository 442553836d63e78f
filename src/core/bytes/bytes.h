#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/bytes/format_error.h"

// Byte buffers, and bounds-checked access to little-endian values at a given offset. Whatever
// leaves the buffer throws FormatError "read past end of buffer". Offsets and sizes are 64 bits
// wide, so that sums of untrusted 32-bit values cannot wrap.

namespace trov {

static_assert(std::endian::native == std::endian::little, "values are copied in host order");

using Bytes = std::vector<std::uint8_t>;
using ByteSpan = std::span<const std::uint8_t>;

inline ByteSpan as_bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline std::string_view as_text(ByteSpan bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

inline Bytes to_bytes(ByteSpan bytes) {
    return {bytes.begin(), bytes.end()};
}

inline Bytes to_bytes(std::string_view text) {
    return to_bytes(as_bytes(text));
}

/// Whether `size` bytes at `offset` lie within `total` bytes.
constexpr bool range_fits(std::uint64_t total, std::uint64_t offset, std::uint64_t size) {
    return offset <= total && size <= total - offset;
}

constexpr bool fits(ByteSpan bytes, std::uint64_t offset, std::uint64_t size) {
    return range_fits(bytes.size(), offset, size);
}

/// The smallest multiple of `alignment` that is not below `value`.
template <typename T>
constexpr T align_up(T value, std::type_identity_t<T> alignment) {
    return (value + alignment - 1) / alignment * alignment;
}

[[noreturn]] void throw_read_past_end();

inline ByteSpan slice(ByteSpan bytes, std::uint64_t offset, std::uint64_t size) {
    if (!fits(bytes, offset, size)) {
        throw_read_past_end();
    }
    return bytes.subspan(offset, size);
}

/// Everything from `offset` on.
inline ByteSpan slice(ByteSpan bytes, std::uint64_t offset) {
    return slice(bytes, offset, bytes.size() - offset);
}

/// Whether the bytes at `offset` spell `magic`; false when they are not all there.
bool has_magic(ByteSpan bytes, std::string_view magic, std::uint64_t offset = 0);

template <typename T>
T read_le(ByteSpan bytes, std::uint64_t offset) {
    static_assert(std::is_trivially_copyable_v<T>);
    T value;
    std::memcpy(&value, slice(bytes, offset, sizeof value).data(), sizeof value);
    return value;
}

inline constexpr auto& read_u8 = read_le<std::uint8_t>;
inline constexpr auto& read_s8 = read_le<std::int8_t>;
inline constexpr auto& read_u16 = read_le<std::uint16_t>;
inline constexpr auto& read_s16 = read_le<std::int16_t>;
inline constexpr auto& read_u32 = read_le<std::uint32_t>;
inline constexpr auto& read_s32 = read_le<std::int32_t>;
inline constexpr auto& read_u64 = read_le<std::uint64_t>;
inline constexpr auto& read_s64 = read_le<std::int64_t>;
inline constexpr auto& read_f32 = read_le<float>;

std::uint16_t read_u16be(ByteSpan bytes, std::uint64_t offset);
std::uint32_t read_u32be(ByteSpan bytes, std::uint64_t offset);

/// The text at `offset`, up to its zero byte or the end of the buffer.
std::string read_cstring(ByteSpan bytes, std::uint64_t offset);

/// The text in a field of `size` bytes, up to its first zero byte.
std::string read_fixed_string(ByteSpan bytes, std::uint64_t offset, std::uint64_t size);

/// Overwrites a value in place. The type is never deduced: `store_le<std::uint16_t>(bytes, 4, n)`.
template <typename T>
void store_le(std::span<std::uint8_t> bytes, std::uint64_t offset, std::type_identity_t<T> value) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (!fits(bytes, offset, sizeof value)) {
        throw FormatError("write past end of buffer");
    }
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

/// Two lower-case hexadecimal digits a byte.
std::string to_hex(ByteSpan bytes);

}  // namespace trov
