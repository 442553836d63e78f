/*
 * Writes an editable Source out as the bytes of a Tex1 set. write_tex1 checks the textures, picks
 * a layout, and draws every texel and palette into a simulated GS memory. It then cuts that memory
 * into 32-bit transfers, whose contents become the upload data. Offsets not known when a record is
 * written are left zero and patched later. The animation records come last of all: they point into
 * the upload data, so they can be completed only after write_transfers has set each transfer's
 * offset.
 */
#include "model/texture/tex1_writer.h"

#include <algorithm>
#include <bit>
#include <set>

#include "core/bytes/byte_writer.h"
#include "core/bytes/format_error.h"
#include "model/texture/tex1.h"
#include "model/texture/tex1_layout.h"
#include "model/texture/tex1_placement.h"

namespace trov::tex1 {
namespace {

constexpr std::uint32_t kPageBlocks = 32;
constexpr const char* kTooMany = "Tex1: a count does not fit 16 bits";

// Zero has no bit set, so it is refused along with the sides that are not powers of two.
bool valid_side(std::uint32_t side) {
    return std::has_single_bit(side) && side <= 1u << kMaxTextureLog2;
}

// Must run before choose_layout, which indexes the palettes without checking. The sides are tested
// first, so width times height cannot overflow.
void check_texture(const Texture& texture, const std::vector<Palette>& palettes) {
    if (!valid_side(texture.width) || !valid_side(texture.height)) {
        throw FormatError("Tex1 texture: power-of-two sizes up to 1024");
    }
    if (texture.texels.size() != texture.width * texture.height) {
        throw FormatError("Tex1 texture: one value per texel");
    }
    if (texture.palettes.size() != palette_size(texture.psm) / kPaletteEntries) {
        throw FormatError(
            "Tex1 texture: a 4-bit format takes 1 palette, an 8-bit one 16, the others none");
    }
    for (const std::uint32_t palette : texture.palettes) {
        // Asked inside the loop, so the CLUT format of a texture without palettes is not judged;
        // write_texture_record stores 0 for it. A 24-bit format calls for a palette stored as
        // 32-bit.
        const std::uint32_t psm = palette_psm(texture.cpsm);
        if (palette >= palettes.size() || palettes[palette].psm != psm) {
            throw FormatError("Tex1 texture: its palettes stored as its CLUT format reads them");
        }
    }
}

// Needs the layout, because an animation can only recolour a palette that has a place in memory.
// write_tex1 relies on this when it dereferences that place. Testing for empty entries first also
// keeps the call to max valid.
void check_animation(const Animation& animation, const Layout& layout) {
    if (animation.palette >= layout.palettes.size() || animation.entries.empty() ||
        animation.colors.empty() || animation.durations.size() != animation.colors.size()) {
        throw FormatError("Tex1 CLUT animation: a palette, entries and frames");
    }
    for (const auto& frame : animation.colors) {
        if (frame.size() != animation.entries.size()) {
            throw FormatError("Tex1 CLUT animation: a colour per entry per frame");
        }
    }
    if (!layout.palettes[animation.palette]) {
        throw FormatError("Tex1 CLUT animation: a palette no texture uses");
    }
    if (std::ranges::max(animation.entries) >= kPaletteEntries) {
        throw FormatError("Tex1 CLUT animation: an entry past the palette");
    }
}

/// GS memory with a source's textures and palettes in their places.
class FilledMemory {
public:
    FilledMemory(const Source& source, const Layout& layout) {
        for (std::size_t i = 0; i < source.textures.size(); ++i) {
            store_texture(source.textures[i], layout.textures[i]);
        }
        // Palettes are written after all texels, so where a kept layout makes them overlap, the
        // palette's colours stand.
        for (std::size_t i = 0; i < source.palettes.size(); ++i) {
            const bool animated = std::ranges::count(source.animations, i, &Animation::palette) > 0;
            if (layout.palettes[i]) {
                store_palette(source.palettes[i], *layout.palettes[i], animated);
            }
        }
    }

    /// Cuts the used blocks into rectangles, each animated block into one of its own.
    std::vector<Tex1::Buffer> transfers() const {
        std::vector<Tex1::Buffer> result;
        for (std::uint32_t block = 0; block < block_count;) {
            const Tex1::Buffer& transfer = result.emplace_back(transfer_at(block));
            block += static_cast<std::uint32_t>(transfer.size() / GsMemory::kBlockBytes);
        }
        return result;
    }

    GsMemory memory;
    std::uint32_t block_count = 0;

private:
    void store_texture(const Texture& texture, const Placement& place) {
        store_level(texture, 0, texture.texels, place.tbp0, place.tbw);
        for (std::size_t k = 0; k < std::min(texture.mips.size(), kMaxMips); ++k) {
            store_level(texture, k + 1, texture.mips[k], place.mip_tbp[k], place.mip_tbw[k]);
        }
    }

