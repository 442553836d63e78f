#pragma once

// Where things lie in a Tex1 set. Offsets are from the set's first byte.

#include <cstddef>

namespace trov::tex1 {

constexpr std::size_t kSmallestSet = 32;
constexpr std::size_t kHeaderSize = 48;

constexpr std::size_t kSizeField = 12;
constexpr std::size_t kBlockCountField = 18;
constexpr std::size_t kTextureCountField = 20;
constexpr std::size_t kBufferCountField = 22;
constexpr std::size_t kTexturesField = 24;
constexpr std::size_t kBuffersField = 28;
constexpr std::size_t kPaintTableField = 32;
constexpr std::size_t kAnimationsField = 36;

constexpr std::size_t kTextureRecordSize = 40;
constexpr std::size_t kBufferRecordSize = 12;
constexpr std::size_t kAnimationRecordSize = 32;
constexpr std::size_t kFrameRecordSize = 8;

constexpr const char* kSetTooLarge = "Tex1 set too large";

}  // namespace trov::tex1
