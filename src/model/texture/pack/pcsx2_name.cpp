/*
 * A PCSX2 name is assembled from hashes of a texture's stored data, and the same data is read back
 * as colours to check a picture's alpha. name_of settles the rectangle, hashes its blocks or its
 * texels, then appends the palette's hash, the size of a partial rectangle and the packed format
 * bits. pcsx2_pixels reads that rectangle with console alpha, and alpha_mode_of finds which
 * widening gives the decoder's result. Any change to hashed bytes or their order changes the name,
 * and existing files no longer match.
 */
#include "model/texture/pack/pcsx2_name.h"

#include <algorithm>

#define XXH_STATIC_LINKING_ONLY
#include <xxhash.h>

#include "core/text/strings.h"
#include "model/texture/console_colour.h"

namespace trov::texture_pack {
namespace {

bool has_name(const Tex0& tex0) {
    // Palette formats need csm 0; direct-colour ones qualify by their numeric order, up to
    // kPsmCt16.
    const bool known = palette_size(tex0.psm) != 0 ? tex0.csm == 0 : tex0.psm <= kPsmCt16;
    return known && !tex0.oversized();
}

/// Hashes the low `size` bytes of each value.
std::uint64_t hash_values(const std::vector<std::uint32_t>& values, std::size_t size) {
    // Values are packed without gaps. Copying from the start of each value takes its low bytes on
    // a little-endian host, and `size` may be at most 4.
    Bytes bytes(values.size() * size);
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::memcpy(&bytes[i * size], &values[i], size);
    }
    return XXH3_64bits(bytes.data(), bytes.size());
}

std::uint64_t hash_texels(const Tex0& tex0, const GsMemory& memory, const Tex1::Region& area) {
    // A palette index takes a whole byte even in a 4-bit texture, so 16 x 16 such texels hash as
    // 256 bytes.
    const std::size_t size = palette_size(tex0.psm) != 0 ? 1 : tex0.psm == kPsmCt16 ? 2 : 4;
    return hash_values(memory.texels_of(tex0, area.width, area.height, area.x, area.y), size);
}

std::uint64_t hash_blocks(const Tex0& tex0, const GsMemory& memory, const Tex1::Region& area) {
    const GsMemory::BlockSize step = GsMemory::block_size(tex0.psm);
    XXH3_state_t state{};
    XXH3_64bits_reset(&state);
    // Rounded down to a block boundary: with blocks 8 high, y 12 starts at 8. Whole blocks are
    // hashed, so rows just outside the area count too. Columns start at 0 because this path
    // requires the texture's full width.
    const std::uint32_t top = area.y - area.y % step.height;
    for (std::uint32_t y = top; y < area.y + area.height; y += step.height) {
        for (std::uint32_t x = 0; x < area.width; x += step.width) {
            const std::uint32_t block = GsMemory::block_of(tex0.tbp0, tex0.tbw, tex0.psm, x, y);
            XXH3_64bits_update(&state, memory.block(block), GsMemory::kBlockBytes);
        }
    }
    return XXH3_64bits_digest(&state);
}

/// Whether the texture fills whole blocks from side to side, and has them to itself.
bool hashed_by_blocks(const Tex0& tex0, const Tex1::Region& area) {
    const GsMemory::BlockSize block = GsMemory::block_size(tex0.psm);
    return tex0.width() >= block.width && tex0.height() >= block.height &&
           area.width == tex0.width() && psm_bits(tex0.psm) != 0;
}

Tex1::Region named_region(const Tex0& tex0, const Clamp& clamp) {
    Tex1::Region area{0, 0, tex0.width(), tex0.height()};
    if (clamp.limits_u(tex0.width())) {
        // Both limits are inclusive: 16 to 47 gives a width of 32. An axis without limits keeps
        // the full side.
        area.x = clamp.minu;
        area.width = clamp.maxu - clamp.minu + 1;
    }
    if (clamp.limits_v(tex0.height())) {
        area.y = clamp.minv;
        area.height = clamp.maxv - clamp.minv + 1;
    }
    return area;
}

std::string hex64(std::uint64_t value) {
    // No zero padding, so 0xab is written as "ab".
    return strprintf("%llx", static_cast<unsigned long long>(value));
}

std::uint32_t console_colour(std::uint32_t value, std::uint32_t psm) {
    if (is_16_bit(psm)) {
        return expand_ct16(value, kConsoleFull);
    }
    // 24-bit texels store no alpha of their own and get the console's full value; 32-bit ones keep
    // what is stored.
    return psm == kPsmCt24 ? with_alpha(value, kConsoleFull) : value;
}

}  // namespace

