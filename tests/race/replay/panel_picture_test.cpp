/*
 * Draws the replay options panel and tells by the amount of amber which cells look chosen. The
 * page is loaded a second time for its cell positions, and these fit the picture because the panel
 * is drawn at the page's own size from the top left.
 */
#include <gtest/gtest.h>

#include "menu/flow/pad_bits.h"
#include "race/replay/panel/find_element.h"
#include "race/replay/panel/replay_options.h"
#include "tests/race/pictures/canvas.h"
#include "text/game_fonts.h"

namespace trov::race {
namespace {

namespace pad = menu::flow::pad;

constexpr std::uint32_t kAmber = 0xF09C14;  // the sample page's "color_on"

/// The screen rectangle of a cell when the page fills 640 by 448 pixels from the top left.
SDL_FRect cell_rect(const menu::MenuScene& page, const char* name) {
    const menu::Element* e = find_element(page, name);
    // Page y runs up from the bottom: on a page 448 high, a cell at 100 with height 40 has its top
    // at 448 - 100 - 40 = 308. Eight pixels come off each side to stay clear of the edges.
    return {e->x + 8, menu::kCanvasHeight - e->y - e->h + 8, e->w - 16, e->h - 16};
}

TEST(ReplayOptionsPicture, CellsAreTintedByState) {
    const test::Canvas canvas;
    text::GameFonts fonts;
    fonts.load(test::sample_vfs(), canvas.renderer());
    ReplayOptions panel;
    ASSERT_TRUE(panel.load(test::sample_vfs(), canvas.renderer(), fonts, "US"));
    panel.open(ReplaySettings{}, true);
    panel.tick(0);
    panel.tick(pad::kDown);  // the cursor leaves the mode row
    panel.draw({0, 0, menu::kCanvasWidth, menu::kCanvasHeight}, false);
    canvas.keep("replay_options");

    const menu::MenuScene page = menu::MenuScene::load(
        *test::sample_vfs().read("menu/US/replay_panel2.pmb"), "replay_panel2");
    const auto amber_in = [&](const char* name) {
        const SDL_FRect r = cell_rect(page, name);
        // More than a third must be amber, over 720 pixels for 90 by 24, which leaves room for
        // what is drawn on top.
        return canvas.count_near(r, kAmber, 30) > r.w * r.h / 3;
    };
    EXPECT_TRUE(amber_in("mode_traditional")) << "the chosen mode";
    EXPECT_FALSE(amber_in("mode_avantgarde"));
    EXPECT_FALSE(amber_in("target_top")) << "not allowed in this mode";
    EXPECT_TRUE(amber_in("sound_bgm"));
    EXPECT_TRUE(amber_in("screen_h_split")) << "split, one above the other";
    EXPECT_FALSE(amber_in("screen_single"));
}

}  // namespace
}  // namespace trov::race
