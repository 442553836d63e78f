/*
 * Tests the naming and mode helpers of the text screen and its strings, kanji and fonts views,
 * without an app or a disc. A view gets one button press per update together with the data it
 * steps through, and the test reads the selection it leaves behind. Tables and fonts are built by
 * hand with just the fields that a case needs.
 */
#include <gmock/gmock.h>

#include "app/ui/input/menu_input.h"
#include "screens/text_fonts/fonts_view.h"
#include "screens/text_fonts/kanji_view.h"
#include "screens/text_fonts/strings_view.h"
#include "screens/text_fonts/text_screen.h"
#include "tests/support/menu_presses.h"
#include "text/latin_font.h"
#include "text/string_table.h"

namespace trov::test {
namespace {

using text::Language;

MenuInput press(PadButton button) {
    return test::pressing(pad_bit(button));
}

TEST(TextScreenNames, LongEntryNamesKeepBothEnds) {
    const std::string thirty(30, 'a');
    EXPECT_EQ(shortened_entry_name(thirty), thirty);
    const std::string long_name = "ABCDEFGHIJKLMN_middle_OPQRSTUVWXYZ12";
    // The limit is 30 characters: the first 14, two dots and the last 14. A name of 31 therefore
    // loses three characters, not one.
    EXPECT_EQ(shortened_entry_name(long_name), "ABCDEFGHIJKLMN..OPQRSTUVWXYZ12");
    EXPECT_EQ(shortened_entry_name(std::string(31, 'b')).size(), 30u);
}

TEST(TextScreenModes, TheEnvironmentsModeIsKeptInRange) {
    EXPECT_EQ(text_mode_from(std::string("5")), 2);
    EXPECT_EQ(text_mode_from(std::string("-1")), 0);
    EXPECT_EQ(text_mode_from(std::string("1")), 1);
    EXPECT_EQ(text_mode_from(std::nullopt), 0);
}

TEST(StringsView, CrossGoesRoundTheTablesLanguagesAndTheFontsGoRound) {
    text::StringTable table;
    table.pool_languages = {Language::JP, Language::US, Language::FR};
    table.entry_names = {"ONE"};
    table.pools.assign(3, {""});
    StringsView view;
    std::vector<Language> seen;
    for (int i = 0; i < 3; ++i) {
        view.update(press(PadButton::Cross), table);
        seen.push_back(view.language);
    }
    // The order is that of pool_languages. The first press gives FR, so the view starts at US, and
    // the press after FR wraps to JP. A language that the table lacks, like GR below, leads to the
    // first one.
    EXPECT_THAT(seen, testing::ElementsAre(Language::FR, Language::JP, Language::US));
    view.language = Language::GR;
    view.update(press(PadButton::Cross), table);
    EXPECT_EQ(view.language, Language::JP);

    view.table_font = 0;
    view.update(press(PadButton::Left), table);
    EXPECT_EQ(view.table_font, 3);
}

TEST(KanjiView, PagesStopAtTheLastRow) {
    EXPECT_EQ(last_kanji_row(0), 0);
    EXPECT_EQ(last_kanji_row(24), 0);
    EXPECT_EQ(last_kanji_row(30), 1);
    KanjiView view;
    int variant = 0;
    view.update(press(PadButton::R1), 30, variant);
    // 30 characters end on row 1, so paging stops there instead of moving on by a whole page.
    EXPECT_EQ(view.row, 1);
    view.update(press(PadButton::L1), 30, variant);
    EXPECT_EQ(view.row, 0);
    view.update(press(PadButton::Cross), 30, variant);
    EXPECT_EQ(variant, 1);
}

TEST(FontsView, NoFontsMeansNoStepAndTheVariantStillSwitches) {
    FontsView view;
    int variant = 0;
    view.update(press(PadButton::Left), 0, variant);
    EXPECT_EQ(view.font_index, 0);
    view.update(press(PadButton::Left), 3, variant);
    EXPECT_EQ(view.font_index, 2);
    view.update(press(PadButton::Down), 3, variant);
    EXPECT_EQ(variant, 1);
}

TEST(FontsView, AFontWithoutLowerCaseShowsItsOwnLetters) {
    text::LatinFont font;
    font.first_code = 32;
    font.last_code = 90;
    font.glyphs.resize(59);
    for (std::size_t i = 33; i < 59; ++i) {  // 'A' to 'Z'
        font.glyphs[i].advance = 5;
    }
    font.glyphs[1].advance = 3;  // '!'
    // Glyphs are indexed from first_code: 'A' is 65 - 32 = 33 and '!' is 1. Those without an
    // advance stay out of the sample.
    EXPECT_EQ(font_sample(font, "full"), "!ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    font.last_code = 200;
    font.glyphs.resize(169);
    // Codes up to 200 make 200 - 32 + 1 = 169 glyphs and take in the lower case. The given text
    // comes back although the added glyphs were given no advance: the range decides, not the
    // widths.
    EXPECT_EQ(font_sample(font, "full"), "full");
}

}  // namespace
}  // namespace trov::test