    void store_level(const Texture& texture, std::size_t level,
                     const std::vector<std::uint32_t>& texels, std::uint32_t bp, std::uint32_t bw) {
        const std::uint32_t width = mip_side(texture.width, level);
        const std::uint32_t height = mip_side(texture.height, level);
        // The base level has passed check_texture already, but this is the first test of a mip
        // level's size.
        if (texels.size() != width * height) {
            throw FormatError("Tex1 texture: a mip level of the wrong size");
        }
        // The footprint is ascending and never empty, as a mip side is at least 1, so its last
        // block is the highest. The call also throws if the level runs past the end of memory.
        use_block(footprint(bp, bw, texture.psm, width, height).back());
        for (std::uint32_t y = 0; y < height; ++y) {
            for (std::uint32_t x = 0; x < width; ++x) {
                memory.write_texel(bp, bw, texture.psm, x, y, texels[y * width + x]);
            }
        }
    }

    void store_palette(const Palette& palette, PalettePlace place, bool animated) {
        if (animated && palette.psm != kPsmCt32) {
            throw FormatError("Tex1 CLUT animation: a 32-bit palette");
        }
        for (std::uint32_t entry = 0; entry < kPaletteEntries; ++entry) {
            std::uint32_t x = 0;
            std::uint32_t y = 0;
            // A table is not stored in plain entry order, so the position comes from the CSM1
            // arrangement, and the block is looked up afresh for each entry.
            csm1_position(place.first + entry, x, y);
            memory.write_texel(place.cbp, 1, palette.psm, x, y, palette.colors[entry]);
            const std::uint32_t block = GsMemory::block_of(place.cbp, 1, palette.psm, x, y);
            use_block(block);
            if (animated) {
                animated_.insert(block);
            }
        }
    }

    // block_count is one past the highest block, which makes it both the loop limit in transfers
    // and the count in the header.
    void use_block(std::uint32_t block) { block_count = std::max(block_count, block + 1); }

    Tex1::Buffer transfer_at(std::uint32_t block) const {
        const auto animated = animated_.lower_bound(block);
        // Room ends at the next animated block. If this block is itself animated, room is 0, so
        // neither widening step below applies and it leaves as a single 8 by 8 piece.
        const std::uint32_t room = (animated == animated_.end() ? block_count : *animated) - block;
        Tex1::Buffer transfer{.bp = block, .bw = 1, .psm = kPsmCt32, .width = 8, .height = 8};
        // Whole pages go out as one column 64 wide. At block 64 with room for 70 blocks, two pages
        // fit, giving 64 by 64 texels.
        if (block % kPageBlocks == 0 && room >= kPageBlocks) {
            transfer.width = 64;
            transfer.height = 32 * (room / kPageBlocks);
            return transfer;
        }
        // Each doubling of a run of blocks doubles the width and the height in turn.
        for (std::uint32_t run = 2; run < kPageBlocks && block % run == 0 && run <= room;
             run *= 2) {
            (transfer.width == transfer.height ? transfer.width : transfer.height) *= 2;
        }
        return transfer;
    }

