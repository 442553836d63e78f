/*
 * Checks how a comma-separated line of keys and values becomes an OnlineScript, and how a lobby
 * code is passed through a file. parse() handles the items from left to right, so a later item
 * replaces an earlier one. Each key has its own way of reading its value: plain text, leading
 * digits with bounds, an on or off switch, a word from a list, or a set of tire types. Fields that
 * are not named keep defaults that mean "not given".
 */
#include "net/screens/online/online_script.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace trov {
namespace {

TEST(OnlineScript, UnsetLeavesEverythingNotGiven) {
    const OnlineScript script = OnlineScript::parse(std::nullopt);
    EXPECT_FALSE(script.active);
    EXPECT_FALSE(script.host);
    EXPECT_EQ(script.players, 2);
    EXPECT_EQ(script.laps, 0);
    // 0 CPU cars and an empty tire mask are both real requests, so -1 marks these fields as not
    // given.
    EXPECT_EQ(script.cpu, -1);
    EXPECT_EQ(script.allow_tires, -1);

    // An empty text still counts as a script, while an absent one does not.
    EXPECT_TRUE(OnlineScript::parse("").active);
}

TEST(OnlineScript, TextKeysKeepTheirValueAndSplitAtTheFirstEquals) {
    const OnlineScript script = OnlineScript::parse(
        "host,join=127.0.0.1:47630,name=A=B,car=arden_wren_01,course=kartbay,server=relay.lan,"
        "code=ABCD-EFGH,codefile=/tmp/code,page=rules,laps=3");
    EXPECT_TRUE(script.active);
    EXPECT_TRUE(script.host);
    EXPECT_EQ(script.join, "127.0.0.1:47630");
    // The value runs on after the first equals sign, so it may hold others.
    EXPECT_EQ(script.name, "A=B");
    EXPECT_EQ(script.car, "arden_wren_01");
    EXPECT_EQ(script.course, "kartbay");
    EXPECT_EQ(script.server, "relay.lan");
    EXPECT_EQ(script.code, "ABCD-EFGH");
    EXPECT_EQ(script.code_file, "/tmp/code");
    EXPECT_EQ(script.page, "rules");
    EXPECT_EQ(script.laps, 3);
}

TEST(OnlineScript, UnknownAndEmptyKeysAreIgnoredAndLaterItemsWin) {
    // Holds an empty item, a key in the wrong case, a value without a key and an unknown key. None
    // of them stops the items after it from being read.
    const OnlineScript script = OnlineScript::parse(",Host,=3,laps=2,laps=5,name=,bogus=1");
    EXPECT_TRUE(script.active);
    EXPECT_FALSE(script.host);  // keys are compared exactly
    EXPECT_EQ(script.laps, 5);
    EXPECT_EQ(script.name, "");
}

// Each case names its field by a pointer to member, so one loop can check them all.
TEST(OnlineScript, NumbersAreTheirLeadingDigitsWithTheirBounds) {
    struct Case {
        const char* text;
        int OnlineScript::*field;
        int expected;
    };
    // Players below 2 become 2, and CPU cars are held between 0 and 31: 40 gives 31 and -4 gives
    // 0. The tires keep their -2, because no lower bound applies there.
    const Case cases[] = {
        {"laps=x", &OnlineScript::laps, 0},
        {"paint=7red", &OnlineScript::paint, 7},
        {"paint=", &OnlineScript::paint, 0},
        {"maxps=350", &OnlineScript::max_ps, 350},
        {"tires=-2", &OnlineScript::tires, -2},
        {"players=1", &OnlineScript::players, 2},
        {"players=3", &OnlineScript::players, 3},
        {"players=16", &OnlineScript::players, 16},
        {"cpu=40", &OnlineScript::cpu, 31},
        {"cpu=-4", &OnlineScript::cpu, 0},
        {"cpu=2", &OnlineScript::cpu, 2},
        {"cpuplace=-3", &OnlineScript::cpu_place, 0},
        {"cpuplace=4", &OnlineScript::cpu_place, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OnlineScript::parse(c.text).*c.field, c.expected) << c.text;
    }
}

// The value is compared as text, so "00" and "off" both mean on, and so does a key without a
// value.
TEST(OnlineScript, SwitchesAreOffOnlyForExactlyZero) {
    struct Case {
        const char* text;
        int OnlineScript::*field;
        int expected;
    };
    const Case cases[] = {
        {"mods=0", &OnlineScript::mods, 0},
        {"mods=00", &OnlineScript::mods, 1},
        {"wear", &OnlineScript::wear, 1},
        {"stock=off", &OnlineScript::stock, 1},
        {"stock=0", &OnlineScript::stock, 0},
        {"stocksettings=0", &OnlineScript::stock_settings, 0},
        {"stocksettings", &OnlineScript::stock_settings, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OnlineScript::parse(c.text).*c.field, c.expected) << c.text;
    }
    EXPECT_TRUE(OnlineScript::parse("accept").accept);
    EXPECT_TRUE(OnlineScript::parse("accept=no").accept);
    EXPECT_FALSE(OnlineScript::parse("accept=0").accept);
}

// An unknown word gives -1, the same as not given. A number is no word either, and an unknown word
// that comes later still wipes out a good one: "hard" then "nope" ends at -1.
TEST(OnlineScript, WordsArePositionsInTheirListIgnoringCase) {
    struct Case {
        const char* text;
        int OnlineScript::*field;
        int expected;
    };
    const Case cases[] = {
        {"class=any", &OnlineScript::car_class, 0},
        {"class=Rally", &OnlineScript::car_class, 5},
        {"class=d", &OnlineScript::car_class, -1},
        {"category=RACE", &OnlineScript::category, 2},
        {"drive=4wd", &OnlineScript::drive, 3},
        {"drive=rr", &OnlineScript::drive, 5},
        {"aspiration=turbo", &OnlineScript::aspiration, 2},
        {"skill=easy", &OnlineScript::skill, 0},
        {"skill=Ace", &OnlineScript::skill, 4},
        {"skill=3", &OnlineScript::skill, -1},
        {"skill=hard,skill=nope", &OnlineScript::skill, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OnlineScript::parse(c.text).*c.field, c.expected) << c.text;
    }
}

TEST(OnlineScript, AllowedTiresSetOneBitPerTypeFromZeroToEleven) {
    // Bits 0, 3 and 11 give 1 + 8 + 2048 = 2057.
    EXPECT_EQ(OnlineScript::parse("allowtires=0+3+11").allow_tires, 0b1000'0000'1001);
    // 12 and -1 lie outside the twelve types and are skipped.
    EXPECT_EQ(OnlineScript::parse("allowtires=12+-1+x").allow_tires, 0b1);  // "x" reads as 0
    // Naming a type twice sets the same bit again and does not add to it: 32, not 64.
    EXPECT_EQ(OnlineScript::parse("allowtires=5+5").allow_tires, 0b10'0000);
    // The key was given but named no valid type, so the result is the empty mask and not the -1 of
    // a missing key.
    EXPECT_EQ(OnlineScript::parse("allowtires=12").allow_tires, 0);
}

TEST(OnlineScript, CodeFileGivesItsFirstLineWithoutLineEnds) {
    const test::TempDir dir;
    EXPECT_EQ(read_code_file(dir.path("missing")), std::nullopt);
    EXPECT_EQ(read_code_file(dir.write("empty", "")), std::nullopt);
    EXPECT_EQ(read_code_file(dir.write("blank", "\r\n")), std::nullopt);
    EXPECT_EQ(read_code_file(dir.write("crlf", "ABCD-EFGH\r\nmore\n")), "ABCD-EFGH");
    // At most 15 characters of a line are read, so this text of 20 is cut after "E".
    EXPECT_EQ(read_code_file(dir.write("long", "0123456789ABCDEFGHIJ")), "0123456789ABCDE");
}

TEST(OnlineScript, WrittenCodeFileReadsBack) {
    const test::TempDir dir;
    // The old text is longer than the new code, so a write that did not empty the file first would
    // leave its tail behind.
    const std::string path = dir.write("code", "an old and much longer code\n");
    ASSERT_TRUE(write_code_file(path, "WXYZ-2345"));
    EXPECT_EQ(dir.read_text("code"), "WXYZ-2345\n");
    EXPECT_EQ(read_code_file(path), "WXYZ-2345");
    // Missing folders are not created: the write fails and says so.
    EXPECT_FALSE(write_code_file(dir.path("no/such/folder/code"), "WXYZ-2345"));
}

}  // namespace
}  // namespace trov