Pcsx2Name name_of(const Tex0& tex0, const Clamp& clamp, const GsMemory& memory) {
    if (!has_name(tex0)) {
        return {};
    }
    const Tex1::Region area = named_region(tex0, clamp);
    std::string name = hex64(hashed_by_blocks(tex0, area) ? hash_blocks(tex0, memory, area)
                                                          : hash_texels(tex0, memory, area));
    if (palette_size(tex0.psm) != 0) {
        name += "-" + hex64(hash_values(raw_palette(tex0, memory), is_16_bit(tex0.cpsm) ? 2 : 4));
    }
    // A full side is written as 0: a region 64 wide and of full height in a 128 x 128 texture adds
    // "-r64x0".
    const std::uint32_t part_width = area.width < tex0.width() ? area.width : 0;
    const std::uint32_t part_height = area.height < tex0.height() ? area.height : 0;
    if (part_width != 0 || part_height != 0) {
        name += strprintf("-r%ux%u", part_width, part_height);
    }
    // With psm 19, tw 7 and th 7 the fields combine to 19 + 448 + 7168 = 7635, written
    // "-00001dd3".
    return {name + strprintf("-%08x", tex0.psm | tex0.tw << 6 | tex0.th << 10), area};
}

Pcsx2Name pcsx2_name(const Tex1& set, const GsMemory& memory, std::size_t index) {
    if (index >= set.textures.size()) {
        return {};
    }
    return name_of(set.textures[index].tex0, set.textures[index].clamp, memory);
}

std::vector<std::uint32_t> raw_palette(const Tex0& tex0, const GsMemory& memory) {
    std::vector<std::uint32_t> entries(palette_size(tex0.psm));
    // A 16-colour palette is one of 16 slots, so csa 3 starts at entry 48; the mask keeps the last
    // slot within 256 entries. Larger palettes start at 0 whatever csa says.
    const std::uint32_t first = entries.size() == 16 ? (tex0.csa & 15) * 16 : 0;
    const std::uint32_t psm = is_16_bit(tex0.cpsm) ? kPsmCt16 : kPsmCt32;
    for (std::uint32_t k = 0; k < entries.size(); ++k) {
        entries[k] = memory.clut_entry(tex0.cbp, psm, first + k);
    }
    return entries;
}

std::vector<std::uint32_t> pcsx2_pixels(const Tex0& tex0, const GsMemory& memory,
                                        const Tex1::Region& region) {
    auto pixels = memory.texels_of(tex0, region.width, region.height, region.x, region.y);
    const std::vector<std::uint32_t> palette = raw_palette(tex0, memory);
    for (std::uint32_t& pixel : pixels) {
        // An empty palette marks a direct-colour format, whose texel is the colour itself;
        // otherwise the texel is an index.
        pixel = palette.empty() ? console_colour(pixel, tex0.psm)
                                : console_colour(palette[pixel], tex0.cpsm);
    }
    return pixels;
}

std::uint32_t widen_pcsx2_alpha(std::uint32_t colour, int mode) {
    switch (mode) {
    case 1:
        return with_alpha(colour, widen_rounded(rgba_alpha(colour)));
    case 2:
        return colour | kAlphaMask;
    default:
        return with_alpha(colour, widen_doubled(rgba_alpha(colour)));
    }
}

std::vector<std::uint32_t> widened_pcsx2_pixels(std::vector<std::uint32_t> colours, int mode) {
    for (std::uint32_t& colour : colours) {
        colour = widen_pcsx2_alpha(colour, mode);
    }
    return colours;
}

std::optional<int> alpha_mode_of(std::span<const std::uint32_t> raw,
                                 std::span<const std::uint32_t> decoded) {
    // Every pixel must match. When several modes fit, the lowest wins, and empty input gives 0.
    // Spans of different lengths never match.
    for (int mode = 0; mode < kAlphaModes; ++mode) {
        const auto widen = [mode](std::uint32_t colour) { return widen_pcsx2_alpha(colour, mode); };
        if (std::ranges::equal(raw, decoded, {}, widen)) {
            return mode;
        }
    }
    return std::nullopt;
}

}  // namespace trov::texture_pack
