/*
 * Checks how the lobby's settings travel between the "online" section of an in-memory ini document
 * and the lobby's own fields. load_lobby_config turns stored text into the port, the race rules
 * and the player's entries, and remember writes the player's choices back and saves once. The
 * fixture offers three courses, harbour, _kartbay and ridge, so the course numbers expected here
 * are indexes 0 to 2 into that list.
 */
#include <gtest/gtest.h>

#include "tests/net/screens/lobby/test_lobby.h"

namespace trov::test {
namespace {

TEST_F(LobbyTest, StoredNumbersAreReadLikeAtoiAndClamped) {
    struct Case {
        const char* key;
        const char* stored;
        int expected;
    };
    // Text without a leading number reads as 0 and is then raised to the lower limit, so "letters"
    // gives port 1. The limits shown are 1 to 65535 for the port, 1 to 99 for laps and 0 to 1000
    // for ghost_ms.
    const Case cases[] = {
        {"port", "0", 1},         {"port", "letters", 1},  {"port", "", 1},
        {"port", "70000", 65535}, {"port", "4000x", 4000}, {"laps", "0", 1},
        {"laps", "150", 99},      {"laps", " 7", 7},       {"ghost_ms", "5000", 1000},
        {"ghost_ms", "-3", 0},
    };
    for (const Case& c : cases) {
        // Starts each case from an empty document, so no key of an earlier case is read again.
        lobby.ini = {};
        lobby.ini.set("online", c.key, c.stored);
        lobby.load_lobby_config("harbour");
        const int read = std::string(c.key) == "port"   ? lobby.port
                         : std::string(c.key) == "laps" ? lobby.race.laps
                                                        : lobby.race.ghost_ms;
        EXPECT_EQ(read, c.expected) << c.key << " = \"" << c.stored << "\"";
    }
}

TEST_F(LobbyTest, AbsentKeysTakeTheDefaults) {
    lobby.load_lobby_config("ridge");
    EXPECT_EQ(lobby.fields.name, "Player");
    EXPECT_EQ(lobby.port, 47630);
    EXPECT_EQ(lobby.race.laps, 2);
    EXPECT_EQ(lobby.race.ghost_ms, 150);
    // Index 2 is "ridge", the course passed in as the default.
    EXPECT_EQ(lobby.race.course, 2);
    EXPECT_TRUE(lobby.fields.server.empty());
}

TEST_F(LobbyTest, ACourseIsFoundWithOrWithoutItsUnderscore) {
    lobby.ini.set("online", "course", "kartbay");
    lobby.load_lobby_config("ridge");
    EXPECT_EQ(lobby.race.course, 1);
    EXPECT_EQ(lobby.race.course_label(), "_kartbay");

    // A stored name that matches no course gives index 0, not the "ridge" passed in, which serves
    // when the key is absent.
    lobby.ini.set("online", "course", "nowhere");
    lobby.load_lobby_config("ridge");
    EXPECT_EQ(lobby.race.course, 0);
}

TEST_F(LobbyTest, RememberWritesTheChoicesButNeverThePort) {
    lobby.ini.set("online", "port", "5000");
    lobby.load_lobby_config("harbour");
    lobby.fields.name = "Ada";
    lobby.fields.code = "abcd-efgh";
    lobby.race.course = 7;  // past the end: the last course
    lobby.race.laps = 5;
    lobby.remember();
    EXPECT_EQ(lobby.ini.get_or("online", "name"), "Ada");
    EXPECT_EQ(lobby.ini.get_or("online", "code"), "abcd-efgh");
    EXPECT_EQ(lobby.ini.get_or("online", "course"), "ridge");
    EXPECT_EQ(lobby.ini.get_or("online", "laps"), "5");
    EXPECT_EQ(lobby.ini.get_or("online", "ghost_ms"), "150");
    EXPECT_EQ(lobby.ini.get_or("online", "port"), "5000");
    EXPECT_EQ(lobby.saves, 1);

    // Without courses there is no name to write, yet the key is still set: an absent key would
    // read back as "unset".
    lobby.race.courses.clear();
    lobby.remember();
    EXPECT_EQ(lobby.ini.get_or("online", "course", "unset"), "");
}

}  // namespace
}  // namespace trov::test
