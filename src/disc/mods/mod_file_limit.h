#pragma once

#include <cstdint>

// A mod's files come from anyone, and none of the formats they stand in for holds anywhere near
// this much: a larger file is refused before it is read.

namespace trov::data {

/// No file that a mod holds or names is read when it is larger.
inline constexpr std::uint64_t kLargestModFile = 64ull << 20;

}  // namespace trov::data
