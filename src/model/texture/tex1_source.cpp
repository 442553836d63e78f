/*
 * Turns the bytes of a Tex1 set into the editable Source. The reader parses the set, uploads its
 * buffers into a simulated GS memory, and then reads texels and palettes back from there, just as
 * the texture registers address them. Palettes are shared between textures through a map keyed by
 * where they start. Textures must be read before animations, because reading a palette records
 * which GS words it occupies, and animations find the palettes they recolour through those words.
 */
#include "model/texture/tex1_source.h"

#include <map>
#include <tuple>

#include "core/bytes/budget.h"
#include "core/bytes/format_error.h"
#include "core/color/rgba.h"
#include "model/texture/tex1.h"
#include "model/texture/tex1_layout.h"

namespace trov::tex1 {
namespace {

class SourceReader {
public:
    explicit SourceReader(ByteSpan bytes) : bytes_(bytes), set_(Tex1::parse(bytes)) {
        set_.upload(bytes, memory_);
    }

    Source read() {
        const std::size_t records = read_u32(bytes_, kTexturesField);
        for (std::size_t i = 0; i < set_.textures.size(); ++i) {
            source_.textures.push_back(
                read_texture(set_.textures[i].tex0, records + i * kTextureRecordSize));
        }
        for (const Tex1::ClutAnimation& animation : set_.animations) {
            read_animation(animation);
        }
        return std::move(source_);
    }

private:
    struct PaletteEntry {
        std::uint32_t palette;
        std::uint32_t entry;
    };

    Texture read_texture(const Tex0& tex0, std::size_t record) {
        Texture texture;
        texture.psm = tex0.psm;
        texture.width = tex0.width();
        texture.height = tex0.height();
        texture.texels = read_level(tex0, tex0.tbp0, tex0.tbw, 0);
        texture.tex0_bits =
            Tex0{.tcc = tex0.tcc, .tfx = tex0.tfx, .csm = tex0.csm, .cld = tex0.cld}.encode();
        texture.tex1_reg = read_u64(bytes_, record + 8);
        texture.miptbp2 = read_u64(bytes_, record + 24);
        texture.clamp_reg = read_u64(bytes_, record + 32);
        texture.placement = Placement{tex0.tbp0, tex0.tbw, tex0.cbp, tex0.csa};
        // Needs tex1_reg and placement to be set already: the first gives the number of levels,
        // and the second receives their addresses.
        read_mips(tex0, read_u64(bytes_, record + 16), texture);
        read_palettes(tex0, texture);
        return texture;
    }

    // Takes tex0 by value, so the base and width put in for one level do not reach the caller's
    // copy.
    std::vector<std::uint32_t> read_level(Tex0 tex0, std::uint32_t bp, std::uint32_t bw,
                                          std::size_t level) {
        tex0.tbp0 = bp;
        tex0.tbw = bw;
        auto texels =
            memory_.texels_of(tex0, mip_side(tex0.width(), level), mip_side(tex0.height(), level));
        budget_.spend(texels.size() * sizeof texels[0]);
        if (tex0.psm == kPsmCt24) {
            for (std::uint32_t& texel : texels) {
                texel &= kRgbMask;
            }
        }
        return texels;
    }

    void read_mips(const Tex0& tex0, std::uint64_t miptbp1, Texture& texture) {
        const auto levels = std::min<std::size_t>(highest_mip_level(texture.tex1_reg), kMaxMips);
        for (std::size_t k = 0; k < levels; ++k) {
            // Each level takes 20 bits, a 14-bit base and then a 6-bit width. For k = 1 the base
            // is in bits 20 to 33 and the width in bits 34 to 39.
            const std::uint32_t bp = (miptbp1 >> (20 * k)) & 0x3FFF;
            const std::uint32_t bw = (miptbp1 >> (20 * k + 14)) & 63;
            texture.placement->mip_tbp[k] = bp;
            texture.placement->mip_tbw[k] = bw;
            texture.mips.push_back(read_level(tex0, bp, bw, k + 1));
        }
    }

    void read_palettes(const Tex0& tex0, Texture& texture) {
        const std::uint32_t entries = palette_size(tex0.psm);
        if (entries == 0) {
            return;
        }
        texture.cpsm = tex0.cpsm;
        // CSA counts only for a 4-bit texture, where 3 means entry 48. An 8-bit one reads all 256
        // entries from 0, as sixteen palettes.
        const std::uint32_t first = entries == kPaletteEntries ? tex0.csa * kPaletteEntries : 0;
        for (std::uint32_t entry = 0; entry < entries; entry += kPaletteEntries) {
            texture.palettes.push_back(palette_at(tex0.cbp, palette_psm(tex0.cpsm), first + entry));
        }
    }

