/*
 * Puts edited pictures back into a texture set and leaves the rest of the set's pictures as they
 * were. edit_texture_set decodes the old set to find which pictures really differ, and
 * encode_texture rescales each of those, with its mip levels, and turns the pixels into direct
 * texels or palette indexes. New palettes are appended to the shared source while textures are
 * being encoded. Palettes that have lost their last user are removed once at the end, because
 * removal renumbers them for all textures and animations.
 */
#include "model/course/import/course_texture_edit.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>

#include "core/color/rgba.h"
#include "model/course/import/course_quantize.h"
#include "model/texture/decode/texture_set.h"
#include "model/texture/gs_registers.h"
#include "model/texture/tex1.h"
#include "model/texture/tex1_writer.h"

namespace trov::course {
namespace {

constexpr std::uint32_t kMaxSide = 1024;
constexpr std::uint32_t kMaxRegion = 1023;
constexpr std::uint32_t kWrapRegionRepeat = 3;
// The low 44 bits are the ones rescale_clamp replaces; the register's higher bits are carried
// over.
constexpr std::uint64_t kClampFields = (std::uint64_t{1} << 44) - 1;
constexpr std::uint32_t kOpaqueGs = 128;
constexpr std::uint32_t kCt16Alpha = 0x8000;

// Maps the GS range, where 128 is opaque, to 8 bits with rounding: 64 gives 128, and 128 gives
// 255.
std::uint32_t display_alpha(std::uint32_t g) {
    return std::min((255 * g + 64) >> 7, 255u);
}

// Rounds to the nearest step of 8, so 11 gives 1 and 12 gives 2. From 252 up the result would be
// 32, which does not fit five bits, hence the cap at 31.
std::uint32_t five_bits(std::uint8_t c) {
    return std::min(((c & 0xFCu) + 4) >> 3, 31u);
}

std::uint32_t ct16_of(std::uint32_t pixel, bool alpha_bit) {
    return five_bits(rgba_channel(pixel, 0)) | five_bits(rgba_channel(pixel, 1)) << 5 |
           five_bits(rgba_channel(pixel, 2)) << 10 | (alpha_bit ? kCt16Alpha : 0);
}

bool is_indexed(std::uint32_t psm) {
    return psm == kPsmT4 || psm == kPsmT4hl || psm == kPsmT4hh || psm == kPsmT8 || psm == kPsmT8h;
}

bool has_alpha(const tex1::Texture& texture) {
    return (texture.tex0_bits & tex1::kTex0Alpha) != 0;
}

/// Scales one axis of a region clamp or repeat to the new size.
void scale_region(std::uint32_t mode, std::uint32_t& low, std::uint32_t& high, std::uint32_t to,
                  std::uint32_t from) {
    const auto floor_scaled = [&](std::uint64_t v) {
        return static_cast<std::uint32_t>(std::min<std::uint64_t>(v * to / from, kMaxRegion));
    };
    // Scales an inclusive end by way of the exclusive one: 31 on a side halved from 64 to 32
    // becomes 32 * 32 / 64 - 1 = 15. The early return keeps the subtraction from wrapping below
    // zero when the quotient is 0.
    const auto end_scaled = [&](std::uint64_t v) {
        if ((v + 1) * to < from) {
            return 0u;
        }
        return static_cast<std::uint32_t>(
            std::min<std::uint64_t>((v + 1) * to / from - 1, kMaxRegion));
    };
    if (mode == kWrapRegionClamp) {
        low = floor_scaled(low);
        high = end_scaled(high);
    } else if (mode == kWrapRegionRepeat) {
        // In region repeat the GS reads the low field as a bit mask and the high field as a fixed
        // offset, so their scaling is the reverse of region clamp. Doubling a side of 128 turns
        // mask 63 into 127 and offset 64 into 128.
        low = end_scaled(low);
        high = floor_scaled(high);
    }
}

void rescale_clamp(tex1::Texture& texture, std::uint32_t to_width, std::uint32_t to_height) {
    Clamp clamp = Clamp::decode(texture.clamp_reg);
    scale_region(clamp.wms, clamp.minu, clamp.maxu, to_width, texture.width);
    scale_region(clamp.wmt, clamp.minv, clamp.maxv, to_height, texture.height);
    texture.clamp_reg = (texture.clamp_reg & ~kClampFields) | (clamp.encode() & kClampFields);
}

// Alpha survives only where the texture uses it and its mode can store it; 16-bit modes keep one
// bit, set from 128 up. Otherwise the texel is made opaque, which is the set bit in 16-bit modes
// and 128 in 32-bit ones, while 24-bit texels leave the top byte zero.
std::uint32_t direct_texel(const tex1::Texture& texture, std::uint32_t pixel) {
    const std::uint32_t rgb = pixel & kRgbMask;
    if (has_alpha(texture) && texture.psm != kPsmCt24) {
        if (is_16_bit(texture.psm)) {
            return ct16_of(pixel, rgba_alpha(pixel) >= 128);
        }
        return rgb | std::uint32_t{gs_alpha(rgba_alpha(pixel))} << 24;
    }
    if (is_16_bit(texture.psm)) {
        return ct16_of(pixel, true);
    }
    return texture.psm == kPsmCt24 ? rgb : rgb | kOpaqueGs << 24;
}

/// A palette entry as it is stored, and as it shows.
struct PaletteColour {
    std::uint32_t stored = 0;
    std::uint32_t shown = 0;
};

// The shown value repeats the losses of storing: a 16-bit channel of 255 is stored as 31 and shown
// as 248. Pixels are later matched against these shown values, not against the palette that
// quantize returned.
PaletteColour palette_colour(std::uint32_t colour, std::uint32_t cpsm, bool opaque) {
    if (is_16_bit(cpsm)) {
        const bool alpha = opaque || rgba_alpha(colour) >= 128;
        const std::uint32_t stored = ct16_of(colour, alpha);
        const auto channel = [&](int shift) {
            return static_cast<std::uint8_t>(((stored >> shift) & 31) * 8);
        };
        return {stored, pack_rgba(channel(0), channel(5), channel(10), alpha ? 255 : 0)};
    }
    const std::uint32_t rgb = colour & kRgbMask;
    if (opaque) {
        return {rgb | kOpaqueGs << 24, rgb | 0xFF000000u};
    }
    const std::uint32_t g = gs_alpha(rgba_alpha(colour));
    return {rgb | g << 24, rgb | display_alpha(g) << 24};
}

// With alpha forced to full, pixels that differ in alpha alone count as one colour and do not use
// up palette entries.
std::vector<std::uint32_t> opaque_copy(std::vector<std::uint32_t> pixels, bool opaque) {
    if (opaque) {
        for (std::uint32_t& p : pixels) {
            p |= kAlphaMask;
        }
    }
    return pixels;
}

// Turns the levels from colours into palette indexes in place. The palette is computed over all
// levels together because the mip levels share it with the main picture.
void encode_indexed(tex1::Texture& texture, tex1::Source& source,
                    std::vector<std::vector<std::uint32_t>>& levels) {
    const std::size_t colours = palette_size(texture.psm);
    const bool opaque = !(has_alpha(texture) && texture.cpsm != kPsmCt24);
    std::vector<std::uint32_t> all;
    for (std::vector<std::uint32_t>& level : levels) {
        level = opaque_copy(std::move(level), opaque);
        all.insert(all.end(), level.begin(), level.end());
    }
    std::vector<std::uint32_t> palette = quantize(all, colours);
    // Fills the palette up to the size the pixel mode expects. The copies of the last colour are
    // never picked, since nearest_colour returns the lowest index on a tie.
    palette.resize(colours, palette.empty() ? 0xFF000000u : palette.back());

    texture.palettes.clear();
    std::vector<std::uint32_t> shown;
    const std::uint32_t palette_psm = texture.cpsm == kPsmCt24 ? kPsmCt32 : texture.cpsm;
    for (std::size_t group = 0; group < colours; group += tex1::kPaletteEntries) {
        tex1::Palette stored;
        stored.psm = palette_psm;
        for (std::size_t i = 0; i < tex1::kPaletteEntries; ++i) {
            const PaletteColour colour = palette_colour(palette[group + i], texture.cpsm, opaque);
            stored.colors[i] = colour.stored;
            shown.push_back(colour.shown);
        }
        // The index is taken before the push, so it names the palette about to be added. The
        // texture's former palettes stay in the source for now, as other textures may still use
        // them.
        texture.palettes.push_back(static_cast<std::uint32_t>(source.palettes.size()));
        source.palettes.push_back(stored);
    }
    for (std::vector<std::uint32_t>& level : levels) {
        std::unordered_map<std::uint32_t, std::uint32_t> cache;
        for (std::uint32_t& p : level) {
            auto found = cache.find(p);
            if (found == cache.end()) {
                found =
                    cache.emplace(p, static_cast<std::uint32_t>(nearest_colour(shown, p))).first;
            }
            p = found->second;
        }
    }
}

/// Palettes no texture uses are dropped, and the animations that ran on them.
void drop_unused_palettes(tex1::Source& source) {
    std::vector<bool> used(source.palettes.size(), false);
    for (const tex1::Texture& t : source.textures) {
        for (const std::uint32_t p : t.palettes) {
            if (p < used.size()) {
                used[p] = true;
            }
        }
    }
    // Maps old indexes to new ones, with -1 for a dropped palette. If textures use palettes 1 and
    // 3 of four, these become 0 and 1, and an animation on palette 2 is removed. A texture's index
    // beyond the end is left as it is.
    std::vector<std::int64_t> renumbered(source.palettes.size(), -1);
    std::vector<tex1::Palette> kept;
    for (std::size_t i = 0; i < source.palettes.size(); ++i) {
        if (used[i]) {
            renumbered[i] = static_cast<std::int64_t>(kept.size());
            kept.push_back(source.palettes[i]);
        }
    }
    source.palettes = std::move(kept);
    for (tex1::Texture& t : source.textures) {
        for (std::uint32_t& p : t.palettes) {
            p = p < renumbered.size() ? static_cast<std::uint32_t>(renumbered[p]) : p;
        }
    }
    std::vector<tex1::Animation> animations;
    for (tex1::Animation& a : source.animations) {
        if (a.palette < renumbered.size() && renumbered[a.palette] >= 0) {
            a.palette = static_cast<std::uint32_t>(renumbered[a.palette]);
            animations.push_back(std::move(a));
        }
    }
    source.animations = std::move(animations);
}

bool unchanged(const scene::Texture& edited, const scene::Texture& decoded) {
    if (edited.width != decoded.width || edited.height != decoded.height) {
        return false;
    }
    // Equal blocks settle the question without a comparison of pixels.
    return edited.texels.block() == decoded.texels.block() ||
           edited.texels.pixels() == decoded.texels.pixels();
}

}  // namespace

std::uint32_t ps2_side(std::uint32_t length) {
    std::uint32_t side = 1;
    while (side * 2 <= length && side < kMaxSide) {
        side *= 2;
    }
    return side;
}

// Tries each GS value and keeps the lowest on a tie: 100 shows as 199 and 101 as 201, so an alpha
// of 200 gives 100.
std::uint8_t gs_alpha(std::uint8_t alpha) {
    std::uint32_t best = 0;
    std::uint32_t best_distance = 256;
    for (std::uint32_t g = 0; g <= kOpaqueGs; ++g) {
        const auto shown = static_cast<std::int32_t>(display_alpha(g));
        const auto distance = static_cast<std::uint32_t>(std::abs(shown - alpha));
        if (distance < best_distance) {
            best_distance = distance;
            best = g;
        }
    }
    return static_cast<std::uint8_t>(best);
}

void encode_texture(tex1::Texture& texture, tex1::Source& source,
                    const std::vector<std::uint32_t>& pixels, std::uint32_t width,
                    std::uint32_t height, std::uint32_t to_width, std::uint32_t to_height) {
    // The clamp region is scaled from the old size to the new, so this must happen before width
    // and height are overwritten.
    if (to_width != texture.width || to_height != texture.height) {
        rescale_clamp(texture, to_width, to_height);
    }
    texture.width = to_width;
    texture.height = to_height;
    std::vector<std::vector<std::uint32_t>> levels = {
        resample(pixels, width, height, to_width, to_height)};
    // Each mip level is resampled from the full picture, not from the level above, so rounding
    // does not build up. The number of levels stays what the texture already had.
    for (std::size_t k = 1; k <= texture.mips.size(); ++k) {
        levels.push_back(resample(pixels, width, height, tex1::mip_side(to_width, k),
                                  tex1::mip_side(to_height, k)));
    }
    if (is_indexed(texture.psm)) {
        encode_indexed(texture, source, levels);
    } else {
        for (std::vector<std::uint32_t>& level : levels) {
            for (std::uint32_t& p : level) {
                p = direct_texel(texture, p);
            }
        }
    }
    texture.texels = std::move(levels.front());
    for (std::size_t k = 1; k < levels.size(); ++k) {
        texture.mips[k - 1] = std::move(levels[k]);
    }
}

Bytes edit_texture_set(ByteSpan set, std::uint32_t number, const scene::Model& model) {
    if (!Tex1::is_tex1(set)) {
        return to_bytes(set);
    }
    // The closing underscore keeps set 1 from claiming the pictures of set 10.
    const std::string prefix = "set" + std::to_string(number) + "_";
    std::vector<scene::Texture> decoded;
    zvm1::decode_texture_set(set, decoded, prefix);
    std::map<std::string, const scene::Texture*> edited;
    for (const scene::Texture& texture : model.textures) {
        if (texture.name.starts_with(prefix)) {
            edited.emplace(texture.name, &texture);
        }
    }
    tex1::Source source = tex1::source_of(set);
    bool changed = false;
    for (std::size_t i = 0; i < decoded.size() && i < source.textures.size(); ++i) {
        const auto found = edited.find(decoded[i].name);
        if (found == edited.end()) {
            continue;
        }
        const scene::Texture& picture = *found->second;
        // resample indexes the pixels by width and height, so a picture whose pixel count does not
        // match is skipped and the old one stays.
        const bool whole =
            picture.width != 0 && picture.height != 0 &&
            picture.texels.pixels().size() == std::size_t{picture.width} * picture.height;
        if (!whole || unchanged(picture, decoded[i])) {
            continue;
        }
        // The texture is itself an element of source. Encoding appends to source.palettes but
        // never to source.textures, so this reference stays valid.
        encode_texture(source.textures[i], source, picture.texels.pixels(), picture.width,
                       picture.height, ps2_side(picture.width), ps2_side(picture.height));
        changed = true;
    }
    if (!changed) {
        return to_bytes(set);
    }
    drop_unused_palettes(source);
    // No texture keeps its old placement, not even an unedited one, since sizes and palettes in
    // the set may have changed.
    for (tex1::Texture& texture : source.textures) {
        texture.placement.reset();
    }
    return tex1::write_tex1(source);
}

}  // namespace trov::course
