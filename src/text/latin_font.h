#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/bytes/bytes.h"

namespace trov::text {

/// Each font is drawn in two looks, 0 and 1: a plain and an outlined one.
using FontVariant = std::uint8_t;
constexpr std::size_t kFontVariants = 2;

/// All in texels; the offsets count from the pen on the baseline.
struct FontGlyph {
    static constexpr std::uint32_t kNoProfile = 0xFFFFFFFF;

    std::int8_t x_offset = 0;
    std::int8_t y_offset = 0;
    std::uint8_t width = 0;
    std::uint8_t height = 0;
    std::uint8_t advance = 0;  ///< from the glyph's left edge
    std::uint16_t texture_x = 0;
    std::uint16_t texture_y = 0;
    std::uint32_t left_profile = kNoProfile;  ///< where its rows start in the font's `profiles`
    std::uint32_t right_profile = kNoProfile;

    /// Codes that a font lacks have an entry of zeros.
    bool defined() const { return width != 0 || advance != 0 || x_offset != 0; }
};

struct FontPage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint32_t> pixels;
};

/// One bitmap font of an "FT01" file.
struct LatinFont {
    std::string name;
    std::uint16_t first_code = 0;
    std::uint16_t last_code = 0;
    std::uint8_t size = 0;
    std::uint8_t line_height = 0;
    std::uint8_t profile_rows = 0;
    std::int8_t ascent = 0;
    /// The box that a kanji is drawn into among this font's letters.
    std::uint8_t kanji_width = 0;
    std::uint8_t kanji_height = 0;
    std::int8_t kanji_x = 0;
    std::int8_t kanji_y = 0;
    std::vector<FontGlyph> glyphs;
    /// The free texels beside each row of a glyph.
    std::vector<std::int8_t> profiles;
    std::array<FontPage, kFontVariants> pages;
    /// The texture pack's picture for a page, of any size; empty when it has none.
    std::array<FontPage, kFontVariants> replacements;

    /// Null outside the font's range.
    const FontGlyph* glyph(std::uint16_t code) const;
    /// How many texels `right` may move toward `left`.
    unsigned kerning(const FontGlyph& left, const FontGlyph& right) const;
};

struct FontFile {
    std::vector<LatinFont> fonts;

    /// Asks the current texture pack for replacements. Throws FormatError.
    static FontFile parse(ByteSpan data);
};

/// The volume's font files, in the order that names are looked up.
inline constexpr const char* kFontFilePaths[] = {"font/system.fnt", "font/menu.fnt"};
inline constexpr const char* kJisTablePath = "font/jis2uni.dat";

/// The zero-terminated name at an offset that must lie in the file.
std::string read_font_name(ByteSpan data, std::uint32_t offset);

}  // namespace trov::text
