/*
 * Checks text layout, the parsing of kanji fonts, and the loading and drawing of a disc's fonts.
 * The layout tests use a small font made by hand and compare glyph corners and box sizes, without
 * drawing. The Fonts tests first call load(), which builds a disc in memory and loads its fonts
 * for a software canvas, then look at pixels, textures or captured warnings.
 */
#include <SDL3/SDL_rect.h>
#include <gmock/gmock.h>

#include "core/bytes/byte_writer.h"
#include "core/sdl/software_canvas.h"
#include "disc/disc.h"
#include "disc/vfs.h"
#include "sample/disc/content.h"
#include "sample/text/font_writer.h"
#include "sample/text/kanji.h"
#include "tests/support/format_error_of.h"
#include "tests/support/log_capture.h"
#include "text/game_fonts.h"

namespace trov::text {
namespace {

using test::format_error_of;
using testing::ElementsAre;
using testing::HasSubstr;

/// 'A' and 'B' are 8 wide, 10 high and advance 10; "AB" kerns by 4.
LatinFont hand_font() {
    LatinFont font;
    font.first_code = 'A';
    font.last_code = 'C';
    font.line_height = 12;
    font.ascent = 10;
    font.kanji_width = font.kanji_height = 14;
    font.profile_rows = 3;
    font.profiles = {3, 1, 4, 2, 5, 0};
    // A's right profile is rows 3, 1, 4 and B's left one is 2, 5, 0. The sums are 5, 6 and 4, and
    // the smallest is the kern.
    font.glyphs = {
        {1, -10, 8, 10, 9, 0, 0, FontGlyph::kNoProfile, 0}, {1, -10, 8, 10, 9, 8, 0, 3}, {}};
    return font;
}

/// A "KFT0" font in which the first `count` codes each have a solid glyph of their own.
Bytes solid_kanji(std::size_t count) {
    ByteWriter out;
    out.text("KFT0");
    out.u32(242);
    // The map covers all the codes whatever `count` is, so codes past `count` point beyond the
    // glyph data.
    for (std::size_t i = 0; i < kJisSide * kJisSide; ++i) {
        out.u16(i);
    }
    out.pad_to(out.size() + 242 * count, 0xFF);
    return out.take();
}

TEST(Layout, KernsBreaksAndAligns) {
    const LatinFont font = hand_font();
    const auto corners = [&](std::string_view text, LayoutOptions options = {}) {
        std::vector<float> all;
        const TextLayout layout = layout_text(map_game_text(text), font, nullptr, 100, 50, options);
        for (const PlacedGlyph& glyph : layout.glyphs) {
            all.insert(all.end(), {glyph.box.x, glyph.box.y});
        }
        all.insert(all.end(), {layout.box.width, layout.box.height});
        return all;
    };
    // B's pen is at 100 + 10 - 4 = 106, and its glyph starts 1 further on.
    EXPECT_THAT(corners("AB"), ElementsAre(101, 40, 107, 40, 16, 12));
    // The font has no z: it takes no room, but it parts A from B, so they no longer kern.
    EXPECT_THAT(corners("AzB"), ElementsAre(101, 40, 111, 40, 20, 12));
    // A lone \r goes back to the line's start without a new line, so B lands on A. The next line
    // is 12 + 3 lower.
    EXPECT_THAT(corners("A\rB\r\nA", {.line_gap = 3}),
                ElementsAre(101, 40, 101, 40, 101, 55, 10, 27));
    // The width is 2 * 10 + 5 = 25, so the glyph is at 100 - 25 + 2 * 1 = 77. The box is 3 * 12 =
    // 36 high and ends at 50, so its top is 14.
    EXPECT_THAT(corners("A", {.scale_x = 2,
                              .scale_y = 3,
                              .spacing = 5,
                              .halign = HAlign::right,
                              .valign = VAlign::bottom}),
                ElementsAre(77, 14, 25, 36));
    EXPECT_THAT(corners("", {.halign = HAlign::centre}), ElementsAre(0, 12));
}

TEST(Layout, WhatNeitherFontHasBecomesAQuestionMark) {
    const KanjiFont kanji = KanjiFont::parse(sample::write_kanji_font());
    const JisTable jis = JisTable::parse(sample::write_jis_table());
    using Kind = GlyphRef::Kind;
    // C is within the font's range of codes, but its glyph is empty, so it counts as missing.
    EXPECT_THAT(map_unicode(U"AC山\n", hand_font(), &kanji, &jis),
                ElementsAre(GlyphRef{Kind::latin, 'A'}, GlyphRef{Kind::latin, '?'},
                            GlyphRef{Kind::kanji, 0x3B33}, GlyphRef{Kind::latin, '\n'}));
}

TEST(KanjiFont, KnowsItsPlaceholderAndBothForms) {
    const KanjiFont strokes = KanjiFont::parse(sample::write_kanji_font());
    EXPECT_EQ(strokes.placeholder, 0);
    EXPECT_EQ(strokes.index_of(0x3121), 0);
    EXPECT_EQ(strokes.codes().size(), 6u);

    Bytes file = solid_kanji(2);
    // The first glyph byte: 8 bytes of header and 94 * 94 two-byte map entries come before it. A
    // texel has 4 bits, low half first, so 0x1F gives alpha 0xFF and then 0x11.
    file[17680] = 0x1F;
    const KanjiFont solid = KanjiFont::parse(file);
    EXPECT_THAT(solid.codes(), ElementsAre(0x2121, 0x2122));
    std::vector<std::uint32_t> cell(22 * 22);
    ASSERT_TRUE(solid.render(0x2121, 1, cell.data()));
    EXPECT_EQ(cell[0], 0xFFFFFFFFu);
    EXPECT_EQ(cell[1], 0x11FFFFFFu);
    EXPECT_FALSE(solid.render(0x2123, 0, cell.data()));
}

TEST(KanjiFont, RefusesCellsThatItsGlyphsCannotFillOrNoAtlasCanHold) {
    constexpr std::size_t kBlock = 32;
    Bytes small_glyphs = sample::write_kanji_font();
    store_le<std::uint32_t>(small_glyphs, kBlock + 8, 241);
    Bytes wide_cells = sample::write_kanji_font();
    store_le<std::uint32_t>(wide_cells, kBlock + 8, 256);
    // 511 by 1 texels at 4 bits each fit in 256 bytes, so here only the width can be the reason
    // for the refusal.
    store_le<std::uint32_t>(wide_cells, kBlock + 12, 511 | 1 << 16);
    for (const Bytes& file : {small_glyphs, wide_cells}) {
        EXPECT_EQ(format_error_of([&] { KanjiFont::parse(file); }), "bad KNJI block");
    }
}

class Fonts : public testing::Test {
protected:
    /// A font whose 'A' is a block of 4 by 6 texels.
    static sample::FontDescription block_font(const char* name) {
        return {name, 8, 10, 8, {{'A', {sample::Picture(4, 6, sample::rgb(0xFFFFFF)), 2, -6, 8}}}};
    }

