#pragma once

// A car's stock paints are the same textures read through other palettes. Any other colour is
// computed from how those paints colour each texel.

#include <cstdint>
#include <vector>

#include "core/bytes/bytes.h"

namespace trov::zvm1 {

/// The palette that a texture reads under a paint, in place of its register's.
struct PaletteSwap {
    std::uint32_t texture = 0;
    std::uint32_t cbp = 0;
    std::uint32_t csa = 0;
    std::uint32_t cpsm = 0;

    static PaletteSwap unpack(std::uint32_t word);
    std::uint32_t pack() const;
    bool operator==(const PaletteSwap&) const = default;
};

struct PaintVariant {
    std::vector<PaletteSwap> swaps;
};

/// A set's paint table; empty without one. Paint 0 is always the stored palettes, whatever its
/// variant says. Throws FormatError.
std::vector<PaintVariant> paint_variants(ByteSpan set);

struct ComputedPaint {
    std::uint32_t colour = 0;               ///< The wanted body colour.
    std::int32_t variant = 0;               ///< The stock paint to start from, and to fall back on.
    std::vector<std::uint32_t> references;  ///< The nominal colour of each stock paint.
};

/// The texels of one texture under each paint.
using PaintDecodes = std::vector<std::vector<std::uint32_t>>;

/// Per paint, the mean colour of the texels that change with the paint.
std::vector<std::uint32_t> paint_body_colours(const std::vector<PaintDecodes>& decodes);
/// The wanted colour, made as much brighter or darker as the stock paints are on the textures.
std::uint32_t computed_body_colour(const ComputedPaint& paint,
                                   const std::vector<std::uint32_t>& body);
/// Paint `base` of a texture, its painted texels following `wanted` as they follow nearby paints.
std::vector<std::uint32_t> computed_paint_texels(const PaintDecodes& decodes,
                                                 const std::vector<std::uint32_t>& body,
                                                 std::uint32_t wanted, int base);

}  // namespace trov::zvm1
