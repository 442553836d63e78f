#pragma once

// On the console 0x80 is full intensity. There are two ways to widen that to 0..255, a step apart,
// and texture keys depend on which one a decoder uses.

#include <algorithm>
#include <cstdint>

#include "core/color/rgba.h"

namespace trov {

constexpr std::uint8_t kConsoleFull = 0x80;

constexpr std::uint8_t widen_doubled(std::uint8_t value) {
    return std::min(2 * value, 255);
}

constexpr std::uint8_t widen_rounded(std::uint8_t value) {
    return std::min((value * 255 + 64) >> 7, 255);
}

/// From 0..255 back to 0..0x80.
constexpr std::uint8_t to_console_scale(std::uint8_t value) {
    return (value * 128 + 127) / 255;
}

}  // namespace trov
