/*
 * Decodes a Tex1 set into scene textures, in steps that each work on what the last one left. The
 * set is parsed and uploaded into emulated GS memory, where a paint is just another palette
 * address to read the same texels through. The decoded pixels may then give way to a frame of the
 * palette animation, to a picture of the texture pack and to a livery painted on top. The
 * templates, the decoded pixels before any of these, are kept so that a livery can be found by
 * their keys. Repeating the clamped edges comes last and passes over replaced textures. The
 * caller's list is touched only after all of this has succeeded.
 */
#include "model/texture/decode/texture_set.h"

#include <algorithm>
#include <array>

#include "core/bytes/budget.h"
#include "core/color/rgba.h"
#include "model/texture/clut_textures.h"
#include "model/texture/decode/livery.h"
#include "model/texture/decode/paint.h"
#include "model/texture/pack/pack_lookup.h"
#include "model/texture/tex1_layout.h"

namespace trov::zvm1 {
namespace {

using Pixels = std::vector<std::uint32_t>;

/// Palettes that can be animated are read on the alpha scale of their animations, so that a
/// texture does not change when its animation starts.
Pixels decode_pixels(const GsMemory& memory, const Tex0& tex0) {
    if (!indexed_ct32(tex0)) {
        return memory.decode_rgba(tex0, tex0.width(), tex0.height());
    }
    const std::uint32_t entries = palette_size(tex0.psm);
    // A 16-colour palette is one of several in the same block, chosen by csa: with csa 3 it starts
    // at entry 48. A 256-colour palette starts at 0 whatever csa says.
    const std::uint32_t first = entries == 16 ? tex0.csa * 16 : 0;
    std::array<std::uint32_t, 256> palette{};
    for (std::uint32_t e = 0; e < entries; ++e) {
        palette[e] = clut_rgba(memory.clut_entry(tex0.cbp, kPsmCt32, first + e), tex0.cpsm);
        // Without tcc the texture takes no alpha from its palette, so each colour is made opaque.
        palette[e] |= tex0.tcc ? 0 : kAlphaMask;
    }
    Pixels pixels = memory.texels_of(tex0, tex0.width(), tex0.height());
    for (std::uint32_t& pixel : pixels) {
        // The texels are palette indices until here, and the colours overwrite them in place.
        pixel = palette[pixel];
    }
    return pixels;
}

/// Repeats the edge of the clamp rectangle over the rest of the texture, as the GS samples it.
void apply_region_clamp(scene::Texture& texture, const Clamp& clamp) {
    const std::size_t width = texture.width;
    const std::size_t height = texture.height;
    // With width 8, minu 2 and maxu 5 the rectangle is 4 wide: columns 0 and 1 take the colour of
    // column 2, and columns 6 and 7 that of column 5. A rectangle as wide as the texture leaves
    // nothing to fill.
    if (clamp.limits_u(width) && clamp.maxu - clamp.minu + 1 < width) {
        Pixels& pixels = texture.texels.edit();
        for (auto row = pixels.begin(); row != pixels.end(); row += width) {
            std::fill(row, row + clamp.minu, row[clamp.minu]);
            std::fill(row + clamp.maxu + 1, row + width, row[clamp.maxu]);
        }
    }
    // Runs after the columns, so that the rows copied here are already filled out to both sides
    // and the corners come out right.
    if (clamp.limits_v(height) && clamp.maxv - clamp.minv + 1 < height) {
        Pixels& pixels = texture.texels.edit();
        for (std::size_t y = 0; y < height; ++y) {
            const std::size_t from = std::clamp<std::size_t>(y, clamp.minv, clamp.maxv);
            if (from != y) {
                std::copy_n(&pixels[from * width], width, &pixels[y * width]);
            }
        }
    }
}

/// One set on its way to scene textures; each public step works on the result of the last.
class SetDecoder {
public:
    // `replaced_` is sized from `set_`, so `set_` must stay declared before it. A computed paint
    // is used only if the set has as many variants as the paint has references. Otherwise its
    // `variant` is treated like a stock paint.
    SetDecoder(ByteSpan data, int paint, const ComputedPaint* computed)
        : data_(data), set_(Tex1::parse(data)), replaced_(set_.textures.size()) {
        set_.upload(data, memory_);
        if (paint >= 1 || computed) {
            variants_ = paint_variants(data);
        }
        if (computed && !variants_.empty() && variants_.size() == computed->references.size()) {
            computed_ = computed;
            return;
        }
        const int wanted = computed ? computed->variant : paint;
        // Leaves `paint_` at 0 for a number out of range, so it can index `variants_` unchecked
        // later. With 4 variants, paints 1 to 3 are accepted and 4 falls back to the stored
        // palettes.
        if (wanted >= 1 && static_cast<std::size_t>(wanted) < variants_.size()) {
            paint_ = wanted;
        }
    }

