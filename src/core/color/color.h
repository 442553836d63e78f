#pragma once

#include <cstdint>

namespace trov {

/// A colour of the 2D interface, in the byte order of an RGBA pixel.
struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr Color with_alpha(std::uint8_t alpha) const { return {r, g, b, alpha}; }

    bool operator==(const Color&) const = default;
};

}  // namespace trov
