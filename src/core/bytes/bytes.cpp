/*
 * Reads text and big-endian values out of byte spans and spells bytes as hex, leaving the bounds
 * checks to `slice` except in `has_magic`.
 */
#include "core/bytes/bytes.h"

namespace trov {
namespace {

std::string up_to_zero(ByteSpan bytes) {
    const std::string_view text = as_text(bytes);
    // Without a zero byte `find` gives `npos`, and `substr` then keeps the whole text.
    return std::string(text.substr(0, text.find('\0')));
}

}  // namespace

void throw_read_past_end() {
    throw FormatError("read past end of buffer");
}

bool has_magic(ByteSpan bytes, std::string_view magic, std::uint64_t offset) {
    // The offset is tested first because `subspan` must not start past the end.
    return offset <= bytes.size() && as_text(bytes.subspan(offset)).starts_with(magic);
}

std::uint16_t read_u16be(ByteSpan bytes, std::uint64_t offset) {
    // The plain read is little-endian: bytes 12 34 come as 0x3412 and are swapped to 0x1234.
    return __builtin_bswap16(read_u16(bytes, offset));
}

std::uint32_t read_u32be(ByteSpan bytes, std::uint64_t offset) {
    return __builtin_bswap32(read_u32(bytes, offset));
}

std::string read_cstring(ByteSpan bytes, std::uint64_t offset) {
    return up_to_zero(slice(bytes, offset));
}

std::string read_fixed_string(ByteSpan bytes, std::uint64_t offset, std::uint64_t size) {
    return up_to_zero(slice(bytes, offset, size));
}

std::string to_hex(ByteSpan bytes) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

}  // namespace trov