    /// The index of the palette that starts at that entry, read when it is first met.
    std::uint32_t palette_at(std::uint32_t cbp, std::uint32_t psm, std::uint32_t first) {
        // A 32-bit palette is known by the GS word of its first entry, so two textures that reach
        // it through different CBP and CSA pairs still share it. Other modes are told apart by
        // table and first entry.
        const auto key = psm == kPsmCt32 ? std::tuple(psm, GsMemory::clut_word_of(cbp, first), 0u)
                                         : std::tuple(psm, cbp, first);
        const auto index = static_cast<std::uint32_t>(source_.palettes.size());
        const auto [known, added] = palettes_.try_emplace(key, index);
        if (!added) {
            return known->second;
        }
        Palette& palette = source_.palettes.emplace_back();
        palette.psm = psm;
        for (std::uint32_t entry = 0; entry < kPaletteEntries; ++entry) {
            palette.colors[entry] = memory_.clut_entry(cbp, psm, first + entry);
            if (psm == kPsmCt32) {
                // If two palettes overlap in memory, the word stays with the one read first.
                words_.try_emplace(GsMemory::clut_word_of(cbp, first + entry),
                                   PaletteEntry{index, entry});
            }
        }
        return index;
    }

    /// The palette entry that the word at an offset of the file is uploaded to.
    PaletteEntry entry_uploaded_from(std::uint64_t offset) const {
        // Goes from the last upload to the first, so the latest 32-bit buffer containing the
        // offset decides. The offset becomes a texel and then a GS word: 40 bytes into an 8-wide
        // buffer is texel 10, at x 2, y 1.
        for (auto buffer = set_.buffers.rbegin(); buffer != set_.buffers.rend(); ++buffer) {
            if (buffer->psm != kPsmCt32 || offset < buffer->offset ||
                offset >= buffer->offset + buffer->size()) {
                continue;
            }
            const auto texel = static_cast<std::uint32_t>((offset - buffer->offset) / 4);
            const auto found = words_.find(GsMemory::word_of(
                buffer->bp, buffer->bw, texel % buffer->width, texel / buffer->width));
            if (found == words_.end()) {
                throw FormatError("Tex1 CLUT animation recolours no palette");
            }
            return found->second;
        }
        throw FormatError("Tex1 CLUT animation outside the 32-bit uploads");
    }

    /// Splits an animation into one for each palette that it recolours.
    void read_animation(const Tex1::ClutAnimation& stored) {
        // Maps a palette to the index of its new animation. The map is local, so two stored
        // animations never merge, even when they recolour the same palette.
        std::map<std::uint32_t, std::size_t> by_palette;
        for (std::size_t word = 0; word < stored.entries; ++word) {
            const PaletteEntry target = entry_uploaded_from(stored.entry_offset + 4 * word);
            const auto [slot, added] =
                by_palette.try_emplace(target.palette, source_.animations.size());
            if (added) {
                source_.animations.push_back(without_entries(stored, target.palette));
            }
            Animation& animation = source_.animations[slot->second];
            animation.entries.push_back(target.entry);
            for (std::size_t frame = 0; frame < stored.frames.size(); ++frame) {
                // Stored colours run frame by frame: with 32 entries, word 5 of frame 2 is at
                // index 69.
                animation.colors[frame].push_back(stored.colors[frame * stored.entries + word]);
            }
        }
    }

    Animation without_entries(const Tex1::ClutAnimation& stored, std::uint32_t palette) {
        Animation animation;
        // The frame list is repeated for every palette an animation splits into, so each copy is
        // charged to the budget before its colour lists are made.
        budget_.spend(stored.frames.size() * sizeof animation.colors[0]);
        animation.signal = stored.signal;
        animation.mode = stored.mode;
        animation.palette = palette;
        for (const auto& frame : stored.frames) {
            animation.durations.push_back(frame.duration);
        }
        // One empty list per frame must exist before read_animation appends colours by frame
        // index.
        animation.colors.resize(stored.frames.size());
        return animation;
    }

    ByteSpan bytes_;
    Tex1 set_;
    GsMemory memory_;
    Budget budget_{kParseLimit, kSetTooLarge};
    Source source_;
    std::map<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>, std::uint32_t> palettes_;
    std::map<std::uint32_t, PaletteEntry> words_;  ///< By GS word address.
};

}  // namespace

std::uint32_t palette_psm(std::uint32_t cpsm) {
    if (cpsm > kPsmCt24 && !is_16_bit(cpsm)) {
        throw FormatError("Tex1 texture: an unknown CLUT format");
    }
    // A 24-bit CLUT format reads its palette as 32-bit words, so textures using either format can
    // share one palette.
    return cpsm == kPsmCt24 ? kPsmCt32 : cpsm;
}

Source source_of(ByteSpan set) {
    return SourceReader(set).read();
}

}  // namespace trov::tex1
