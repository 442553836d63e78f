/*
 * Works out which GS memory blocks hold a set's texels, mip levels and palettes. choose_layout
 * either copies the places the textures already carry or runs Packer, which starts from empty
 * memory and flags blocks as it claims them. Packer places texels first, then whole 256-entry
 * tables, then single palettes, all through one shared layout and one array of block flags.
 * footprint turns a rectangle into block numbers, and the packer's search rests on it.
 */
#include "model/texture/tex1_placement.h"

#include <algorithm>
#include <numeric>

#include "core/bytes/format_error.h"
#include "model/texture/gs_memory.h"

namespace trov::tex1 {
namespace {

constexpr const char* kNoRoom = "Tex1: the textures do not fit GS memory";
constexpr std::uint32_t kPalettesPerClut = 16;
constexpr std::uint32_t kClutSide = 16;
constexpr std::uint32_t kClutAlignment = 4;

// Needs a placement on every texture, which choose_layout has checked. If several textures list
// one palette, the first of them decides its place.
Layout stored_layout(const Source& source) {
    Layout layout;
    layout.palettes.resize(source.palettes.size());
    for (const Texture& texture : source.textures) {
        const Placement& placement = layout.textures.emplace_back(*texture.placement);
        // A lone palette starts at CSA times 16, so CSA 3 gives entry 48; sixteen palettes fill
        // the table from entry 0.
        std::uint32_t first = texture.palettes.size() == 1 ? placement.csa * kPaletteEntries : 0;
        for (const std::uint32_t palette : texture.palettes) {
            if (!layout.palettes[palette]) {
                layout.palettes[palette] = PalettePlace{placement.cbp, first};
            }
            first += kPaletteEntries;
        }
    }
    return layout;
}

// Palettes play no part, so textures that differ only in colours share one copy of their texels.
bool same_texels(const Texture& a, const Texture& b) {
    return a.psm == b.psm && a.width == b.width && a.height == b.height && a.texels == b.texels &&
           a.mips == b.mips;
}

/// Packs a source into empty memory, first fit.
class Packer {
public:
    explicit Packer(const Source& source) : source_(source), used_(GsMemory::kBlockCount) {
        layout_.textures.resize(source.textures.size());
        layout_.palettes.resize(source.palettes.size());
    }

    // Whole tables go before single palettes, because a palette already sitting in a shared table
    // would make place_whole_clut throw. In this order a 4-bit texture can point into an 8-bit
    // texture's table instead. Call it once: it moves the layout out.
    Layout pack() {
        place_textures();
        for (std::size_t i = 0; i < source_.textures.size(); ++i) {
            if (source_.textures[i].palettes.size() == kPalettesPerClut) {
                layout_.textures[i].cbp = place_whole_clut(source_.textures[i].palettes);
            }
        }
        for (std::size_t i = 0; i < source_.textures.size(); ++i) {
            if (source_.textures[i].palettes.size() == 1) {
                const PalettePlace place = place_palette(source_.textures[i].palettes[0]);
                layout_.textures[i].cbp = place.cbp;
                layout_.textures[i].csa = place.first / kPaletteEntries;
            }
        }
        return std::move(layout_);
    }

private:
    // Returns the first base block, counting in `step`, at which the whole footprint is free. The
    // footprint is computed once for base 0 and shifted by bp, wrapping at the end of memory.
    // Blocks are claimed only once all have proved free.
    std::uint32_t allocate(std::uint32_t psm, std::uint32_t bw, std::uint32_t width,
                           std::uint32_t height, std::uint32_t step) {
        const std::vector<std::uint32_t> offsets = footprint(0, bw, psm, width, height);
        for (std::uint32_t bp = 0; bp < GsMemory::kBlockCount; bp += step) {
            const auto flag = [&](std::uint32_t offset) -> std::uint8_t& {
                return used_[(bp + offset) % GsMemory::kBlockCount];
            };
            if (std::ranges::none_of(offsets, flag)) {
                for (const std::uint32_t offset : offsets) {
                    flag(offset) = 1;
                }
                return bp;
            }
        }
        throw FormatError(kNoRoom);
    }

    void place_textures() {
        const std::vector<Texture>& textures = source_.textures;
        std::vector<std::size_t> order(textures.size());
        std::iota(order.begin(), order.end(), 0);
        std::ranges::stable_sort(order, std::greater{},
                                 [&](std::size_t i) { return textures[i].texels.size(); });
        for (auto next = order.begin(); next != order.end(); ++next) {
            const Texture& texture = textures[*next];
            // Only textures earlier in the order are searched, as they already have places. The
            // copied placement still has CBP and CSA at zero; pack fills those in for each texture
            // later.
            const auto twin = std::find_if(order.begin(), next, [&](std::size_t earlier) {
                return same_texels(textures[earlier], texture);
            });
            layout_.textures[*next] = twin != next ? layout_.textures[*twin] : place(texture);
        }
    }

