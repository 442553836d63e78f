/*
 * Converts a planar 4:2:0 picture to packed 32-bit pixels. For each luma sample, frame_to_rgba
 * finds the chroma pair that covers its 2x2 square, pixel applies the integer matrix, and channel
 * turns each sum into a byte.
 */
#include "video/mpeg/frame.h"

#include <algorithm>

namespace trov::video {
namespace {

// Fixed point with 16 fraction bits: 255/219 for luma, then the BT.601 chroma weights.
constexpr std::int32_t kLumaScale = 76309;
constexpr std::int32_t kLumaOffset = 1188176;  // 16 x 76309 - 32768, for rounding
constexpr std::int32_t kCrToRed = 104597;
constexpr std::int32_t kCbToGreen = 25675;
constexpr std::int32_t kCrToGreen = 53279;
constexpr std::int32_t kCbToBlue = 132201;

// The shift keeps the sign, so a sum below zero clamps to 0 instead of wrapping to a bright value.
std::uint32_t channel(std::int32_t value) {
    return static_cast<std::uint32_t>(std::clamp(value >> 16, 0, 255));
}

std::uint32_t pixel(std::int32_t y, std::int32_t cb, std::int32_t cr) {
    // Black at y = 16 gives 32768, which shifts down to 0; white at y = 235 gives 16744439, which
    // becomes 255.
    const std::int32_t luma = y * kLumaScale - kLumaOffset;
    const std::int32_t b_diff = cb - 128;
    const std::int32_t r_diff = cr - 128;
    const std::uint32_t red = channel(luma + r_diff * kCrToRed);
    const std::uint32_t green = channel(luma - b_diff * kCbToGreen - r_diff * kCrToGreen);
    const std::uint32_t blue = channel(luma + b_diff * kCbToBlue);
    return red + (green << 8) + (blue << 16) + (255u << 24);
}

}  // namespace

std::vector<std::uint32_t> frame_to_rgba(const Frame& frame) {
    if (frame.width <= 0 || frame.height <= 0) {
        return {};
    }
    const std::size_t width = static_cast<std::size_t>(frame.width);
    const std::size_t height = static_cast<std::size_t>(frame.height);
    // Rounded up for odd widths: 5 pixels have 3 chroma samples, and x = 4 reads the last.
    const std::size_t chroma_width = (width + 1) / 2;
    std::vector<std::uint32_t> pixels(width * height);
    for (std::size_t row = 0; row < height; ++row) {
        const std::uint8_t* luma = frame.y.data() + row * width;
        const std::size_t chroma_row = (row / 2) * chroma_width;
        std::uint32_t* out = pixels.data() + row * width;
        for (std::size_t x = 0; x < width; ++x) {
            const std::size_t c = chroma_row + x / 2;
            out[x] = pixel(luma[x], frame.cb[c], frame.cr[c]);
        }
    }
    return pixels;
}

}  // namespace trov::video
