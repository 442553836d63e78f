#pragma once

#include <cstdint>

// The numbers that the PNG reader and writer share.

namespace trov::video {

enum class PngColorType : std::uint8_t { grey = 0, rgb = 2, palette = 3, grey_alpha = 4, rgba = 6 };

enum class PngFilter : std::uint8_t { none, sub, up, average, paeth };

}  // namespace trov::video
