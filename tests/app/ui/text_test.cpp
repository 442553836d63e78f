/*
 * Checks how interface text is measured and made to fit. Widths come from the font itself, so
 * limits are given as the width of a sample string and stay right if the font changes. Wrapping,
 * clipping and eliding build on that measure, while two plain helpers count characters instead.
 */
#include <gmock/gmock.h>

#include "app/ui/font/ui_font.h"
#include "app/ui/text_fit.h"
#include "app/ui/ui.h"
#include "core/text/utf8.h"

namespace trov {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(TextWidth, KernsAndFallsBack) {
    EXPECT_LT(Ui::text_width("AV"), Ui::text_width("A") + Ui::text_width("V"));
    // A full-width A and a katakana middle dot take the width of their Latin counterparts.
    EXPECT_EQ(Ui::text_width("\uFF21\u30FB"), Ui::text_width("A\u00B7"));
    // A stray continuation byte, sequences cut short and characters the font lacks each read as
    // one question mark, and the x after them must survive.
    for (const char* unknown : {"\x80", "\xE2", "\xE2\x82", "\u9053", "\U000F0001"}) {
        EXPECT_EQ(Ui::text_width(std::string(unknown) + "x"), Ui::text_width("?x"));
    }
    // Overlong forms are read as what they encode, from every lead byte.
    for (const char* overlong :
         {"\xC1\x81", "\xE0\x81\x81", "\xF0\x80\x81\x81", "\xF8\x80\x81\x81"}) {
        // C1 81 carries the payloads 1 and 1, so 1 * 64 + 1 = 65, which is A. F8 is taken as a
        // four-byte lead, like F0.
        EXPECT_EQ(Ui::text_width(overlong), Ui::text_width("A")) << overlong;
    }
    // A sequence cut short reads as one '?' and the byte that cut it as itself.
    EXPECT_EQ(Ui::text_width("\xF8\x80x"), Ui::text_width("?x"));
}

TEST(InterfaceFonts, DrawEveryLatinOneCharacter) {
    // The game's texts write these as two-byte codes of their own, and the interface keeps them.
    for (char32_t letter = 0xA0; letter <= 0xFF; ++letter) {
        EXPECT_TRUE(ui_font::can_draw(utf8::encode(std::u32string(1, letter))))
            << static_cast<unsigned>(letter);
    }
}

TEST(TextFit, WrapsAtSpacesAndCutsOnlyOverlongWords) {
    EXPECT_THAT(Ui::wrap("  one   two three ", Ui::text_width("one two")),
                ElementsAre("one two", "three"));
    // A word too long for a line starts on a line of its own, and its remainder shares the last
    // one with the next word.
    EXPECT_THAT(Ui::wrap("i mmmmm i", Ui::text_width("mm")), ElementsAre("i", "mm", "mm", "m i"));
    // Even with no width a line takes one whole character, so wrapping moves on and never splits a
    // two-byte letter.
    EXPECT_THAT(Ui::wrap("\u00E9\u00E8", 0), ElementsAre("\u00E9", "\u00E8"));
    EXPECT_THAT(Ui::wrap("   ", 100), IsEmpty());
    EXPECT_THAT(wrap_text("ab cd efghijk l", 5), ElementsAre("ab cd", "efghi", "jk l"));
}

TEST(TextFit, AWordOfAnyLengthIsCutIntoFullLines) {
    const std::string word(60001, 'W');
    const float width = Ui::text_width("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    const std::vector<std::string> lines = Ui::wrap("Installed " + word + " v1", width);
    ASSERT_GE(lines.size(), 2000u);
    EXPECT_EQ(lines.front(), "Installed");
    EXPECT_EQ(lines.back(), "W v1");
    std::string joined;
    // The 60001 letters make 2000 lines of 30 and leave one over, which shares the last line with
    // the word after it. First and last lines are therefore left out here.
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        EXPECT_EQ(lines[i].size(), 30u) << i;
        joined += lines[i];
    }
    EXPECT_EQ(joined + "W", word);
}

TEST(TextFit, ATextIsFittedAgainOnlyWhenItChanges) {
    FittedLines fitted;
    const float width = Ui::text_width("one two");
    EXPECT_THAT(fitted.fit("one two three", width, 2), ElementsAre("one two", "three"));
    EXPECT_THAT(fitted.fit("one", width, 2), ElementsAre("one"));
    // Neither earlier result fits this call: the text differs from the second and the line limit
    // from the first.
    EXPECT_THAT(fitted.fit("one two three", width, 1),
                ElementsAre(Ui::clip("one two three", width)));
}

TEST(TextFit, Shortens) {
    // The limit counts characters, not bytes. At 7, the dots take three, leaving one character in
    // front and three behind; below three, just as many dots as fit remain.
    const std::pair<std::size_t, const char*> cases[] = {
        {10, "abcdefghi\u00E9"}, {7, "a...hi\u00E9"}, {4, "...\u00E9"}, {2, ".."}, {0, ""}};
    for (const auto& [limit, expected] : cases) {
        EXPECT_EQ(elide_middle("abcdefghi\u00E9", limit), expected);
    }
    EXPECT_EQ(Ui::elide("abcdefghij", Ui::text_width("a...hij")), "a...hij");
    // The space before the cut is dropped, so the dots follow the word directly.
    EXPECT_EQ(Ui::clip("first word", Ui::text_width("first ...")), "first...");
    EXPECT_EQ(Ui::clip("first word", Ui::text_width("first word")), "first word");
    EXPECT_EQ(Ui::clip("first word", 0), "...");
}

TEST(TextFit, KeepsToALineCountWithTheRestOnTheLast) {
    const float width = Ui::text_width("one two");
    EXPECT_THAT(wrap_lines("one two three", width, 2), ElementsAre("one two", "three"));
    // The last line is clipped from all the remaining text, so its dots show that something is
    // left out.
    EXPECT_THAT(wrap_lines("one two three four five", width, 2),
                ElementsAre("one two", Ui::clip("three four five", width)));
    EXPECT_THAT(wrap_lines("one two three four five", width, 1),
                ElementsAre(Ui::clip("one two three four five", width)));
    EXPECT_THAT(wrap_lines("one two three", width, 0), IsEmpty());
}

}  // namespace
}  // namespace trov
