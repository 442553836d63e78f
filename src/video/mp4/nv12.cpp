/*
 * Converts packed RGBA pixels to NV12 with integer arithmetic, in two passes over the picture. The
 * first writes one luma byte a pixel, the second one U, V pair for each 2 x 2 block, placed right
 * after the luma rows.
 */
#include "video/mp4/nv12.h"

#include <algorithm>

namespace trov::video {
namespace {

struct Rgb {
    std::int32_t r = 0;
    std::int32_t g = 0;
    std::int32_t b = 0;
};

Rgb rgb_of(std::uint32_t pixel) {
    // Red is the lowest byte; the top byte, alpha, is ignored.
    return {static_cast<std::int32_t>(pixel & 0xFF), static_cast<std::int32_t>(pixel >> 8 & 0xFF),
            static_cast<std::int32_t>(pixel >> 16 & 0xFF)};
}

std::uint8_t luma(Rgb c) {
    // 4224 is 16 x 256 for the black level plus 128 for rounding. Black gives 16 and white 235.
    return static_cast<std::uint8_t>((47 * c.r + 157 * c.g + 16 * c.b + 4224) >> 8);
}

/// 128 + floor(value / 1024), kept to 8 bits; the shift floors negative values too.
std::uint8_t chroma(std::int32_t value) {
    return static_cast<std::uint8_t>(128 + ((value + 512) >> 10));
}

void write_luma(std::uint32_t width, std::uint32_t height, std::span<const std::uint32_t> rgba,
                std::span<std::uint8_t> out) {
    const std::size_t count = std::size_t{width} * height;
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = luma(rgb_of(rgba[i]));
    }
}

void write_chroma(std::uint32_t width, std::uint32_t height, std::span<const std::uint32_t> rgba,
                  std::span<std::uint8_t> out) {
    std::uint8_t* plane = out.data() + std::size_t{width} * height;
    for (std::uint32_t i = 0; i < height; i += 2) {
        // In an odd last row, the row itself is counted twice, so the sum still holds four pixels.
        const std::uint32_t below = std::min(i + 1, height - 1);
        std::uint8_t* row = plane + std::size_t{i / 2} * width;
        for (std::uint32_t k = 0; k < width; k += 2) {
            const std::uint32_t right = std::min(k + 1, width - 1);
            Rgb sum;
            for (const std::uint32_t y : {i, below}) {
                for (const std::uint32_t x : {k, right}) {
                    const Rgb c = rgb_of(rgba[std::size_t{y} * width + x]);
                    sum.r += c.r;
                    sum.g += c.g;
                    sum.b += c.b;
                }
            }
            // The weights add up to 0, so greys give 128. The sum of four pixels is why `chroma`
            // shifts by 10, not 8: full blue gives 114240, then 240.
            row[k] = chroma(112 * sum.b - 26 * sum.r - 86 * sum.g);
            if (k + 1 < width) {
                row[k + 1] = chroma(112 * sum.r - 102 * sum.g - 10 * sum.b);
            }
        }
    }
}

}  // namespace

void rgba_to_nv12(std::uint32_t width, std::uint32_t height, std::span<const std::uint32_t> rgba,
                  std::span<std::uint8_t> out) {
    if (width == 0 || height == 0) {
        return;
    }
    write_luma(width, height, rgba, out);
    write_chroma(width, height, rgba, out);
}

}  // namespace trov::video
