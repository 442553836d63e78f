/*
 * Checks the decoding and encoding of game text, the table between JIS codes and Unicode, and the
 * string table with its language pools. The inputs are byte literals or files built in memory,
 * some of them damaged to see the parser's error. One test takes its expected characters from a
 * python3 process.
 */
#include "text/codec.h"

#include <gmock/gmock.h>

#include "core/bytes/byte_writer.h"
#include "core/text/strings.h"
#include "sample/text/kanji.h"
#include "sample/text/string_table_writer.h"
#include "tests/support/format_error_of.h"
#include "tests/support/process.h"
#include "text/string_table.h"

namespace trov::text {
namespace {

using namespace std::string_view_literals;

TEST(Codec, DecodesEachKindOfCode) {
    const JisTable jis = JisTable::parse(sample::write_jis_table());
    const std::pair<std::string_view, std::u32string_view> cases[] = {
        {"A\x80\x80\0B"sv, U"A€"},        {"\x8F\xA4", U"€"},      {"\x82\xA9\x82\x41", U"ŠA"},
        {"\x86\x35\x81\x35", U"\u06655"}, {"\xBB\xB3", U"山"},     {"\x87\xA1", U"\u02BD"},
        {"\x80\x81", U"\uFFFD"},          {"\x82\x85", U"\uFFFD"}, {"\x90\x41", U"\uFFFD"},
        {"\xB0\xA1", U"\uFFFD"},          {"a\x81", U"a\uFFFD"},   {"\x81\0a"sv, U"\uFFFD"},
    };
    for (const auto& [bytes, expected] : cases) {
        EXPECT_TRUE(decode_game_text(bytes, &jis) == expected) << to_hex(as_bytes(bytes));
    }
    EXPECT_EQ(encode_game_text(U"aé€Š山", &jis), "a\x81\xE9\x80\x80?\xBB\xB3");
    EXPECT_EQ(game_text_for_ui("\x81\xE9\x80\x85\xBB\xB3", &jis), "é…?");
    // The lone lead byte at the end counts for nothing: a, b and é make 3.
    EXPECT_EQ(game_text_length("ab\x81\xE9\x81"), 3u);
    EXPECT_EQ(game_text_prefix("a\x81\xE9z", 2), "a\x81\xE9");
}

TEST(Codec, DiffersFromPythonsCodePagesOnlyWhereTheGameDoes) {
    const char* script = R"(
for page in (0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 14, 15):
    for byte in range(0xA0 if page else 0x80, 0x100):
        print(page, byte, ord(bytes([byte]).decode(f"iso8859-{page}" if page else "cp1252", "replace")))
)";
    // "replace" prints U+FFFD for a byte that the page lacks, which is also the decoder's answer,
    // so undefined bytes are compared too.
    const std::string table = test::run({"python3", "-c", script}).out;
    std::vector<std::string> differing;
    for (const std::string_view line : split(trim(table), '\n')) {
        const std::vector<std::string_view> fields = split(line, ' ');
        const std::string code = {static_cast<char>(0x80 + leading_int(fields.at(0))),
                                  static_cast<char>(leading_int(fields.at(1)))};
        if (static_cast<int>(decode_game_text(code).at(0)) != leading_int(fields.at(2))) {
            differing.push_back(to_hex(as_bytes(code)));
        }
    }
    EXPECT_EQ(join(differing, " "), "87a1 87a2 87a4 87a5 87aa 88af 88fd 88fe");
}

TEST(JisTable, ARangeEndsWithItsRowAndTheFirstCodeOfACharacterCounts) {
    ByteWriter out;
    out.text("UTBL");
    // Two ranges at offset 16 and 101 characters at offset 24. The first range has 100 characters
    // before the second one's start, but its row stops at 0x307E, which leaves 0x7E - 0x21 + 1 =
    // 94. Row 0x7F is outside the grid and adds none.
    for (const std::uint16_t word : {2, 101, 16, 0, 24, 0, 0x3021, 0, 0x7F21, 100}) {
        out.u16(word);
    }
    out.pad_to(24 + 2 * 101, 0x4E);
    const JisTable table = JisTable::parse(out.data());
    EXPECT_EQ(table.size(), 94u);
    EXPECT_EQ(table.to_unicode(0x307E), U'\u4E4E');
    EXPECT_EQ(table.from_unicode(0x4E4E), 0x3021);
}

TEST(JisTable, TheGridMapsOntoBig5AndBack) {
    EXPECT_EQ(tw_code_to_big5(0x2121), 0xA140);
    // 0x2160 is 63 cells after 0x2121, just past the 63 trail bytes 0x40 to 0x7E, so it goes on at
    // 0xA1.
    EXPECT_EQ(tw_code_to_big5(0x2160), 0xA1A1);
    EXPECT_EQ(big5_to_tw_code(0xFEFE), 0);
    for (unsigned code = 0; code <= 0xFFFF; ++code) {
        ASSERT_EQ(big5_to_tw_code(tw_code_to_big5(code)), is_jis_code(code) ? code : 0);
    }
}

TEST(StringTable, TheNumberOfPoolsDecidesTheirLanguages) {
    const sample::NamedText entry{"KEY",
                                  {"0", "1", "", "3", "4", "5", "6", "7", "8", "9", "10", "11"}};
    const auto texts_with = [&](std::size_t pools) {
        const StringTable table =
            StringTable::parse(sample::write_string_table({{"OTHER", {}}, entry}, pools));
        std::vector<std::string> texts;
        for (int language = 0; language < kLanguageCount; ++language) {
            texts.push_back(table.raw(table.find("KEY"), static_cast<Language>(language)));
        }
        EXPECT_EQ(table.filled(Language::US), 1u);
        EXPECT_THROW(table.raw(2, Language::TW), std::out_of_range);
        return join(texts, ",");
    };
    // Each text is its pool's number, so the list shows which pool a language reads: with 8 pools,
    // language 8 reads pool 7 and language 7 has none. Pool 2 is left empty on purpose.
    EXPECT_EQ(texts_with(2), "0,1,,,,,,,,,");
    EXPECT_EQ(texts_with(8), "0,1,,3,4,5,6,,7,,");
    EXPECT_EQ(texts_with(10), "0,1,,3,4,5,6,,7,,8");
    EXPECT_EQ(texts_with(12), "0,1,,3,4,5,6,7,8,9,10");

    Bytes file = sample::write_string_table({entry}, 0);
    EXPECT_EQ(test::format_error_of([&] { StringTable::parse(file); }),
              "MLTX has no language pools");
    file = sample::write_string_table({entry}, 1);
    file[24] = 200;
    EXPECT_EQ(test::format_error_of([&] { StringTable::parse(file); }),
              "MLTX string offset out of range");
}

}  // namespace
}  // namespace trov::text
