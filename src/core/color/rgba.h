#pragma once

#include <cstdint>

// The pixel of every picture in the engine: a 32-bit word whose bytes in memory run R, G, B, A.

namespace trov {

constexpr std::uint32_t pack_rgba(std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                  std::uint8_t a = 255) {
    return std::uint32_t{r} | std::uint32_t{g} << 8 | std::uint32_t{b} << 16 |
           std::uint32_t{a} << 24;
}

/// Channel 0 is red, 3 is alpha.
constexpr std::uint8_t rgba_channel(std::uint32_t pixel, int channel) {
    return static_cast<std::uint8_t>(pixel >> (8 * channel));
}

constexpr std::uint8_t rgba_alpha(std::uint32_t pixel) {
    return rgba_channel(pixel, 3);
}

constexpr std::uint32_t kRgbMask = 0x00FFFFFF;
constexpr std::uint32_t kAlphaMask = 0xFF000000;

constexpr std::uint32_t with_alpha(std::uint32_t pixel, std::uint8_t alpha) {
    return (pixel & kRgbMask) | std::uint32_t{alpha} << 24;
}

/// The nearest channel value, halves rounding up; 0 for a NaN.
constexpr std::uint8_t round_channel(double value) {
    return value >= 255 ? 255 : value > 0 ? static_cast<std::uint8_t>(value + 0.5) : 0;
}

}  // namespace trov
