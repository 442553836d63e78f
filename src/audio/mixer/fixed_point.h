#pragma once

#include <algorithm>
#include <cstdint>

namespace trov {

constexpr std::int16_t clamp16(std::int64_t value) {
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, -32768, 32767));
}

/// The product of two volumes that have 14 fraction bits, rounded down.
constexpr std::int64_t mul14(std::int64_t a, std::int64_t b) {
    return (a * b) >> 14;
}

}  // namespace trov
