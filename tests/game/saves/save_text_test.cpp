/*
 * Checks a career's text form in both directions: what save_to_text writes, load_from_text must
 * turn back into an equal state. A record is a line of words parted by spaces, so empty words and
 * bytes that would split a word need a written form of their own. Lines that begin with a space
 * continue the car above them. The later cases give the loader handwritten text, to settle what it
 * refuses, what it skips or corrects, and which old ranking rows get a new name.
 */
#include "game/saves/save_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/support/format_error_of.h"

namespace trov::game {
namespace {

std::string error_of(const std::string& text) {
    return test::format_error_of([&] { load_from_text(text); });
}

std::string header() {
    return "TROV-ZVMODE 1\n";
}

/// A career that fills every record at least once.
GameState full_state() {
    GameState state;
    state.credits = 987654321;
    state.day = 42;
    state.races = 7;
    state.wins = 3;
    state.prize_money = 99000;
    state.distance = 123456.5;
    state.next_serial = 9;
    state.trophies = 2;
    state.prize_cars = 1;
    state.rng = 0xDEADBEEF;
    GarageCar car;
    car.serial = 4;
    car.code = "kelvo_gt";
    car.color = 2;
    car.wheel = "rim 5";
    car.origin = "prize_a";
    car.parts[0] = 0xABCDEF0123456789;
    car.parts[26] = 1;
    // Flags at both ends of the set, so that a lost first or last digit in the text shows.
    car.owned.set(0).set(5).set(87);
    car.settings.gear_ratio[7] = -999;
    car.settings.ascc_4 = 77;
    car.ref_final = 3900;
    car.condition = {1000.25, 12.5f, 0.8f, 3.0f};
    state.garage = {car, GarageCar{}};
    // An index into the garage, so it needs the second, default car: a ride beyond the garage
    // loads as -1.
    state.ride = 1;
    // The three awkward words: an empty one, one that looks like the mark for empty, and one with
    // a space.
    state.wheels = {"", "-", "a b"};
    SettingFile file;
    file.code = "kelvo_gt";
    file.day = 5;
    file.ref_final = 4100;
    file.parts[3] = 0x55;
    file.settings.camber_f = 12;
    file.saved_at = 1700000000;
    file.power_ps = 280;
    file.comment = "fast one";
    state.setting_files = {file};
    state.machine_records = {12.5, -1.0, 250.75, "kelvo_gt", "", "other"};
    state.rankings["ct:course1"] = {{61.25, "kelvo_gt", 3, "Me", 77, "CODE1"}};
    state.trophy_flags = 0x3F;
    state.player = "P\t%\xE9";
    state.fcomment = "my save";
    state.ps2_options = {0x00, 0xFF, 0x10};
    state.arcade_level = 4;
    state.arcade_car_levels[0] = state.arcade_car_levels[11] = true;
    state.trophy_set = 0x12345;
    state.arcade_best[143] = 2;
    state.arcade_time_ranks[9] = 1;
    state.long_ending_seen = true;
    state.vexlin_transfer = true;
    state.expert = {4, 2, 10, false};
    state.licenses[47] = {0, 33.5};
    // A time without a medal is a valid result and must survive too.
    state.licenses[3] = {-1, 12.0};
    state.race_best = {{"r1", 0}, {"r2", 5}};
    state.prizes = {"set a", "set_b"};
    // There are three points for two names, one more than the names, while the last list has one
    // entry for each name.
    state.championship = {"series", {"a", "b", "c"}, 1, {10, 5, 3}, {"x", "y"}, {3, 4}};
    state.vexlin.licenses[5] = {1, 20.5};
    state.vexlin.places[{2, 7}] = 3;
    state.vexlin.presents = {"key1"};
    return state;
}

TEST(SaveText, ANewCareerIsShort) {
    const std::string text = save_to_text(GameState{});
    // The whole text is compared, so a new record or a changed default shows up here. Lists that
    // are still empty write nothing, and "-" stands for the empty player name.
    EXPECT_EQ(text,
              "TROV-ZVMODE 1\ncredits 0\nday 1\nraces 0\nwins 0\nprize_money 0\ndistance 0\n"
              "next_serial 0\ntrophies 0\nprize_cars 0\nrng 2271560481\nride -1\nplayer -\n"
              "arcade 0 0 0\nend\n");
    EXPECT_EQ(load_from_text(text), GameState{});
}

TEST(SaveText, EveryRecordRoundTrips) {
    const GameState state = full_state();
    const std::string text = save_to_text(state);
    EXPECT_NE(text.find("\ncar 4 kelvo_gt 2 rim%205 prize_a\n parts abcdef0123456789 0 "),
              std::string::npos);
    // Each hex digit holds four flags, lowest first: flag 0 makes the first digit 1, flag 5 makes
    // the second 2, and flag 87 = 21 * 4 + 3 makes the last 8.
    EXPECT_NE(text.find(" owned 1200000000000000000008\n"), std::string::npos);
    // 0.8f is not exactly 0.8. The twelve digits written are more than the nine a float needs to
    // come back bit for bit.
    EXPECT_NE(text.find(" cond 1000.25 12.5 0.800000011921 3\n"), std::string::npos);
    // "-" means empty, so a real dash has to be escaped as %2D to stay distinct from it.
    EXPECT_NE(text.find("wheel -\nwheel %2D\nwheel a%20b\n"), std::string::npos);
    EXPECT_NE(text.find("player P%09%25%E9\n"), std::string::npos);
    EXPECT_NE(text.find("ps2opt 00ff10\n"), std::string::npos);
    // The lists of events and names carry their counts, 3 and 2. The points and the last list have
    // none, as their lengths follow from the number of names.
    EXPECT_NE(text.find("champ series 1 3 a b c 2 x y 10 5 3 3 4\n"), std::string::npos);
    EXPECT_EQ(load_from_text(text), state);
}

TEST(SaveText, ControlBytesThatSplitWordsAreEscaped) {
    GameState state;
    // These bytes count as white space when text is split into words, just as a space does, and
    // would cut the name short.
    state.player = "a\vb\fc\rd";
    const std::string text = save_to_text(state);
    EXPECT_NE(text.find("player a%0Bb%0Cc%0Dd\n"), std::string::npos);
    EXPECT_EQ(load_from_text(text).player, state.player);
}

TEST(SaveText, NonFiniteValuesAreNeverWritten) {
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    GameState state;
    GarageCar car;
    car.condition = {kInf, kNan, -kNan, kNan};
    state.garage = {car};
    state.distance = kInf;
    state.licenses[0] = {1, kInf};
    state.machine_records.top_speed = kInf;
    state.rankings["x"] = {{kInf, "c", 1, "n", 0, ""}};
    const std::string text = save_to_text(state);
    // Neither "nan" nor "inf" occurs in another word of this save, so a plain search is enough.
    EXPECT_EQ(text.find("nan"), std::string::npos) << text;
    EXPECT_EQ(text.find("inf"), std::string::npos) << text;
    const GameState back = load_from_text(text);
    // What could not be written comes back as the default: a new car's condition, and -1 for a
    // license time.
    EXPECT_EQ(back.garage[0].condition, CarCondition{});
    EXPECT_EQ(back.licenses[0], (LicenseResult{1, -1.0}));
}

TEST(SaveText, HeaderFaults) {
    EXPECT_EQ(error_of(""), "zvmode save: empty");
    EXPECT_EQ(error_of("\n"), "zvmode save: not a VI vedu save");
    EXPECT_EQ(error_of("TROV-ZVMODEX 1\nend\n"), "zvmode save: not a VI vedu save");
    // A missing version number reads as 0, which is refused with a different message from a
    // version that is too new.
    EXPECT_EQ(error_of("TROV-ZVMODE\nend\n"), "zvmode save: unsupported version 0");
    EXPECT_EQ(error_of("TROV-ZVMODE 2\nend\n"), "zvmode save: from a newer version (2)");
    // The end line shows that the file is complete; without it even valid records are refused.
    EXPECT_EQ(error_of(header() + "credits 5\n"), "zvmode save: truncated");
}

TEST(SaveText, ADebtLoadsAsNoMoneyAndLargeSumsStay) {
    // The negative amounts include one below the 32-bit range, and the largest positive one needs
    // more than 32 bits, so the value has to be read at 64 bits before it is judged.
    const std::pair<const char*, std::int64_t> kCases[] = {
        {"-5", 0}, {"-2147483649", 0}, {"1000000100", 1000000100}, {"9999999999", 9999999999},
        {"0", 0},
    };
    for (const auto& [written, held] : kCases) {
        EXPECT_EQ(load_from_text(header() + "credits " + written + "\nend\n").credits, held)
            << written;
    }
}

TEST(SaveText, BadLines) {
    for (const char* line : {
             " parts 0",
             "sinfo 0 0 x",
             "credits x",
             "car 1 code 2 wheel",
             "license 6 0 0 1",
             "license 0 0 3 1",
             "ps2opt abc",
             "ps2opt zz",
             "champ s -1 2 a b 0 0",
             "champ s 0 64",
             "cplace 3 0 0",
             "clicense -1 0 1",
             "distance nan",
             "rank k 1",
         }) {
        const std::string text = header() + "car 1 c 0 - -\n" + line + "\nend\n";
        // A parts line continues a car, so this one goes into a text without any car, where it has
        // nothing to belong to. The other lines follow a valid car.
        const bool needs_no_car = std::string_view(line).starts_with(" parts");
        const std::string body = needs_no_car ? header() + line + "\nend\n" : text;
        // The message repeats the line as written, leading space included.
        EXPECT_EQ(error_of(body), std::string("zvmode save: bad line: ") + line) << line;
    }
}

TEST(SaveText, LenientReading) {
    // Blank lines, unknown records and whatever follows the end line are passed over, so the 77
    // credits do not count.
    const std::string text = header() +
                             "\n   \nunknown record 1 2\n"
                             "car 1 c 0 - -\n settings 5 6\n"
                             "abest 200 3\n"
                             "ride 5\n"
                             "end\ncredits 77\n";
    const GameState state = load_from_text(text);
    ASSERT_EQ(state.garage.size(), 1u);
    EXPECT_EQ(state.garage[0].settings.gear_ratio[0], 5);
    EXPECT_EQ(state.garage[0].settings.gear_ratio[1], 6);
    // The settings line gave two values; the fields after them keep their defaults.
    EXPECT_EQ(state.garage[0].settings.brake_f, 1);
    EXPECT_EQ(state.arcade_best, GameState{}.arcade_best);
    // Ride 5 points past a garage of one car, so no car is ridden.
    EXPECT_EQ(state.ride, -1);
    EXPECT_EQ(state.credits, 0);
}

TEST(SaveText, AStoppedChampionshipIsNotWritten) {
    GameState state;
    // Index 1 is already past the one event listed here, while in full_state it falls within
    // three.
    state.championship = {"series", {"a"}, 1, {0, 0}, {"x"}, {}};
    EXPECT_EQ(save_to_text(state).find("champ"), std::string::npos);
}

TEST(SaveText, OldTimeTrialDefaultsGetTheirHolders) {
    // Time trial 1 (index 0): holders (253 * 0 - k - 1) mod 256 = 0xFF, 0xFE, 0xFD.
    const std::string text = header() +
                             "rank at:AT010001 60 - 0 - 0 -\n"
                             "rank at:AT010001 61 - 0\n"
                             "rank at:AT010001 62 - 0 %FF 0 -\n"
                             "rank at:AT010001 63 car 0 - 0 -\n"
                             "rank at:AT020001 70 - 0 %80\n"
                             "end\n";
    const GameState state = load_from_text(text);
    const auto& first = state.rankings.at("at:AT010001");
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[0].name, "\xFF");
    EXPECT_EQ(first[1].name, "\xFE");
    EXPECT_EQ(first[2].name, "\xFF");  // already a holder of this trial
    EXPECT_EQ(first[3].name, "");
    // Time trial 2: 253 - 0 - 1 = 252.
    EXPECT_EQ(state.rankings.at("at:AT020001")[0].name, "\xFC");
}

}  // namespace
}  // namespace trov::game