    void load(const Bytes& jis_table) {
        sample::DiscContent content;
        content.add_file("font/system.fnt",
                         sample::write_font_file({block_font("first"), block_font("sw_16")}));
        content.add_file("font/menu.fnt", to_bytes("junk"));
        content.add_file("font/jis2uni.dat", jis_table);
        // More glyphs than the 441 that one atlas holds, for the test that fills it.
        content.add_file("font/system.kf", solid_kanji(500));
        const auto disc = content.open();
        Vfs vfs(&disc->volume());
        vfs.set_language_override(Language::KR);
        // A failed ASSERT leaves only load(); the test that called it goes on.
        ASSERT_TRUE(fonts_.load(vfs, canvas_.renderer()));
    }

    test::LogCapture log_;
    // Declared before fonts_, so that it is destroyed after it: the fonts are loaded with this
    // canvas's renderer.
    sdl::SoftwareCanvas canvas_{32, 16};
    GameFonts fonts_;
};

TEST_F(Fonts, DrawLettersAndKanjiInTheStylesColour) {
    load(sample::write_jis_table());
    TextStyle style;
    style.color = {255, 0, 0};
    const TextBox box = fonts_.get("first")->draw_game(0, 10, "A\xA1\xA1", style);
    EXPECT_EQ(box.width, 16);
    const std::vector<std::uint32_t> pixels = canvas_.pixels();
    std::string row;
    for (int x = 0; x < 18; ++x) {
        row += pixels[7 * 32 + x] == pack_rgba(255, 0, 0) ? '#' : '.';
    }
    // Row 7 cuts through both glyphs. The A starts 2 in and is 4 wide; the kanji begins at the A's
    // advance of 8 and fills 8 more.
    EXPECT_EQ(row, "..####..########..");
}

TEST_F(Fonts, ResolveOptionsAndFallBack) {
    load(to_bytes("junk"));
    EXPECT_THAT(log_.warnings(), HasSubstr("fonts: font/menu.fnt: not an FT01 font file"));
    EXPECT_THAT(log_.warnings(), HasSubstr("kanji support unavailable: not a UTBL table"));
    EXPECT_FALSE(fonts_.kanji());

    TextStyle style;
    EXPECT_EQ(fonts_.resolve("first#1*150,120", style), fonts_.get("first"));
    EXPECT_THAT((std::array{style.scale_x, style.scale_y, float(style.variant)}),
                ElementsAre(1.5f, 1.2f, 1));
    // The style still has variant 1 from the call before, so the 0 below shows that resolve()
    // overwrites it.
    EXPECT_EQ(fonts_.resolve("unknown*50#!1", style), fonts_.get("sw_16"));
    EXPECT_THAT((std::array{style.scale_x, style.scale_y, float(style.variant)}),
                ElementsAre(0.5f, 0.5f, 0));
}

TEST_F(Fonts, AFullKanjiAtlasOpensAnother) {
    load(sample::write_jis_table());
    const std::vector<std::uint16_t> codes = fonts_.kanji()->codes();
    SDL_FRect source;
    SDL_Texture* first = fonts_.kanji_texture(codes[0], 0, source);
    // An atlas has 21 by 21 cells of 24 texels. codes[0] is asked for twice and must keep its one
    // cell, or the last code here would not fit.
    for (std::size_t i = 0; i < 441; ++i) {
        ASSERT_EQ(fonts_.kanji_texture(codes[i], 0, source), first);
    }
    EXPECT_EQ(source.x, 20 * 24 + 1);
    EXPECT_NE(fonts_.kanji_texture(codes[441], 0, source), first);
    EXPECT_EQ(source.y, 1);
    EXPECT_NE(fonts_.kanji_texture(codes[0], 1, source), first);
}

}  // namespace
}  // namespace trov::text
