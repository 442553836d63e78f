#pragma once

// The editable form of a Tex1 set, for the tools that change or make sets.

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/bytes/bytes.h"
#include "model/texture/gs_registers.h"

namespace trov::tex1 {

constexpr std::size_t kMaxMips = 3;
constexpr std::uint32_t kPaletteEntries = 16;

/// The TEX0 bit that gives a texture its alpha.
constexpr std::uint64_t kTex0Alpha = std::uint64_t{1} << 34;

/// Where a texture stood in the set it was read from.
struct Placement {
    std::uint32_t tbp0 = 0;
    std::uint32_t tbw = 0;
    std::uint32_t cbp = 0;
    std::uint32_t csa = 0;
    std::array<std::uint32_t, kMaxMips> mip_tbp{};
    std::array<std::uint32_t, kMaxMips> mip_tbw{};

    bool operator==(const Placement&) const = default;
};

struct Texture {
    std::uint32_t psm = kPsmCt32;
    std::uint32_t width = 0;  ///< A power of two up to 1024, like `height`.
    std::uint32_t height = 0;
    std::vector<std::uint32_t> texels;             ///< Raw values, row by row.
    std::vector<std::vector<std::uint32_t>> mips;  ///< Levels 1 to 3.
    /// Indices into `Source::palettes`: one for a 4-bit mode, sixteen for an 8-bit one.
    std::vector<std::uint32_t> palettes;
    std::uint32_t cpsm = 0;
    std::uint64_t tex0_bits = 0;  ///< `tcc`, `tfx`, `csm` and `cld`, where TEX0 has them.
    std::uint64_t tex1_reg = 0;
    std::uint64_t clamp_reg = 0;
    std::uint64_t miptbp2 = 0;
    std::optional<Placement> placement;
};

/// Sixteen raw colours; an 8-bit texture's palette is sixteen of these.
struct Palette {
    std::uint32_t psm = kPsmCt32;
    std::array<std::uint32_t, kPaletteEntries> colors{};
};

struct Animation {
    std::uint16_t signal = 0;
    std::uint16_t mode = 0;
    std::uint32_t palette = 0;
    std::vector<std::uint32_t> entries;              ///< The palette entries it recolours.
    std::vector<std::uint32_t> durations;            ///< Float bits, one a frame.
    std::vector<std::vector<std::uint32_t>> colors;  ///< Per frame, one per entry.
};

struct Source {
    std::vector<Texture> textures;
    std::vector<Palette> palettes;
    std::vector<Animation> animations;
};

/// A side of mip level `level`, 0 being the texture itself.
constexpr std::uint32_t mip_side(std::uint32_t side, std::size_t level) {
    return std::max(side >> level, 1u);
}

/// The mode in which a texture of that `cpsm` stores its palettes. Throws FormatError.
std::uint32_t palette_psm(std::uint32_t cpsm);

/// Throws FormatError. A paint table is not carried over.
Source source_of(ByteSpan set);

}  // namespace trov::tex1