    Placement place(const Texture& texture) {
        Placement placement;
        place_level(texture, 0, placement.tbp0, placement.tbw);
        for (std::size_t k = 0; k < std::min(texture.mips.size(), kMaxMips); ++k) {
            place_level(texture, k + 1, placement.mip_tbp[k], placement.mip_tbw[k]);
        }
        return placement;
    }

    void place_level(const Texture& texture, std::size_t level, std::uint32_t& bp,
                     std::uint32_t& bw) {
        const std::uint32_t width = mip_side(texture.width, level);
        // A page of an indexed mode is 128 texels wide.
        bw = std::max(width / 64, texture.palettes.empty() ? 1u : 2u);
        bp = allocate(texture.psm, bw, width, mip_side(texture.height, level), 1);
    }

    std::uint32_t allocate_clut(std::uint32_t psm) {
        return allocate(psm, 1, kClutSide, kClutSide, kClutAlignment);
    }

    /// The table that holds the sixteen palettes of an 8-bit texture, in order.
    std::uint32_t place_whole_clut(const std::vector<std::uint32_t>& palettes) {
        const auto placed = [&](std::uint32_t palette) {
            return layout_.palettes[palette].has_value();
        };
        if (std::ranges::none_of(palettes, placed)) {
            const std::uint32_t cbp = allocate_clut(source_.palettes[palettes[0]].psm);
            for (std::uint32_t k = 0; k < kPalettesPerClut; ++k) {
                layout_.palettes[palettes[k]] = PalettePlace{cbp, k * kPaletteEntries};
            }
        }
        // This also refuses a palette that one texture lists twice: it can have only one place.
        const std::uint32_t cbp = layout_.palettes[palettes[0]].value_or(PalettePlace{}).cbp;
        for (std::uint32_t k = 0; k < kPalettesPerClut; ++k) {
            // An unplaced palette is unequal to any place, so a partly shared list fails here even
            // when the fallback CBP of 0 is in use. The same palettes in another order fail too.
            if (layout_.palettes[palettes[k]] != PalettePlace{cbp, k * kPaletteEntries}) {
                throw FormatError("Tex1: 8-bit textures share some of their palettes, not all");
            }
        }
        return cbp;
    }

    // Reuses an earlier place, which may lie inside an 8-bit texture's table. A new 32-bit palette
    // takes the next shared slot; any other mode gets a table to itself.
    PalettePlace place_palette(std::uint32_t palette) {
        std::optional<PalettePlace>& place = layout_.palettes[palette];
        if (!place) {
            const std::uint32_t psm = source_.palettes[palette].psm;
            place = psm == kPsmCt32 ? next_shared_place() : PalettePlace{allocate_clut(psm), 0};
        }
        return *place;
    }

    PalettePlace next_shared_place() {
        // Palettes 0 to 15 fill one table; number 16 lands on slot 0 again and opens the next.
        const std::uint32_t slot = shared_palettes_++ % kPalettesPerClut;
        if (slot == 0) {
            shared_clut_ = allocate_clut(kPsmCt32);
        }
        return {shared_clut_, slot * kPaletteEntries};
    }

    const Source& source_;
    Layout layout_;
    std::vector<std::uint8_t> used_;
    std::uint32_t shared_clut_ = 0;
    std::uint32_t shared_palettes_ = 0;
};

}  // namespace

Layout choose_layout(const Source& source) {
    // A single texture without a placement discards all the others, since the packer assumes empty
    // memory.
    const bool all_placed = std::ranges::all_of(
        source.textures, [](const Texture& texture) { return texture.placement.has_value(); });
    return all_placed ? stored_layout(source) : Packer(source).pack();
}

std::vector<std::uint32_t> footprint(std::uint32_t bp, std::uint32_t bw, std::uint32_t psm,
                                     std::uint32_t width, std::uint32_t height) {
    const GsMemory::BlockSize step = GsMemory::block_size(psm);
    std::vector<std::uint32_t> blocks;
    for (std::uint32_t y = 0; y < height; y += step.height) {
        for (std::uint32_t x = 0; x < width; x += step.width) {
            blocks.push_back(GsMemory::block_of(bp, bw, psm, x, y));
        }
    }
    std::ranges::sort(blocks);
    blocks.erase(std::unique(blocks.begin(), blocks.end()), blocks.end());
    // The list is sorted, so testing the last block covers them all.
    if (!blocks.empty() && blocks.back() >= GsMemory::kBlockCount) {
        throw FormatError(kNoRoom);
    }
    return blocks;
}

}  // namespace trov::tex1
