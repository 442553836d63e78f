/*
 * Checks that a path put into an ini document comes back unchanged after the document is written
 * out and parsed again. Setting a path quotes it where plain text would not survive, and reading
 * it undoes the quoting. Text that is not completely quoted passes through untouched, so files
 * with plain paths keep working.
 */
#include <gmock/gmock.h>

#include <random>

#include "core/documents/ini_paths.h"

namespace trov {
namespace {

TEST(IniPaths, AnyPathComesBackByteForByteAndAPlainOneIsKeptPlain) {
    struct Case {
        std::string path;
        std::string stored;
    };
    // A control byte, a space at either end or a quote at the start makes a path quoted; bytes
    // from 0x80 up and a backslash alone do not. Backslashes are doubled only inside quotes, which
    // is why the plain C:\Games path keeps its single ones.
    const Case cases[] = {
        {"/home/p/Duvaro 3.iso", "/home/p/Duvaro 3.iso"},
        {"C:\\Games\\d3.chd", "C:\\Games\\d3.chd"},
        {"/d/\xC3\xA9t\xC3\xA9 \xFF.iso", "/d/\xC3\xA9t\xC3\xA9 \xFF.iso"},
        {"/d/line\nbreak.iso", "\"/d/line\\nbreak.iso\""},
        {"/d/cr\r\ttab.iso", "\"/d/cr\\r\\ttab.iso\""},
        {"/d/bell\x01\x7F.iso", "\"/d/bell\\x01\\x7f.iso\""},
        {"/d/trailing ", "\"/d/trailing \""},
        {" /d/leading", "\" /d/leading\""},
        {"\"quoted\".iso", "\"\\\"quoted\\\".iso\""},
        {"/d/back\\slash\n", "\"/d/back\\\\slash\\n\""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(quoted_value(c.path), c.stored);
        EXPECT_EQ(unquoted_value(c.stored), c.path);

        IniDocument ini;
        set_path_value(ini, "game", "disc", c.path);
        EXPECT_EQ(path_value(IniDocument::parse(ini.serialize()), "game", "disc"), c.path);
    }
}

TEST(IniPaths, AnyRunOfBytesButNulIsKeptWhole) {
    // The seed is fixed so that a failing index i names the same path when the test is run again.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> length(0, 24);
    std::uniform_int_distribution<int> byte(1, 255);
    for (int i = 0; i < 3000; ++i) {
        std::string path(static_cast<std::size_t>(length(random)), ' ');
        for (char& c : path) {
            c = static_cast<char>(byte(random));
        }
        IniDocument ini;
        set_path_value(ini, "game", "disc", path);
        ASSERT_EQ(path_value(IniDocument::parse(ini.serialize()), "game", "disc"), path) << i;
    }
}

// What older files hold, and what no quoting of ours gives, reads as it stands.
TEST(IniPaths, AValueThatIsNotAWholeQuotedTextIsTakenAsItStands) {
    // Each text breaks the quoted form once: an end missing, an unknown escape, one hex digit
    // instead of two, a bare inner quote, a single quote that cannot both open and close, and a
    // last quote that is itself escaped.
    for (const char* stored : {"\"/d/no end", "/d/no start\"", "\"/d/odd\\qescape\"",
                               "\"/d/cut\\x4\"", "\"/d/inner\"quote\"", "\"", "\"/d/last\\\""}) {
        EXPECT_EQ(unquoted_value(stored), stored);
    }
    EXPECT_EQ(path_value(IniDocument::parse("[game]\ndisc = /old/plain.iso\n"), "game", "disc"),
              "/old/plain.iso");
    EXPECT_EQ(path_value(IniDocument{}, "game", "disc"), "");
}

}  // namespace
}  // namespace trov
