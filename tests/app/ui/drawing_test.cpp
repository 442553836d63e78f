/*
 * Draws into a canvas in memory and checks the pixels that come out, from plain shapes through
 * text and its glyph atlases to whole widgets. Most tests compare the box around the drawn pixels
 * with the measurements the Ui gives. The widget tests look instead at the hit areas registered
 * while drawing. The font caches and the borrowed font are shared state, so what was drawn or set
 * earlier in a test matters.
 */
#include <gtest/gtest.h>

#include "app/ui/font/font_renderer.h"
#include "app/ui/font/glyph_atlas.h"
#include "app/ui/widgets.h"
#include "tests/app/ui/canvas.h"
#include "tests/support/allocations/allocation_count.h"

namespace trov {
namespace {

TEST(Shapes, RoundedOnesSpareTheirCornersAndOutlinesTheirMiddle) {
    test::Canvas canvas;
    // A radius of 100 is far more than a box 20 high can hold, so it has to be cut down: the
    // corner at (11, 11) stays clear while the left side is filled at mid-height.
    canvas.ui().fill_round(10, 10, 40, 20, 100, colors::kGood);
    canvas.ui().frame_round(100, 10, 40, 20, 6, 2, colors::kBad);
    // A box without width and a frame too thin for its two borders draw nothing; otherwise the ink
    // below would reach down to y = 200.
    canvas.ui().fill_round(200, 200, 0, 20, 4, colors::kBad);
    canvas.ui().frame_round(200, 200, 40, 2, 4, 1, colors::kBad);

    EXPECT_EQ(canvas.ink(), (UiRect{10, 10, 130, 20}));
    EXPECT_EQ(canvas.at(11, 11), colors::kBackground);
    EXPECT_EQ(canvas.at(11, 20), colors::kGood);
    EXPECT_EQ(canvas.at(120, 11), colors::kBad);
    EXPECT_EQ(canvas.at(138, 20), colors::kBad);
    EXPECT_EQ(canvas.at(120, 13), colors::kBackground);
}

TEST(Shapes, TheScrollbarThumbStaysOnItsTrack) {
    test::Canvas canvas;
    // Half a unit of overflow is not worth a scrollbar.
    canvas.ui().scrollbar({0, 0, 50, 100}, 100.5f, 0);
    EXPECT_EQ(canvas.ink().w, 0);
    // In proportion the thumb would be 100 * 100 / 100000 = 0.1 units long, so it has a least
    // length, and a scroll far past the end leaves it at the bottom of the track.
    canvas.ui().scrollbar({0, 0, 50, 100}, 100000, 1e9f);
    EXPECT_EQ(canvas.at(48, 90), colors::kOutline);
    EXPECT_EQ(canvas.at(48, 86), colors::kPanel);
    // Of 10 rows with 5 in view, row 6 sits in the middle when the window starts at 4. For row 9
    // the start stops at 10 - 5 = 5, and a list shorter than the window starts at 0.
    EXPECT_EQ(Ui::list_window(10, 6, 5), 4);
    EXPECT_EQ(Ui::list_window(10, 9, 5), 5);
    EXPECT_EQ(Ui::list_window(4, 3, 5), 0);
}

TEST(TextDrawing, FillsTheMeasuredLineBoxAtAnyScale) {
    for (const int scale : {1, 3}) {
        test::Canvas canvas(scale);
        canvas.ui().text_big(100, 50, "HAVE", 2);
        const UiRect ink = canvas.ink();
        // Ink is measured in pixels, so it is divided by the scale to compare with units.
        EXPECT_NEAR(ink.x / scale, 100, 1.5) << scale;
        EXPECT_NEAR(ink.right() / scale, 100 + Ui::text_width("HAVE", 2), 1.5) << scale;
        EXPECT_NEAR(ink.y / scale, 51, 1) << scale;
        EXPECT_NEAR(ink.h / scale, 14, 1) << scale;
    }
}

TEST(TextDrawing, ComesOutTheSameAfterItsAtlasWasEvicted) {
    test::Canvas canvas;
    UiFontRenderer& fonts = *canvas.ui().fonts;
    canvas.ui().text(10, 10, "Again");
    const UiRect first = canvas.ink();
    // Fourteen more sizes of the face push the first text's atlas out of the cache, so its glyphs
    // have to be made anew.
    for (int size = 20; size < 34; ++size) {
        EXPECT_TRUE(fonts.draw(FontFace::title, size, 10, 100, "x", {1, 1, 1, 1}));
    }
    canvas.ui().clear();
    canvas.ui().text(10, 10, "Again");
    EXPECT_EQ(canvas.ink(), first);
}

// A line of glyphs that its face and size have not drawn before, as a song's title that starts
// over a race: the atlas and the renderer take room for them when they are made.
TEST(TextDrawing, NewGlyphsOfASizeAlreadyDrawnAllocateNothing) {
    test::Canvas canvas;
    // Warms up this face and size, so that the count taken next leaves out what their first use
    // allocates.
    canvas.ui().text_big(10, 10, "Harbour Tide", 2);
    const std::size_t before = test::allocation_count();
    canvas.ui().text_big(10, 60, "The Sample Band: quick jumps over 42 lazy wolves!", 2);
    EXPECT_EQ(test::allocation_count(), before);
    EXPECT_GT(canvas.ink().bottom(), 60);
}

TEST(GlyphAtlas, GrowsWithoutOverlapsAndStartsAfreshWhenFull) {
    ui_font::Atlas atlas(FontFace::body, 300);
    std::vector<UiRect> taken;
    int id = 4;
    do {
        atlas.add(id);
        const auto& glyph = *atlas.find(id);
        const UiRect rect(glyph.x, glyph.y, glyph.w, glyph.h);
        ASSERT_LT(rect.right(), atlas.width());
        ASSERT_LT(rect.bottom(), atlas.height());
        for (const UiRect& other : taken) {
            // Glyph 4 was added first, so when it is gone the atlas has started afresh and the new
            // glyph may lie over old places. Until then a pixel is kept free between neighbours;
            // glyphs without width take no room.
            ASSERT_FALSE(atlas.find(4) && other.grown(1).overlaps(rect) && rect.w > 0 &&
                         other.w > 0);
        }
        taken.push_back(rect);
    } while (atlas.find(4) && ++id < 400);
    // Stopping before 400 shows that the atlas did fill up, and did not merely run out of ids to
    // try.
    EXPECT_LT(id, 400);
    EXPECT_EQ(atlas.height(), 2048);
}

TEST(BorrowedGlyphs, StandInForMissingCharactersUntilTheLenderGoes) {
    ui_font::set_borrowed_font([](std::uint32_t code) -> ui_font::BorrowedGlyph {
        // A width of 0 says that the lender lacks the character. The one it has is 8 by 16, hence
        // 128 bytes of coverage.
        return {code == 0x8ECA ? 8 : 0, 16, std::vector<std::uint8_t>(128, 255)};
    });
    test::Canvas canvas(2);
    canvas.ui().text(10, 10, "\u8ECA");
    // 22 pixels at scale 2 are 11 units, and the 8 by 16 shape makes the width half of that, 5.5.
    EXPECT_EQ(canvas.ink().h, 22);
    EXPECT_EQ(Ui::text_width("\u8ECA"), 5.5f);
    EXPECT_TRUE(ui_font::can_draw("a\u8ECA"));
    EXPECT_FALSE(ui_font::can_draw("\u9053"));
    // The lender is set for the whole program, so it is also taken back for the tests that follow.
    ui_font::set_borrowed_font({});
    EXPECT_FALSE(ui_font::can_draw("a\u8ECA"));
}

TEST(BorrowedGlyphs, AreResampled) {
    const ui_font::BorrowedGlyph glyph{4, 2, {0, 100, 200, 200, 0, 100, 0, 0}};
    EXPECT_EQ(ui_font::resize_glyph(glyph, 4, 2), glyph.pixels);
    // Each result is the mean of a 2 by 2 block: (0 + 100 + 0 + 100) / 4 = 50 and (200 + 200 + 0 +
    // 0) / 4 = 100.
    EXPECT_EQ(ui_font::resize_glyph(glyph, 2, 1), (std::vector<std::uint8_t>{50, 100}));
    EXPECT_TRUE(ui_font::resize_glyph(glyph, 0, 5).empty());
}

TEST(Widgets, RegisterWhatCanBeClicked) {
    test::Canvas canvas;
    HitList hits;
    footer_actions(canvas.ui(), "hint", {{"First", 7}, {"Last", 8}}, hits, 1, {});
    value_arrows(canvas.ui(), {100, 100, 200, 14}, "value", colors::kText, hits, 2, 3, 9, {});

    ASSERT_TRUE(hits.at(635, 350));
    EXPECT_EQ(hits.at(635, 350)->value, 8);
    EXPECT_EQ(hits.at(hits.at(635, 350)->rect.x - 5, 350)->value, 7);
    EXPECT_EQ(canvas.ui().touch_blockers.size(), 2u);
    EXPECT_EQ(hits.at(100, 100)->id, 2);
    EXPECT_EQ(hits.at(299, 113)->id, 3);
    // The right edge, 100 + 200 = 300, is outside the row.
    EXPECT_FALSE(hits.at(300, 113));
}

TEST(Widgets, MapTheCanvasOntoTheDiscMenus) {
    test::Canvas canvas;
    float x = -1;
    float y = -1;
    // The numbers fit a 4:3 picture 480 units wide in the middle of the canvas, from 80 up to but
    // not including 560. So x is (200 - 80) * 640 / 480 = 160, and y counts from the bottom: 448 -
    // 90 * 448 / 360 = 336.
    EXPECT_FALSE(ui_to_menu(canvas.ui(), {560, 180}, x, y));
    ASSERT_TRUE(ui_to_menu(canvas.ui(), {200, 90}, x, y));
    EXPECT_EQ(x, 160);
    EXPECT_EQ(y, 336);
}

}  // namespace
}  // namespace trov
