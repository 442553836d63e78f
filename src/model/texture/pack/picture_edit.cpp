/*
 * Rectangles are converted between a texture's texels and the pixels of a larger or smaller
 * replacement, with a separate scale for each axis. crop_picture scales a region's edges and cuts
 * between them; compose_picture goes the other way, deriving the scale from the region and
 * painting a canvas for the whole texture. Sampling takes a single texel, without blending.
 */
#include "model/texture/pack/picture_edit.h"

#include <algorithm>

#include "core/maths/numeric.h"

namespace trov::texture_pack {
namespace {

std::uint32_t scaled(double scale, double value) {
    return saturate_round<std::uint32_t>(scale * value);
}

/// The texel of an axis of `size` texels that lies under a position of the enlarged picture.
std::uint32_t texel_under(std::uint32_t position, double scale, std::uint32_t size) {
    // At scale 2.5, position 7 lies under texel 2. The cap keeps the index on the axis, and `size`
    // must not be 0, or the subtraction would wrap.
    return std::min(saturate_cast<std::uint32_t>(position / scale), size - 1);
}

}  // namespace

bool ImageView::contains(const Tex1::Region& region) const {
    return range_fits(width, region.x, region.width) && range_fits(height, region.y, region.height);
}

// Bounds are not tested here: the caller must pass a region that fits, or the row pointers leave
// the picture.
std::vector<std::uint32_t> ImageView::cut(const Tex1::Region& region) const {
    std::vector<std::uint32_t> part;
    part.reserve(std::size_t{region.width} * region.height);
    for (std::size_t y = region.y; y < region.y + region.height; ++y) {
        const std::uint32_t* row = pixels + y * width + region.x;
        part.insert(part.end(), row, row + region.width);
    }
    return part;
}

std::optional<Image> crop_picture(const Image& picture, std::uint32_t width, std::uint32_t height,
                                  const Tex1::Region& region) {
    if (region == Tex1::Region{0, 0, width, height}) {
        return picture;
    }
    const double sx = static_cast<double>(picture.width) / width;
    const double sy = static_cast<double>(picture.height) / height;
    const std::uint32_t x0 = scaled(sx, region.x);
    const std::uint32_t y0 = scaled(sy, region.y);
    // Edges are scaled, not the width, so adjoining regions meet without gap or overlap. A
    // 128-wide picture of a 64-wide texture, cut at x 16 and width 32, gives pixels 32 to 96.
    const std::uint32_t x1 = std::min(scaled(sx, region.x + region.width), picture.width);
    const std::uint32_t y1 = std::min(scaled(sy, region.y + region.height), picture.height);
    // A small picture can leave nothing: at scale 0.25, a region one texel wide at 0 ends at pixel
    // 0.
    if (x0 >= x1 || y0 >= y1) {
        return std::nullopt;
    }
    const ImageView whole{picture.width, picture.height, picture.pixels.data()};
    return Image{x1 - x0, y1 - y0, whole.cut({x0, y0, x1 - x0, y1 - y0})};
}

std::optional<Image> compose_picture(const Image& picture, const Tex1::Region& region,
                                     ImageView texture, const Clamp& clamp) {
    // The picture covers the region alone, so that sets the scale: 256 pixels for 64 texels is 4,
    // and a 128-wide texture needs a canvas of 512.
    const double sx = static_cast<double>(picture.width) / region.width;
    const double sy = static_cast<double>(picture.height) / region.height;
    Image canvas;
    canvas.width = std::max(scaled(sx, texture.width), 1u);
    canvas.height = std::max(scaled(sy, texture.height), 1u);
    // Tested before reserving, which also keeps the pixel count within 32 bits.
    if (canvas.width > kMaxSide || canvas.height > kMaxSide) {
        return std::nullopt;
    }
    const auto own_texel = [&](std::uint32_t x, std::uint32_t y) {
        std::uint32_t u = texel_under(x, sx, texture.width);
        std::uint32_t v = texel_under(y, sy, texture.height);
        // Limiting the coordinates makes the surroundings repeat the edge texels of the clamped
        // area.
        u = clamp.limits_u(texture.width) ? std::clamp(u, clamp.minu, clamp.maxu) : u;
        v = clamp.limits_v(texture.height) ? std::clamp(v, clamp.minv, clamp.maxv) : v;
        return texture.pixels[v * texture.width + u];
    };
    const std::uint32_t left = scaled(sx, region.x);
    const std::uint32_t top = scaled(sy, region.y);
    canvas.pixels.reserve(canvas.width * canvas.height);
    for (std::uint32_t y = 0; y < canvas.height; ++y) {
        // The first comparison guards the unsigned subtraction, which would wrap above the
        // picture.
        const bool in_rows = y >= top && y - top < picture.height;
        for (std::uint32_t x = 0; x < canvas.width; ++x) {
            const bool replaced = in_rows && x >= left && x - left < picture.width;
            canvas.pixels.push_back(replaced ? picture.pixels[(y - top) * picture.width + x - left]
                                             : own_texel(x, y));
        }
    }
    return canvas;
}

}  // namespace trov::texture_pack
