/*
 * Gathers pictures into a texture source and serialises it. Each kind of add first turns pixels
 * into raw texels, either colours with rescaled alpha or indices into palettes, and registers the
 * palettes before the texture that refers to them by number. Repaints are only noted at that
 * point, because a palette's place is known after writing. Writing a set with repaints therefore
 * parses its own output, looks up the places and appends a table of palette swaps.
 */
#include "sample/kit/texture_set.h"

#include <bit>

#include "core/bytes/byte_writer.h"
#include "model/texture/console_colour.h"
#include "model/texture/decode/paint.h"
#include "model/texture/tex1.h"
#include "model/texture/tex1_layout.h"
#include "model/texture/tex1_writer.h"
#include "sample/kit/indexed_picture.h"

namespace trov::sample {
namespace {

std::vector<std::uint32_t> with_console_alpha(std::vector<std::uint32_t> colours) {
    for (std::uint32_t& colour : colours) {
        colour = with_alpha(colour, to_console_scale(rgba_alpha(colour)));
    }
    return colours;
}

/// A picture of the same size that holds raw texel values.
Picture stored_as(Picture picture, std::vector<std::uint32_t> texels) {
    picture.pixels = std::move(texels);
    return picture;
}

/// One mip level of the picture, its edge repeated up to the texture's size.
std::vector<std::uint32_t> level_of(const Picture& stored, const tex1::Texture& texture,
                                    int level) {
    std::vector<std::uint32_t> texels;
    for (std::uint32_t y = 0; y < tex1::mip_side(texture.height, level); ++y) {
        for (std::uint32_t x = 0; x < tex1::mip_side(texture.width, level); ++x) {
            // Each further level takes every 2nd, 4th or 8th texel without averaging, as the
            // values may be palette indices. In a picture 100 wide, x = 60 at level 1 reads column
            // 120, held to 99.
            texels.push_back(stored.at(std::min(x << level, stored.width - 1),
                                       std::min(y << level, stored.height - 1)));
        }
    }
    return texels;
}

std::uint32_t wrap_mode(std::uint32_t side, bool clamp) {
    // A side such as 100 fills only part of the texture, so it is clamped to the region whatever
    // the style asks, and cannot repeat.
    if (!std::has_single_bit(side)) {
        return kWrapRegionClamp;
    }
    return clamp ? kWrapClamp : kWrapRepeat;
}

Bytes with_paint_table(const Bytes& set, const std::vector<zvm1::PaintVariant>& variants) {
    ByteWriter out;
    out.bytes(set);
    const std::size_t table = out.size();
    out.u32(variants.size());
    // One offset per variant, counted from the start of the set. They are reserved first because
    // each depends on the lengths of the lists before it.
    out.zeros(4 * variants.size());
    for (std::size_t v = 0; v < variants.size(); ++v) {
        out.patch_u32(table + 4 + 4 * v, out.size());
        out.u32(variants[v].swaps.size());
        for (const zvm1::PaletteSwap& swap : variants[v].swaps) {
            out.u32(swap.pack());
        }
    }
    out.align(16);
    out.patch_u32(tex1::kPaintTableField, table);
    out.patch_u32(tex1::kSizeField, out.size());
    return out.take();
}

}  // namespace

int TextureSet::add(const Picture& picture, const TextureStyle& style) {
    if (palette_size(style.psm) == 0) {
        return add_texture(stored_as(picture, with_console_alpha(picture.pixels)), style, {});
    }
    const IndexedPicture indexed = index_pictures({picture}, palette_size(style.psm));
    return add_texture(stored_as(picture, indexed.indices), style,
                       add_palettes(indexed.palettes[0]));
}

int TextureSet::add_painted(const std::vector<Picture>& paints, TextureStyle style) {
    // Paints differ only in their palettes, so a format without one is replaced by kPsmT8.
    style.psm = style.psm == kPsmT4 ? kPsmT4 : kPsmT8;
    // The paints share one set of indices, and each gets its own palettes. Those of paint 0 belong
    // to the texture itself, so only the later ones become repaints.
    const IndexedPicture indexed = index_pictures(paints, palette_size(style.psm));
    const std::uint32_t texture = add_texture(stored_as(paints[0], indexed.indices), style,
                                              add_palettes(indexed.palettes[0]));
    for (std::size_t paint = 1; paint < paints.size(); ++paint) {
        repaints_.push_back({texture, paint, add_palettes(indexed.palettes[paint])});
    }
    return texture;
}

int TextureSet::add_animated(const std::vector<Picture>& frames, const PaletteAnimation& animation,
                             TextureStyle style) {
    style.psm = kPsmT4;
    const IndexedPicture indexed = index_pictures(frames, tex1::kPaletteEntries);
    const PaletteList palettes = add_palettes(indexed.palettes[0]);
    tex1::Animation& out = source_.animations.emplace_back();
    out.signal = animation.signal;
    out.mode = animation.mode;
    out.palette = palettes[0];
    // All entries are listed, so each frame replaces the whole palette.
    for (std::uint32_t entry = 0; entry < tex1::kPaletteEntries; ++entry) {
        out.entries.push_back(entry);
    }
    for (std::size_t frame = 0; frame < frames.size(); ++frame) {
        // The float's bits are stored unchanged, sign included. Each frame needs a time, or the
        // lookup throws.
        out.durations.push_back(std::bit_cast<std::uint32_t>(animation.seconds.at(frame)));
        out.colors.push_back(with_console_alpha(indexed.palettes[frame]));
    }
    return add_texture(stored_as(frames[0], indexed.indices), style, palettes);
}

int TextureSet::add_texture(const Picture& stored, const TextureStyle& style,
                            PaletteList palettes) {
    tex1::Texture& texture = source_.textures.emplace_back();
    texture.psm = style.psm;
    // A side of 100 becomes 128, with 99 as the last column of the clamp region.
    texture.width = std::bit_ceil(stored.width);
    texture.height = std::bit_ceil(stored.height);
    texture.texels = level_of(stored, texture, 0);
    for (int level = 1; level <= style.mips; ++level) {
        texture.mips.push_back(level_of(stored, texture, level));
    }
    texture.palettes = std::move(palettes);
    texture.tex0_bits = tex1::kTex0Alpha;
    texture.tex1_reg = (style.nearest ? 0 : kTex1Bilinear) | style.mips << 2;
    const Clamp clamp{.wms = wrap_mode(stored.width, style.clamp_u),
                      .wmt = wrap_mode(stored.height, style.clamp_v),
                      .maxu = stored.width - 1,
                      .maxv = stored.height - 1};
    texture.clamp_reg = clamp.encode();
    return static_cast<int>(source_.textures.size()) - 1;
}

TextureSet::PaletteList TextureSet::add_palettes(const std::vector<std::uint32_t>& colours) {
    const std::vector<std::uint32_t> stored = with_console_alpha(colours);
    PaletteList palettes;
    // 256 colours become 16 palettes in a row. The number is taken before the palette is added, so
    // it is that palette's own index. The colour count must be a multiple of kPaletteEntries,
    // since whole blocks are copied.
    for (std::size_t first = 0; first < stored.size(); first += tex1::kPaletteEntries) {
        palettes.push_back(source_.palettes.size());
        std::copy_n(&stored[first], tex1::kPaletteEntries,
                    source_.palettes.emplace_back().colors.begin());
    }
    return palettes;
}

Bytes TextureSet::write() const {
    return repaints_.empty() ? tex1::write_tex1(source_) : write_with_paints();
}

/// The writer places only the palettes that a texture uses, so each repaint rides in on a texture
/// of one texel. Those come last, and are left out of the count once they have told their places.
Bytes TextureSet::write_with_paints() const {
    tex1::Source source = source_;
    for (const Repaint& repaint : repaints_) {
        tex1::Texture& carrier = source.textures.emplace_back();
        carrier.psm = source_.textures[repaint.texture].psm;
        carrier.width = 1;
        carrier.height = 1;
        carrier.texels = {0};
        carrier.palettes = repaint.palettes;
    }
    Bytes set = tex1::write_tex1(source);
    const Tex1 written = Tex1::parse(set);
    std::vector<zvm1::PaintVariant> variants;
    for (std::size_t i = 0; i < repaints_.size(); ++i) {
        const Repaint& repaint = repaints_[i];
        // Carrier i follows the real textures in the order of repaints_, which ties each place to
        // its repaint.
        const Tex0& carrier = written.textures[source_.textures.size() + i].tex0;
        variants.resize(std::max(variants.size(), repaint.paint + 1));
        // Paint 0 stays an empty variant. Two textures with three paints each give two swaps under
        // paint 1 and two under paint 2.
        variants[repaint.paint].swaps.push_back({repaint.texture, carrier.cbp, carrier.csa});
    }
    // This must come after the parse, which finds the carriers only while they are counted.
    store_le<std::uint16_t>(set, tex1::kTextureCountField, source_.textures.size());
    return with_paint_table(set, variants);
}

Bytes texture_set_of(const std::vector<Picture>& pictures, const TextureStyle& style) {
    TextureSet set;
    for (const Picture& picture : pictures) {
        set.add(picture, style);
    }
    return set.write();
}

}  // namespace trov::sample
