/*
 * Appends numbers, low byte first, and length-prefixed texts to one growing buffer. Wider values
 * are split into narrower writes that end in `u8_`.
 */
#include "net/wire/writer.h"

#include <algorithm>
#include <bit>

namespace trov::net {

void Writer::u16_(std::uint16_t value) {
    u8_(static_cast<std::uint8_t>(value));
    u8_(static_cast<std::uint8_t>(value >> 8));
}

void Writer::u32_(std::uint32_t value) {
    u16_(static_cast<std::uint16_t>(value));
    u16_(static_cast<std::uint16_t>(value >> 16));
}

void Writer::u64_(std::uint64_t value) {
    u32_(static_cast<std::uint32_t>(value));
    u32_(static_cast<std::uint32_t>(value >> 32));
}

void Writer::f32_(float value) {
    u32_(std::bit_cast<std::uint32_t>(value));
}

void Writer::f64_(double value) {
    u64_(std::bit_cast<std::uint64_t>(value));
}

void Writer::str(std::string_view text) {
    // The length must fit its single byte. The cut counts bytes, so it can split a multi-byte
    // UTF-8 character.
    const std::size_t length = std::min<std::size_t>(text.size(), 255);
    u8_(static_cast<std::uint8_t>(length));
    bytes(as_bytes(text.substr(0, length)));
}

void Writer::bytes(ByteSpan data) {
    // The span must not point into `buf`, whose storage may move during the insert.
    buf.insert(buf.end(), data.begin(), data.end());
}

}  // namespace trov::net
