/*
 * Checks the ini document's text form and its edits: parsing, writing in one normal layout, and
 * setting, removing and reserving values. Most tests compare the serialized text, because it shows
 * order, duplicates and empty sections at once. Text handed to a setter must never change the
 * document's line structure.
 */
#include "core/documents/ini.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/allocations/allocation_count.h"

namespace trov {
namespace {

TEST(Ini, ParsingThenWritingNormalises) {
    // A semicolon starts a comment only at the start of a line or after a header, so "1 ; note"
    // stays a value. A header that is unclosed or followed by stray text is dropped, but "[a] = 5"
    // counts as an entry. Sections of one name merge, and "[]" means the nameless section, written
    // first without a header.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"a=1\r\n[s]\r\nb = 2", "a = 1\n\n[s]\nb = 2\n\n"},
        {" # note\n; note\nx = 1 ; note", "x = 1 ; note\n\n"},
        {"[ video ] ; comment\n[audio] x\n[audio", "[video]\n\n"},
        {"[a] = 5\n=v\nk=", "[a] = 5\n = v\nk = \n\n"},
        {"[a]\nx=1\n[b]\ny=2\n[a]\nz=3\n[]\nw=4", "w = 4\n\n[a]\nx = 1\nz = 3\n\n[b]\ny = 2\n\n"},
    };
    for (const auto& [text, written] : cases) {
        EXPECT_EQ(IniDocument::parse(text).serialize(), written) << text;
    }
}

TEST(Ini, RepeatedKeys) {
    IniDocument ini = IniDocument::parse("[s]\nk=1\nk=2");
    EXPECT_EQ(ini.get("s", "k"), "1");
    EXPECT_FALSE(ini.get("S", "k"));
    // Reading and setting touch the first of the repeated entries, while remove takes them all and
    // leaves the empty section behind.
    ini.set("s", "k", "3");
    EXPECT_EQ(ini.serialize(), "[s]\nk = 3\nk = 2\n\n");
    ini.remove("s", "k");
    ini.remove("missing", "k");
    EXPECT_EQ(ini.serialize(), "[s]\n\n");
}

TEST(Ini, AReservedValueIsSetAgainInItsRoomAndNothingElseChanges) {
    IniDocument ini = IniDocument::parse("[s]\nk=1");
    ini.reserve_value("s", "k", 100);
    ini.reserve_value("s", "missing", 100);
    ini.reserve_value("missing", "k", 100);
    EXPECT_EQ(ini.serialize(), "[s]\nk = 1\n\n");

    const std::string longer(100, 'x');
    // Counted after the long text is built, so that only allocations made by set itself can show.
    const std::size_t before = test::allocation_count();
    ini.set("s", "k", longer);
    EXPECT_EQ(test::allocation_count() - before, 0u);
    EXPECT_EQ(ini.get("s", "k"), longer);
}

TEST(Ini, TextCannotInjectLines) {
    IniDocument ini;
    // A line break that survived in the value would open [game] as a third section when the text
    // is read again.
    ini.set("a\n[b", "k\r\nx", "v\n[game]\ndisc = evil");
    const IniDocument reread = IniDocument::parse(ini.serialize());
    ASSERT_EQ(reread.sections.size(), 2u);
    EXPECT_EQ(reread.sections[1].entries.size(), 1u);

    // A lone carriage return ends a line for other readers of the file, such as its editor.
    IniDocument lone;
    lone.set("game", "name", "a\rdisc = evil");
    EXPECT_EQ(lone.serialize(), "[game]\nname = a disc = evil\n\n");
}

TEST(Ini, ASwitchIsOnInAnyLetterCase) {
    const std::pair<const char*, bool> cases[] = {
        {"on", true}, {"ON", true}, {"On", true}, {"off", false}, {"yes", false}, {"", false},
    };
    for (const auto& [text, on] : cases) {
        const IniDocument ini = IniDocument::parse(std::string("[s]\nk = ") + text);
        EXPECT_EQ(ini.is_on("s", "k"), on) << text;
    }
    // The third argument answers for a key that is not there.
    EXPECT_TRUE(IniDocument().is_on("s", "k", true));
}

}  // namespace
}  // namespace trov