    // Fills in the description of every texture before any pixels, because both ways of decoding
    // below loop over `textures`. The number in a name is the index in this set, not in the
    // caller's list.
    void decode(const std::string& prefix, bool no_mips) {
        for (const Tex1::Texture& record : set_.textures) {
            scene::Texture texture;
            texture.name = prefix + std::to_string(textures.size());
            texture.width = record.tex0.width();
            texture.height = record.tex0.height();
            texture.clamp_u =
                record.clamp.wms == kWrapClamp || record.clamp.wms == kWrapRegionClamp;
            texture.clamp_v =
                record.clamp.wmt == kWrapClamp || record.clamp.wmt == kWrapRegionClamp;
            texture.no_mips = no_mips && highest_mip_level(record.tex1_reg) == 0;
            texture.nearest = (record.tex1_reg & kTex1Bilinear) == 0;
            textures.push_back(std::move(texture));
        }
        if (computed_) {
            decode_computed_paint();
            return;
        }
        for (std::size_t i = 0; i < textures.size(); ++i) {
            // The template stays behind in `templates_` at the same index as its texture;
            // `overlay` relies on that.
            textures[i].texels = templates_.emplace_back(pixels_of(i, paint_));
        }
    }

    // Puts a frame of the palette animation in place of the stored colours. Only the stored
    // palettes animate here: under a paint `clut` stays empty. It must run before `replace_from`
    // and `overlay`, which remove the animations of the textures they replace and would otherwise
    // have their pictures overwritten.
    void show_animation_frame() {
        if (computed_ || paint_ != 0 || set_.animations.empty()) {
            return;
        }
        clut = ClutTextures(data_, false);
        for (const ClutTextures::Record& record : clut.texture_records) {
            scene::Texture& texture = textures.at(record.index);
            const std::vector<std::uint32_t>* frame = clut.rgba(record.index);
            // A frame of another size than the texture is ignored, and the decoded pixels stay.
            if (frame && frame->size() == texture.texels.pixels().size()) {
                texture.texels = scene::Texels(*frame);
            }
        }
    }

    // Looks each texture up by the key of the pixels it shows now, which may be an animation
    // frame, and by the palette in force. A picture may have another size, so the texture takes
    // over its width and height.
    void replace_from(const texture_pack::Pack& pack) {
        for (std::size_t i = 0; i < textures.size(); ++i) {
            scene::Texture& texture = textures[i];
            const Tex0 tex0 = tex0_of(i, paint_);
            const std::uint32_t* pixels = texture.texels.pixels().data();
            const std::uint64_t key = texture_pack::key_of(texture.width, texture.height, pixels);
            // A computed paint is in no GS memory, so no PCSX2 name describes it.
            const auto picture = texture_pack::replacement_for_set(
                pack, set_, i, computed_ ? nullptr : &memory_, pixels, key, &tex0);
            if (picture) {
                texture.width = picture->width;
                texture.height = picture->height;
                texture.texels = scene::Texels(picture->pixels);
                texture.nearest = false;
                mark_replaced(i);
            }
        }
    }

    // The size comes from the record and not from the texture, because a pack picture may have
    // changed the latter while the template kept its own. The livery goes over whatever the
    // texture shows by now.
    void overlay(const texture_pack::Pack& livery) {
        for (std::size_t i = 0; i < textures.size(); ++i) {
            const Tex0& tex0 = set_.textures[i].tex0;
            const TemplateTexels tmpl{templates_[i].pixels().data(), tex0.width(), tex0.height()};
            const std::uint64_t key = texture_pack::key_of(tmpl.width, tmpl.height, tmpl.texels);
            if (const auto picture = livery.find(key)) {
                overlay_livery(textures[i], *picture, tmpl);
                mark_replaced(i);
            }
        }
    }

    // No livery can be applied after this, as the templates are dropped.
    void clamp_regions() {
        templates_.clear();
        for (std::size_t i = 0; i < textures.size(); ++i) {
            const scene::Texture& texture = textures[i];
            // The clamp walks the pixels row by row and needs all of them. The product is taken in
            // `size_t` so that it does not wrap at 32 bits.
            const bool whole =
                texture.texels.pixels().size() == std::size_t{texture.width} * texture.height;
            // The clamp rectangle counts texels of the game's own texture, so it does not apply to
            // a replacement.
            if (!replaced_[i] && whole) {
                apply_region_clamp(textures[i], set_.textures[i].clamp);
            }
        }
    }