    std::set<std::uint32_t> animated_;
};

// The five 64-bit registers make up one 40-byte record, in the order the reader expects. The sides
// are stored as powers, so a width of 256 becomes 8.
void write_texture_record(ByteWriter& out, const Texture& texture, const Placement& place) {
    const Tex0 tex0{.tbp0 = place.tbp0,
                    .tbw = place.tbw,
                    .psm = texture.psm,
                    .tw = static_cast<std::uint32_t>(std::countr_zero(texture.width)),
                    .th = static_cast<std::uint32_t>(std::countr_zero(texture.height)),
                    .cbp = place.cbp,
                    .cpsm = texture.palettes.empty() ? 0 : texture.cpsm,
                    .csa = place.csa};
    std::uint64_t miptbp1 = 0;
    for (std::size_t k = 0; k < std::min(texture.mips.size(), kMaxMips); ++k) {
        // The reverse of read_mips. The value is widened before the shift, because the third level
        // moves up by 40 bits.
        miptbp1 |= std::uint64_t{place.mip_tbp[k] | place.mip_tbw[k] << 14} << (20 * k);
    }
    // tex0_bits must hold nothing but the flags it is meant for: any address or size bit in it
    // would be mixed into the fields set above.
    out.u64(tex0.encode() | texture.tex0_bits);
    out.u64(texture.tex1_reg);
    out.u64(miptbp1);
    out.u64(texture.miptbp2);
    out.u64(texture.clamp_reg);
}

/// Writes the colours, then the frame table, and returns the table's offset.
std::size_t write_frames(ByteWriter& out, const Animation& animation) {
    const std::size_t colours = out.size();
    for (const auto& frame : animation.colors) {
        for (const std::uint32_t colour : frame) {
            out.u32(colour);
        }
    }
    const std::size_t table = out.size();
    for (std::size_t frame = 0; frame < animation.durations.size(); ++frame) {
        out.u32(animation.durations[frame]);
        // Depends on every frame having one colour per entry, as check_animation ensures. With 4
        // entries, frame 2 starts 32 bytes after the first colour.
        out.u32(colours + frame * animation.entries.size() * 4);
    }
    return table;
}

/// Returns the offset of the animation table, whose entry offsets are still zero.
std::size_t write_animations(ByteWriter& out, const std::vector<Animation>& animations) {
    std::vector<std::size_t> frame_tables;
    for (const Animation& animation : animations) {
        frame_tables.push_back(write_frames(out, animation));
    }
    const std::size_t table = out.size();
    for (std::size_t i = 0; i < animations.size(); ++i) {
        out.u16(animations[i].signal);
        out.u16(animations[i].mode);
        out.u16(narrow<std::uint16_t>(animations[i].entries.size(), kTooMany));
        out.u16(narrow<std::uint16_t>(animations[i].durations.size(), kTooMany));
        out.u32(0);
        out.u32(frame_tables[i]);
        out.zeros(16);
    }
    // Without animations the header field is not patched, and the returned offset goes unused.
    if (!animations.empty()) {
        out.patch_u32(kAnimationsField, out.size());
        out.u32(narrow<std::uint16_t>(animations.size(), kTooMany));
        out.u32(table);
        out.zeros(8);
    }
    return table;
}

/// Writes the buffer records and the data, and sets each transfer's offset.
void write_transfers(ByteWriter& out, std::vector<Tex1::Buffer>& transfers,
                     const GsMemory& memory) {
    const std::size_t records = out.size();
    out.patch_u16(kBufferCountField, transfers.size());
    out.patch_u32(kBuffersField, records);
    for (const Tex1::Buffer& transfer : transfers) {
        out.u32(0);
        out.u16(transfer.bp);
        out.u8(transfer.bw);
        out.u8(transfer.psm);
        out.u16(transfer.width);
        out.u16(transfer.height);
    }
    out.align(16);
    for (std::size_t i = 0; i < transfers.size(); ++i) {
        Tex1::Buffer& transfer = transfers[i];
        transfer.offset = out.size();
        out.patch_u32(records + i * kBufferRecordSize, transfer.offset);
        std::vector<std::uint32_t> words(transfer.width * transfer.height);
        memory.read_texels(transfer.bp, 1, kPsmCt32, 0, 0, transfer.width, transfer.height,
                           words.data());
        for (const std::uint32_t word : words) {
            out.u32(word);
        }
    }
}

/// Where in the file the small transfers hold a word of GS memory.
std::uint32_t file_offset_of(std::uint32_t word, const std::vector<Tex1::Buffer>& transfers) {
    for (const Tex1::Buffer& transfer : transfers) {
        const std::uint32_t width = transfer.width;
        for (std::uint32_t texel = 0; width <= 16 && texel < width * transfer.height; ++texel) {
            if (GsMemory::word_of(transfer.bp, 1, texel % width, texel / width) == word) {
                return transfer.offset + 4 * texel;
            }
        }
    }
    throw FormatError("Tex1 CLUT animation: its palette is not in a piece of its own");
}

// An animation record has room for one offset, so its entries must be consecutive words in the
// upload, in the order listed: if the first is at 1000, the third must be at 1008.
std::uint32_t first_entry_offset(const Animation& animation, PalettePlace place,
                                 const std::vector<Tex1::Buffer>& transfers) {
    const auto offset_of = [&](std::uint32_t entry) {
        return file_offset_of(GsMemory::clut_word_of(place.cbp, place.first + entry), transfers);
    };
    const std::uint32_t first = offset_of(animation.entries[0]);
    for (std::size_t i = 1; i < animation.entries.size(); ++i) {
        if (offset_of(animation.entries[i]) != first + 4 * i) {
            throw FormatError("Tex1 CLUT animation: entries not consecutive in the upload");
        }
    }
    return first;
}

}  // namespace

Bytes write_tex1(const Source& source) {
    for (const Texture& texture : source.textures) {
        check_texture(texture, source.palettes);
    }
    const Layout layout = choose_layout(source);
    const FilledMemory filled(source, layout);
    for (const Animation& animation : source.animations) {
        check_animation(animation, layout);
    }

    ByteWriter out;
    out.text("Tex1");
    out.pad_to(kHeaderSize);
    out.patch_u16(kBlockCountField, filled.block_count);
    out.patch_u16(kTextureCountField, narrow<std::uint16_t>(source.textures.size(), kTooMany));
    out.patch_u32(kTexturesField, out.size());
    for (std::size_t i = 0; i < source.textures.size(); ++i) {
        write_texture_record(out, source.textures[i], layout.textures[i]);
    }
    const std::size_t animation_table = write_animations(out, source.animations);
    std::vector<Tex1::Buffer> transfers = filled.transfers();
    write_transfers(out, transfers, filled.memory);
    for (std::size_t i = 0; i < source.animations.size(); ++i) {
        const Animation& animation = source.animations[i];
        // Fills the field at byte 8 of each record, which write_animations left at zero.
        out.patch_u32(
            animation_table + i * kAnimationRecordSize + 8,
            first_entry_offset(animation, *layout.palettes[animation.palette], transfers));
    }
    // The size is patched last, when nothing more will be appended.
    out.patch_u32(kSizeField, out.size());
    return out.take();
}

}  // namespace trov::tex1
