#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

/// Where things lie in a demo's payload. The file begins with the payload's offset and length, and
/// holds every byte of it complemented.
namespace trov::race::demo_layout {

inline constexpr std::size_t kMinFileSize = 64;
inline constexpr std::size_t kMinPayloadOffset = 16;
inline constexpr std::size_t kMinPayloadSize = 6444;

inline constexpr std::string_view kMagic = "ZV2K";
inline constexpr std::uint16_t kVersion = 3;

inline constexpr std::size_t kMagicAt = 4;
inline constexpr std::size_t kVersionAt = 10;
inline constexpr std::size_t kTimeAt = 120;
inline constexpr std::size_t kCarRecordAt = 1304;  ///< The start entry's other values follow it.
inline constexpr std::size_t kRecorderModeAt = 6428;
inline constexpr std::size_t kStreamAt = 6432;  ///< A ControlRecorder's, with its header.

}  // namespace trov::race::demo_layout