    std::vector<scene::Texture> textures;
    ClutTextures clut;

private:
    /// The swap that a paint applies to a texture; the last one wins.
    const PaletteSwap* swap_of(std::size_t texture, std::size_t paint) {
        if (paint == 0) {
            return nullptr;
        }
        const std::vector<PaletteSwap>& swaps = variants_[paint].swaps;
        // Charged before the search: every texture may be looked up under every paint, and the
        // cost of a malformed set grows with the product of the two.
        budget_.spend(1 + swaps.size());
        const auto last =
            std::ranges::find(swaps.rbegin(), swaps.rend(), texture, &PaletteSwap::texture);
        return last == swaps.rend() ? nullptr : &*last;
    }

    // The record of a texture with the palette that the paint gives it. Size, format and texel
    // address stay those of the record.
    Tex0 tex0_of(std::size_t texture, std::size_t paint) {
        Tex0 tex0 = set_.textures[texture].tex0;
        if (const PaletteSwap* swap = swap_of(texture, paint)) {
            tex0.cbp = swap->cbp;
            tex0.csa = swap->csa;
            tex0.cpsm = swap->cpsm;
        }
        return tex0;
    }

    Pixels pixels_of(std::size_t texture, std::size_t paint) {
        Pixels pixels = decode_pixels(memory_, tex0_of(texture, paint));
        // The size of the vector itself is charged too, so that even textures without pixels use
        // up the budget.
        budget_.spend(sizeof pixels + pixels.size() * sizeof pixels[0]);
        return pixels;
    }

    /// Every paint of a texture that some paint changes, else only its stored colours.
    PaintDecodes decodes_of(std::size_t texture) {
        bool painted = false;
        for (std::size_t paint = 1; paint < variants_.size() && !painted; ++paint) {
            painted = swap_of(texture, paint) != nullptr;
        }
        PaintDecodes decodes;
        // The result is indexed by paint if it holds more than one. With 4 variants a painted
        // texture gives 4 decodes, and an unpainted one gives just number 0.
        for (std::size_t paint = 0; paint < (painted ? variants_.size() : 1); ++paint) {
            decodes.push_back(pixels_of(texture, paint));
        }
        return decodes;
    }

    // Takes two passes, because the body colours are worked out from the decodes of all textures
    // before any one of them can be recoloured.
    void decode_computed_paint() {
        std::vector<PaintDecodes> decodes;
        for (std::size_t i = 0; i < textures.size(); ++i) {
            decodes.push_back(decodes_of(i));
        }
        const std::vector<std::uint32_t> body = paint_body_colours(decodes);
        const std::uint32_t wanted = computed_body_colour(*computed_, body);
        for (std::size_t i = 0; i < textures.size(); ++i) {
            PaintDecodes& own = decodes[i];
            // A texture that no paint changes has one decode, so variant 3 becomes 0 for it. There
            // is always at least one, which keeps the upper bound from going below 0.
            const int base = std::clamp(computed_->variant, 0, static_cast<int>(own.size()) - 1);
            textures[i].texels = scene::Texels(computed_paint_texels(own, body, wanted, base));
            // The decode is moved away only after the recolouring has read it.
            templates_.emplace_back(std::move(own[base]));
        }
    }

    // To be called for each picture put over a texture. An animation left in `clut` would go on to
    // describe colours that are no longer shown.
    void mark_replaced(std::size_t texture) {
        textures[texture].no_mips = false;
        clut.erase(static_cast<std::uint32_t>(texture));
        replaced_[texture] = true;
    }

    ByteSpan data_;
    Tex1 set_;
    GsMemory memory_;
    // One budget for the whole set, drawn on by palette lookups and decoded pixels alike.
    Budget budget_{kParseLimit, tex1::kSetTooLarge};
    std::vector<PaintVariant> variants_;
    std::size_t paint_ = 0;                    ///< The variant in force; 0 for none.
    const ComputedPaint* computed_ = nullptr;  ///< Null unless it can be made from this set.
    std::vector<scene::Texels> templates_;     ///< What liveries were painted over.
    std::vector<bool> replaced_;
};

}  // namespace

std::size_t decode_texture_set(ByteSpan data, std::vector<scene::Texture>& out,
                               const std::string& prefix, int paint, ClutTextures* clut,
                               bool use_pack, const ComputedPaint* computed,
                               const texture_pack::Pack* livery, bool no_mips) {
    SetDecoder decoder(data, paint, computed);
    decoder.decode(prefix, no_mips);
    decoder.show_animation_frame();
    if (const auto pack = use_pack ? texture_pack::current_pack() : nullptr) {
        decoder.replace_from(*pack);
    }
    if (livery) {
        decoder.overlay(*livery);
    }
    decoder.clamp_regions();
    // Without animations the caller's `clut` is left as it was, not emptied.
    if (clut && !decoder.clut.texture_records.empty()) {
        *clut = std::move(decoder.clut);
    }
    const std::size_t first = out.size();
    std::ranges::move(decoder.textures, std::back_inserter(out));
    return first;
}

}  // namespace trov::zvm1
