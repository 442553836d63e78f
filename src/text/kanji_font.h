#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "text/latin_font.h"

namespace trov::text {

/// A "KNJI" or "KFT0" file: cells of 4-bit pixels, addressed by JIS code.
struct KanjiFont {
    /// With its margin, a cell must fit the atlas that it is drawn from.
    static constexpr std::uint32_t kMaxCellSide = 510;
    static constexpr std::uint16_t kNoGlyph = 0xFFFF;

    struct Block {
        std::uint16_t first_code = 0;
        std::uint16_t last_code = 0;
        std::vector<std::uint16_t> glyphs;  ///< one number per code
    };

    using Palette = std::array<std::uint32_t, 16>;

    std::string name;
    std::uint32_t cell_width = 0;
    std::uint32_t cell_height = 0;
    std::uint32_t glyph_size = 0;  ///< in bytes
    std::size_t glyph_count = 0;
    /// The glyph that stands in for all the characters that the font lacks; -1 without one.
    int placeholder = -1;
    std::vector<Block> blocks;
    Bytes glyph_bytes;
    std::vector<Palette> palettes;

    /// Throws FormatError.
    static KanjiFont parse(ByteSpan data);

    /// The code's glyph number, or -1.
    int index_of(std::uint16_t code) const;
    /// Whether the code has a glyph other than the placeholder.
    bool has_glyph(std::uint16_t code) const;
    /// Fills one cell of RGBA pixels; false for a code without a glyph.
    bool render(std::uint16_t code, FontVariant variant, std::uint32_t* pixels) const;
    /// The codes that have a real glyph, block by block.
    std::vector<std::uint16_t> codes() const;
};

}  // namespace trov::text
