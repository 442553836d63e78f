// Livery templates of mod cars modelled in binary glTF.

#include <algorithm>
#include <cmath>

#include "core/bytes/format_error.h"
#include "disc/mods/pack_files.h"
#include "model/gltf/import/plain/glb_livery.h"
#include "mods/liveries/guide_drawing.h"
#include "mods/liveries/livery_template.h"

namespace trov::race {
namespace {

constexpr std::uint32_t kLargestTextureSide = 8192;
// The side of the canvas for an untextured material, and the size up to which smaller textures are
// enlarged.
constexpr std::uint32_t kCanvasSide = 1024;
constexpr std::uint32_t kLargestCanvasSide = 4096;
constexpr std::uint32_t kLargestScale = 8;
constexpr std::size_t kLongestBaseName = 40;

// Makes a texture's name fit for a file name. Each run of other characters becomes one hyphen,
// with none at the start, so " Body (Main).png" gives "Body-Main-png". A name with nothing to keep
// becomes "texture".
std::string base_name(std::string_view name) {
    std::string base;
    for (const char c : name) {
        const bool kept =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (kept) {
            base.push_back(c);
        } else if (!base.empty() && base.back() != '-') {
            base.push_back('-');
        }
    }
    base.resize(std::min(base.size(), kLongestBaseName));
    // Trimmed after the cut, since cutting at 40 characters can leave a hyphen at the end.
    while (!base.empty() && base.back() == '-') {
        base.pop_back();
    }
    return base.empty() ? "texture" : base;
}

// Enlarges a small texture by a whole factor and leaves a large one at its size, up to the cap. At
// scale 8, 300 by 200 has room for a factor of 1024 / 300 = 3 and becomes 900 by 600; at scale 2
// it becomes 600 by 400.
std::pair<std::uint32_t, std::uint32_t> canvas_size(const GlbLiveryTexture& texture,
                                                    std::uint32_t scale) {
    if (texture.untextured) {
        return {kCanvasSide, kCanvasSide};
    }
    // The 1 keeps the division below from dividing by zero when both sides are zero.
    const std::uint32_t m = std::max({texture.width, texture.height, 1u});
    std::uint32_t f = std::min({kCanvasSide / m, scale, kLargestScale});
    if (m > kCanvasSide || f == 0) {
        f = 1;
    }
    // Each side is capped by itself, so 8192 by 2048 becomes 4096 by 2048. Canvas and guide still
    // agree, as both are laid out by fractions of each side.
    return {std::min(f * texture.width, kLargestCanvasSide),
            std::min(f * texture.height, kLargestCanvasSide)};
}

float finite_or_zero(float value) {
    return std::isfinite(value) ? value : 0.0f;
}

/// A triangle moved by whole tiles to lie over the canvas, its corners held near it.
GuideTriangle guide_triangle(const GlbLiveryTexture::Triangle& t, float w, float h) {
    const float us[3] = {t.ua, t.ub, t.uc};
    const float vs[3] = {t.va, t.vb, t.vc};
    const float mean_u = (us[0] + us[1] + us[2]) / 3;
    const float mean_v = (vs[0] + vs[1] + vs[2]) / 3;
    // One shift serves all three corners, so a triangle that crosses a tile's border keeps its
    // shape. Corners at u 2.1, 2.4 and 2.9 have a mean in tile 2 and move to 0.1, 0.4 and 0.9.
    // floor also suits negative tiles: a mean of -0.3 moves up by one.
    const float cu = std::isfinite(mean_u) ? std::floor(mean_u) : 0.0f;
    const float cv = std::isfinite(mean_v) ? std::floor(mean_v) : 0.0f;
    GuideTriangle triangle;
    for (int i = 0; i < 3; ++i) {
        // NaN has no place in an ordering, so it is replaced before the clamp. The corner may then
        // lie up to one canvas width outside on either side.
        triangle.x[i] = std::clamp(finite_or_zero((us[i] - cu) * w), -w, 2 * w);
        triangle.y[i] = std::clamp(finite_or_zero((vs[i] - cv) * h), -h, 2 * h);
    }
    triangle.nx = t.nx;
    triangle.ny = t.ny;
    triangle.nz = t.nz;
    return triangle;
}

// Fills the canvas by nearest texel, each axis by itself, which serves enlarging and shrinking
// alike. With 300 texels over 900 pixels, x 7 reads column 2; with 8192 over 4096, every second
// column is read.
LiveryTemplate::Picture canvas_of(const GlbLiveryTexture& texture, std::uint32_t w, std::uint32_t h,
                                  bool body) {
    LiveryTemplate::Picture canvas{(body ? "body-" : "part-") + base_name(texture.name) + "-" +
                                       texture_pack::key_name(texture.key) + ".png",
                                   w, h, std::vector<std::uint32_t>(std::size_t{w} * h), body};
    for (std::uint32_t y = 0; y < h; ++y) {
        for (std::uint32_t x = 0; x < w; ++x) {
            const std::size_t sx = std::size_t{x} * texture.width / w;
            const std::size_t sy = std::size_t{y} * texture.height / h;
            const std::size_t at = sy * texture.width + sx;
            // A place beyond the stored texels reads as 0, which the forced alpha turns into
            // opaque black.
            const std::uint32_t texel = at < texture.texels.size() ? texture.texels[at] : 0;
            canvas.pixels[std::size_t{y} * w + x] = texel | 0xFF000000u;
        }
    }
    return canvas;
}

// Collects the textures of all the files, then makes one canvas and one guide for each, in step,
// so that they share an index.
LiveryTemplate build(const std::vector<Bytes>& files, const std::string& label,
                     const std::optional<std::array<float, 3>>& colour, int paint, int scale) {
    std::vector<GlbLiveryTexture> textures;
    for (const Bytes& file : files) {
        for (GlbLiveryTexture& texture : glb_livery_textures(file, colour, kLargestTextureSide)) {
            // The first texture with a given key is kept and later ones are left out, so the order
            // of the files decides which one stays.
            if (std::ranges::find(textures, texture.key, &GlbLiveryTexture::key) ==
                textures.end()) {
                textures.push_back(std::move(texture));
            }
        }
    }
    if (textures.empty()) {
        throw FormatError(
            "its model has no textures or paint with texture coordinates to paint on");
    }
    // When no texture is marked as painted, all of them count as the body, so a template never
    // comes out without a body canvas.
    const bool any_painted = std::ranges::any_of(textures, &GlbLiveryTexture::painted);
    // Only the lower bound is set here; canvas_size applies the upper one.
    const auto s = static_cast<std::uint32_t>(std::max(scale, 1));
    LiveryTemplate livery;
    for (const GlbLiveryTexture& texture : textures) {
        const bool body = texture.painted || !any_painted;
        const auto [w, h] = canvas_size(texture, s);
        livery.canvases.push_back(canvas_of(texture, w, h, body));
        // The running number keeps guides apart when textures share a base name, as in
        // guide-body-0.png and guide-body-1.png. It is given before body_first sorts, so it
        // follows the order of the textures in the files.
        LiveryTemplate::Picture guide{"guide-" + base_name(texture.name) + "-" +
                                          std::to_string(livery.guides.size()) + ".png",
                                      w, h, std::vector<std::uint32_t>(std::size_t{w} * h, 0),
                                      body};
        std::vector<GuideTriangle> triangles;
        for (const GlbLiveryTexture::Triangle& triangle : texture.triangles) {
            triangles.push_back(
                guide_triangle(triangle, static_cast<float>(w), static_cast<float>(h)));
        }
        draw_guide(guide, triangles);
        livery.guides.push_back(std::move(guide));
    }
    body_first(livery);
    livery.ini = template_ini(label, paint);
    return livery;
}

}  // namespace

// Any std::exception ends as nullopt with its text in `error`, if that is not null; this covers
// the FormatError for a model with nothing to paint on.
std::optional<LiveryTemplate> make_glb_livery_template(
    const std::vector<Bytes>& files, const std::string& label,
    const std::optional<std::array<float, 3>>& colour, int paint, int scale, std::string* error) {
    try {
        return build(files, label, colour, paint, scale);
    } catch (const std::exception& fault) {
        if (error) {
            *error = fault.what();
        }
        return std::nullopt;
    }
}

}  // namespace trov::race
