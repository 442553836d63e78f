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

}  // namespace trov
