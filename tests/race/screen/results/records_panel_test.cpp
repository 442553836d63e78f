// The records panel and the options list, drawn on a software canvas from the sample disc.

#include <gtest/gtest.h>

#include "menu/files/pmb_file.h"
#include "race/screen/results/records/records_panel.h"
#include "tests/race/pictures/canvas.h"
#include "text/game_fonts.h"

namespace trov::race_screen {
namespace {

/// The card of the disc's records page, in the page's units.
menu::Box records_card() {
    const menu::PmbFile file =
        menu::PmbFile::parse(race::test::sample_vfs().read("menu/US/records1.pmb").value());
    const menu::Page& page = file.pages.at(file.find_page("records_free_tt"));
    const menu::Layer* layer = menu::find_layer(page.layers, menu::kDefaultLayer);
    const menu::Element* card = layer ? menu::find_element(*layer, "card") : nullptr;
    return card ? card->box() : menu::Box{};
}

TEST(RecordsPanel, TheDiscPageAndItsList) {
    race::test::Canvas canvas;
    text::GameFonts fonts;
    fonts.load(race::test::sample_vfs(), canvas.renderer());
    RecordsPanel panel;
    ASSERT_TRUE(panel.load(race::test::sample_vfs(), canvas.renderer(), "US"));
    const SDL_FRect rect{160, 0, 960, 720};
    panel.draw(fonts, {{"car", 61.234, "2026/01/02"}}, {"Car"}, "RECORDS", rect);
    canvas.keep("records_panel");
    // The date, the last column, keeps as far from the card's right edge as the card's heading.
    constexpr std::uint32_t kDateGrey = 0x8C8C8C;
    const float unit = rect.w / menu::kCanvasWidth;
    const menu::Box card = records_card();
    const float edge = rect.x + (card.x + card.w) * unit;
    const float line = rect.y + 130 * rect.h / menu::kCanvasHeight;
    constexpr float kRoom = 14;
    EXPECT_GT(canvas.count_near({edge - 80 * unit, line - 12, 80 * unit, 24}, kDateGrey, 24), 20);
    EXPECT_EQ(canvas.count_near({edge - kRoom * unit, line - 12, 40, 24}, kDateGrey, 24), 0);
    EXPECT_EQ(record_time_text(61.234), "1'01.234");
    EXPECT_FALSE(panel.load(race::test::sample_vfs(), canvas.renderer(), "XX"));
}

TEST(OptionList, BarsForEachRowAndTheSelectedOneAmber) {
    race::test::Canvas canvas;
    text::GameFonts fonts;
    fonts.load(race::test::sample_vfs(), canvas.renderer());
    const SDL_FRect rect{0, 0, 640, 448};
    draw_option_list(canvas.renderer(), fonts, "OPTIONS", {{"Transmission", "AT"}, {"Music", "ON"}},
                     0, "Up/Down select", rect);
    canvas.keep("option_list");
    // The second bar, between its label and its value, is plain; the first is tinted amber.
    EXPECT_GT(canvas.count_near({300, 142, 100, 8}, 0x28282E, 6), 0);
    EXPECT_GT(canvas.count_near({300, 100, 100, 8}, 0x4F2A0A, 12), 0);
    EXPECT_EQ(canvas.count_near({300, 100, 100, 8}, 0x28282E, 6), 0);
}

}  // namespace
}  // namespace trov::race_screen
