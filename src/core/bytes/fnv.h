#pragma once

#include "core/bytes/bytes.h"

// FNV-1a. To hash data in pieces, pass one piece's result as the next one's start value.

namespace trov {

inline constexpr std::uint32_t kFnvStart32 = 0x811C9DC5;
inline constexpr std::uint32_t kFnvPrime32 = 0x01000193;
inline constexpr std::uint64_t kFnvStart64 = 0xCBF29CE484222325;
inline constexpr std::uint64_t kFnvPrime64 = 0x100000001B3;

constexpr std::uint32_t fnv1a32(ByteSpan bytes, std::uint32_t hash = kFnvStart32) {
    for (const std::uint8_t byte : bytes) {
        hash = (hash ^ byte) * kFnvPrime32;
    }
    return hash;
}

constexpr std::uint64_t fnv1a64(ByteSpan bytes, std::uint64_t hash = kFnvStart64) {
    for (const std::uint8_t byte : bytes) {
        hash = (hash ^ byte) * kFnvPrime64;
    }
    return hash;
}

}  // namespace trov
