// The records panel and the options list, drawn on a software canvas from the sample disc.

#include <gtest/gtest.h>

#include "race/screen/results/records_panel.h"
#include "tests/race/pictures/canvas.h"
#include "text/game_fonts.h"

namespace trov::race_screen {
namespace {

TEST(RecordsPanel, TheDiscPageAndItsList) {
    race::test::Canvas canvas;
    text::GameFonts fonts;
    fonts.load(race::test::sample_vfs(), canvas.renderer());
    RecordsPanel panel;
    ASSERT_TRUE(panel.load(race::test::sample_vfs(), canvas.renderer(), "US"));
    const SDL_FRect rect{160, 0, 960, 720};
    panel.draw(fonts, {{"car", 61.234, "2026/01/02"}}, {"Car"}, "RECORDS", rect);
    canvas.keep("records_panel");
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
