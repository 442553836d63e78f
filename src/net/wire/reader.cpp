/*
 * Decodes little-endian numbers and length-prefixed texts from borrowed bytes. Wider integers are
 * assembled from narrower ones, so `u16_` alone fixes the byte order.
 */
#include "net/wire/reader.h"

#include <bit>
#include <cmath>

namespace trov::net {

bool Reader::need(std::uint64_t count) {
    // Subtracting keeps a huge `count` from overflowing, as `pos + count` could; it relies on
    // `pos` staying at or below `size`.
    if (ok && size - pos >= count) {
        return true;
    }
    ok = false;
    return false;
}

std::uint8_t Reader::u8_() {
    if (!need(1)) {
        return 0;
    }
    return data[pos++];
}

std::uint16_t Reader::u16_() {
    if (!need(2)) {
        return 0;
    }
    const std::uint16_t low = data[pos];
    const std::uint16_t high = data[pos + 1];
    pos += 2;
    return static_cast<std::uint16_t>(low | (high << 8));
}

std::uint32_t Reader::u32_() {
    // Testing the full width first means a truncated number consumes nothing: with three bytes
    // left, `pos` stays put.
    if (!need(4)) {
        return 0;
    }
    const std::uint32_t low = u16_();
    const std::uint32_t high = u16_();
    return low | (high << 16);
}

std::uint64_t Reader::u64_() {
    if (!need(8)) {
        return 0;
    }
    const std::uint64_t low = u32_();
    const std::uint64_t high = u32_();
    return low | (high << 32);
}

float Reader::f32_() {
    const float value = std::bit_cast<float>(u32_());
    return std::isfinite(value) ? value : 0.0f;
}

double Reader::f64_() {
    const double value = std::bit_cast<double>(u64_());
    return std::isfinite(value) ? value : 0.0;
}

std::string Reader::str() {
    // On a failed reader the length is 0 and `bytes` yields an empty view.
    const std::uint8_t length = u8_();
    return std::string(as_text(bytes(length)));
}

ByteSpan Reader::bytes(std::uint64_t count) {
    if (!need(count)) {
        return {};
    }
    const ByteSpan view(data + pos, count);
    pos += count;
    return view;
}

}  // namespace trov::net
