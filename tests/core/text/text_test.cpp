/*
 * Checks the text helpers on input that is long, damaged or at a limit. The string tests cover
 * formatting, splitting, number parsing, excerpts and ordinals. The UTF-8 tests decode the same
 * kinds of sequence through `decode` and through `next_valid`, where each byte that fits no
 * sequence becomes one U+FFFD, and the Base64 test runs both directions.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/bytes/base64.h"
#include "core/text/strings.h"
#include "core/text/utf8.h"

namespace trov {
namespace {

TEST(Strings, FormatSplitAndNumbers) {
    // The width of 300 pads "x" with 299 spaces, and the bar makes 301 characters.
    EXPECT_EQ(strprintf("%300s|", "x").size(), 301u);
    std::string appended = "ab";
    append_printf(appended, "%300s|", "x");
    EXPECT_EQ(appended, "ab" + std::string(299, ' ') + "x|");
    // Empty fields are kept, the one after the last comma too, so four parts are joined.
    EXPECT_EQ(join(split("a,,b,", ','), "|"), "a||b|");
    EXPECT_EQ(to_lower(trim(" \t\xC4X\r\n")), "\xC4x");
    // `leading_int` stops at the first character that is no digit and holds at the limit instead
    // of overflowing, while `parse_int` refuses a text with anything left over.
    EXPECT_EQ(leading_int("99999999999x"), INT32_MAX);
    EXPECT_EQ(parse_int("-12"), -12);
    EXPECT_FALSE(parse_int("12x"));
    EXPECT_FALSE(parse_double("nan"));
}

TEST(Strings, AnExcerptOfOutsideBytesIsShortAndPrintable) {
    EXPECT_EQ(printable_excerpt("a.txt"), "a.txt");
    // The backslash is escaped as well, so an escape in the excerpt cannot be confused with the
    // same characters in the source.
    EXPECT_EQ(printable_excerpt(std::string("\x01\xff\\z", 4)), "\\x01\\xff\\x5cz");
    EXPECT_EQ(printable_excerpt(std::string(1500, '\xfe'), 2), "\\xfe\\xfe... (1500 bytes)");
}

TEST(Strings, OrdinalsKeepTheTeensAndNeverIndexBelowZero) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {1, "1st"},   {2, "2nd"},   {3, "3rd"},     {4, "4th"},     {11, "11th"},
        {12, "12th"}, {13, "13th"}, {21, "21st"},   {102, "102nd"}, {111, "111th"},
        {0, "0th"},   {-1, "-1th"}, {-22, "-22th"},
    };
    // The teens go by the last two digits: 111 ends in 11 and takes "th", while 102 takes "nd". A
    // negative remainder, as -22 % 10 = -2, must not pick a suffix.
    for (const auto& [n, text] : cases) {
        EXPECT_EQ(ordinal(n), text) << n;
    }
}

TEST(Utf8, DecodesCutsAndSurvivesDamage) {
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8F\x81";
    EXPECT_TRUE(utf8::decode(text) == U"a\u00E9\u20AC\U0001F3C1");
    EXPECT_EQ(utf8::encode(utf8::decode(text)), text);
    // The euro sign fills bytes 3 to 5, so a cut at 5 bytes would split it; the whole character
    // goes and 3 bytes stay.
    EXPECT_EQ(utf8::cut(text, 5), "a\xC3\xA9");
    EXPECT_TRUE(utf8::decode("\x80x\xE2\x82") == U"\uFFFDx\uFFFD\uFFFD");
}

// Only the shortest form of a code that is no surrogate and lies within U+10FFFF is well formed.
TEST(Utf8, OnlyWellFormedSequencesAreValid) {
    const std::pair<std::string_view, std::u32string_view> cases[] = {
        {"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8F\x81", U"a\u00E9\u20AC\U0001F3C1"},
        {"\xFF\xFE", U"\uFFFD\uFFFD"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"},                      // an overlong "/"
        {"\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},            // another
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // a surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"\xF4\x8F\xBF\xBFz", U"\U0010FFFFz"},
        {"\xE2\x82", U"\uFFFD\uFFFD"},
    };
    for (const auto& [text, codes] : cases) {
        std::u32string decoded;
        // `next_valid` moves `position` itself, so it must go forward on bad bytes too or this
        // loop would not end.
        for (std::size_t position = 0; position < text.size();) {
            decoded += utf8::next_valid(text, position);
        }
        EXPECT_TRUE(decoded == codes) << testing::PrintToString(std::string(text));
    }
}

TEST(Base64, MatchesTheStandardsVectors) {
    for (const auto& [plain, coded] :
         {std::pair{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}}) {
        EXPECT_EQ(base64_encode(as_bytes(plain)), coded);
        EXPECT_EQ(base64_decode(coded), to_bytes(plain));
    }
    // A space inside the text is refused, not skipped.
    EXPECT_FALSE(base64_decode("Zm 8"));
}

}  // namespace
}  // namespace trov
