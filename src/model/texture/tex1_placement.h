#pragma once

// The first half of writing a set: where in GS memory its textures and palettes go.

#include <cstdint>
#include <optional>
#include <vector>

#include "model/texture/tex1_source.h"

namespace trov::tex1 {

/// A palette's place: the table at `cbp`, from entry `first` on.
struct PalettePlace {
    std::uint32_t cbp = 0;
    std::uint32_t first = 0;

    bool operator==(const PalettePlace&) const = default;
};

struct Layout {
    std::vector<Placement> textures;
    std::vector<std::optional<PalettePlace>> palettes;  ///< Empty for one that no texture uses.
};

/// Keeps the placements when every texture has one, else packs everything afresh.
/// The textures must have passed the writer's checks. Throws FormatError.
Layout choose_layout(const Source& source);

/// The distinct blocks that a rectangle at (0, 0) of a buffer touches, ascending.
/// Throws FormatError for an unknown mode, which has no place in memory.
std::vector<std::uint32_t> footprint(std::uint32_t bp, std::uint32_t bw, std::uint32_t psm,
                                     std::uint32_t width, std::uint32_t height);

}  // namespace trov::tex1
