/*
 * Lays a painted picture over a texture. The coverage of each picture pixel is worked out first,
 * from its alpha and its distance from the template. Texture, picture and coverage are then each
 * stretched to a common size and blended pixel by pixel, and the stretched coverage is kept as the
 * texture's mask. Input whose pixel count does not match its size, or a picture without coverage,
 * returns before the texture is touched.
 */
#include "model/texture/decode/livery.h"

#include <algorithm>
#include <cmath>

#include "core/color/rgba.h"

namespace trov::zvm1 {
namespace {

/// A pixel starts to count as painted this far from the template, and fully does a ramp further.
constexpr double kUntouchedLevels = 6;
constexpr double kRampLevels = 12;

// Leaves out alpha. Taking the largest channel instead of a sum lets a change in a single channel
// count in full.
int largest_difference(std::uint32_t a, std::uint32_t b) {
    int largest = 0;
    for (int c = 0; c < 3; ++c) {
        largest = std::max(largest, std::abs(rgba_channel(a, c) - rgba_channel(b, c)));
    }
    return largest;
}

/// Where one position of the result falls on an axis of a source.
struct Tap {
    std::size_t low;
    std::size_t high;
    std::size_t nearest;
    double fraction;  ///< From `low` toward `high`.
};

std::vector<Tap> taps_along(std::uint32_t source_size, std::uint32_t result_size) {
    const auto index = [&](double position) {
        return static_cast<std::size_t>(std::clamp(position, 0.0, source_size - 1.0));
    };
    std::vector<Tap> taps;
    for (std::uint32_t i = 0; i < result_size; ++i) {
        // Lines up pixel centres. From 2 pixels to 4, result 0 falls at -0.25, where both taps are
        // clamped to pixel 0, and result 1 falls at 0.25, a quarter of the way from pixel 0 to
        // pixel 1.
        const double position = (i + 0.5) * source_size / result_size - 0.5;
        const double below = std::floor(position);
        taps.push_back({index(below), index(below + 1), index(position + 0.5), position - below});
    }
    return taps;
}

/// Reads a picture (or a mask, as its only channel) stretched to the size of the result.
template <typename Pixel>
class Stretched {
public:
    Stretched(const std::vector<Pixel>& pixels, std::uint32_t width, std::uint32_t height,
              std::uint32_t result_width, std::uint32_t result_height)
        : pixels_(pixels),
          width_(width),
          columns_(taps_along(width, result_width)),
          rows_(taps_along(height, result_height)) {}

    std::uint8_t nearest(std::size_t x, std::size_t y, int channel) const {
        return at(columns_[x].nearest, rows_[y].nearest, channel);
    }

    std::uint8_t bilinear(std::size_t x, std::size_t y, int channel) const {
        const Tap& across = columns_[x];
        const Tap& down = rows_[y];
        const auto in_row = [&](std::size_t row) {
            return at(across.low, row, channel) * (1 - across.fraction) +
                   at(across.high, row, channel) * across.fraction;
        };
        return round_channel(in_row(down.low) * (1 - down.fraction) +
                             in_row(down.high) * down.fraction);
    }

private:
    std::uint8_t at(std::size_t x, std::size_t y, int channel) const {
        return rgba_channel(pixels_[y * width_ + x], channel);
    }

    // Held by reference, so the source must stay alive and unchanged while this is read.
    const std::vector<Pixel>& pixels_;
    std::size_t width_;
    std::vector<Tap> columns_;
    std::vector<Tap> rows_;
};

bool is_whole(std::uint32_t width, std::uint32_t height, const std::vector<std::uint32_t>& pixels) {
    // Passing this also means that neither side is zero, which the clamping in `taps_along` relies
    // on.
    return !pixels.empty() && pixels.size() == std::size_t{width} * height;
}

}  // namespace

std::vector<std::uint8_t> livery_coverage(const texture_pack::Image& picture, TemplateTexels tmpl) {
    std::vector<std::uint8_t> coverage(std::size_t{picture.width} * picture.height);
    const bool compare = tmpl.texels && tmpl.width != 0 && tmpl.height != 0;
    for (std::size_t i = 0; i < std::min(coverage.size(), picture.pixels.size()); ++i) {
        const std::uint32_t pixel = picture.pixels[i];
        double painted = 1;
        if (compare) {
            // Divides by the picture's width first to get a whole row, then scales it. With a
            // picture twice as wide as the template, column 101 reads template column 50.
            const std::size_t row = i / picture.width * tmpl.height / picture.height;
            const std::size_t column = i % picture.width * tmpl.width / picture.width;
            const int apart = largest_difference(pixel, tmpl.texels[row * tmpl.width + column]);
            // A difference of 12 gives (12 - 6) / 12 = 0.5, so a pixel of alpha 200 gets a
            // coverage of 100.
            painted = std::clamp((apart - kUntouchedLevels) / kRampLevels, 0.0, 1.0);
        }
        coverage[i] = round_channel(painted * rgba_alpha(pixel));
    }
    return coverage;
}

void overlay_livery(scene::Texture& texture, const texture_pack::Image& picture,
                    TemplateTexels tmpl) {
    if (!is_whole(texture.width, texture.height, texture.texels.pixels()) ||
        !is_whole(picture.width, picture.height, picture.pixels)) {
        return;
    }
    const std::vector<std::uint8_t> coverage = livery_coverage(picture, tmpl);
    if (std::ranges::max(coverage) == 0) {
        return;
    }
    const std::uint32_t width = std::max(texture.width, picture.width);
    const std::uint32_t height = std::max(texture.height, picture.height);
    const Stretched base(texture.texels.pixels(), texture.width, texture.height, width, height);
    const Stretched paint(picture.pixels, picture.width, picture.height, width, height);
    const Stretched cover(coverage, picture.width, picture.height, width, height);

    std::vector<std::uint32_t> pixels;
    std::vector<std::uint8_t> mask;
    for (std::size_t y = 0; y < height; ++y) {
        for (std::size_t x = 0; x < width; ++x) {
            const int covered = mask.emplace_back(cover.bilinear(x, y, 0));
            const auto blend = [&](int c) {
                const int below = texture.nearest ? base.nearest(x, y, c) : base.bilinear(x, y, c);
                // The 127 rounds to nearest: 100 below, 200 in the paint and a coverage of 51 give
                // 30727 / 255 = 120. A coverage of 0 or 255 returns exactly one of the two inputs.
                return (below * (255 - covered) + paint.bilinear(x, y, c) * covered + 127) / 255;
            };
            // Alpha is read from the nearest texel, so stretching brings in no alpha value that
            // the texture did not have.
            pixels.push_back(pack_rgba(blend(0), blend(1), blend(2), base.nearest(x, y, 3)));
        }
    }
    if (texture.width < width || texture.height < height) {
        // Changed only after the loop, which still reads the flag to choose how the base is
        // sampled.
        texture.nearest = false;
    }
    texture.width = width;
    texture.height = height;
    // `base` refers to the old texels, so they can be replaced only once every pixel is blended.
    texture.texels = scene::Texels(std::move(pixels));
    texture.livery_mask = std::make_shared<const std::vector<std::uint8_t>>(std::move(mask));
}

}  // namespace trov::zvm1
