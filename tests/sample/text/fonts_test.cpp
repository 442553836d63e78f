#include "sample/text/fonts.h"

#include <gtest/gtest.h>

#include "text/latin_font.h"

namespace trov::sample {
namespace {

constexpr std::uint16_t kDash = 0x7F;

/// The texels of a glyph's plain look that carry any ink, and the rows that hold them.
struct Ink {
    int texels = 0;
    int first_row = -1;
    int last_row = -1;
};

/// The text fonts' plain look is their second page, the instruments' their first.
const text::FontPage& plain_page(const text::LatinFont& font) {
    return font.pages[font.name.starts_with("sw_") ? 1 : 0];
}

Ink ink_of(const text::LatinFont& font, const text::FontGlyph& glyph) {
    const text::FontPage& page = plain_page(font);
    Ink ink;
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            const std::size_t at =
                (glyph.texture_y + y) * std::size_t{page.width} + glyph.texture_x + x;
            if (page.pixels.at(at) >> 24 != 0) {
                ++ink.texels;
                ink.first_row = ink.first_row < 0 ? y : ink.first_row;
                ink.last_row = y;
            }
        }
    }
    return ink;
}

int pen_advance(const text::FontGlyph& glyph) {
    return glyph.x_offset + glyph.advance;
}

/// Times without a figure and the minus of a split are written with DEL, so every font with
/// digits must draw it as a dash in a digit's cell: a flat mark between the baseline and the top
/// of the figures.
TEST(SampleFonts, DrawDelAsADashAsWideAsADigit) {
    std::vector<FontDescription> fonts = hud_fonts();
    fonts.insert(fonts.begin(), {text_font(12), text_font(16), text_font(20), text_font(28)});
    const text::FontFile file = text::FontFile::parse(write_font_file(fonts));
    int with_digits = 0;
    for (const text::LatinFont& font : file.fonts) {
        SCOPED_TRACE(font.name);
        const text::FontGlyph* zero = font.glyph('0');
        if (!zero || !zero->defined()) {
            continue;
        }
        ++with_digits;
        const text::FontGlyph* dash = font.glyph(kDash);
        ASSERT_TRUE(dash && dash->defined());
        EXPECT_EQ(pen_advance(*dash), pen_advance(*zero));

        const Ink ink = ink_of(font, *dash);
        const Ink figure = ink_of(font, *zero);
        ASSERT_GT(ink.texels, 0);
        EXPECT_GT(dash->width, ink.last_row - ink.first_row + 1);
        EXPECT_GT(dash->y_offset + ink.first_row, zero->y_offset + figure.first_row);
        EXPECT_LT(dash->y_offset + ink.last_row, zero->y_offset + figure.last_row);
    }
    EXPECT_EQ(with_digits, 8);
}

}  // namespace
}  // namespace trov::sample
