/*
 * Checks the list of replays that the theater offers, from the demonstration codes up to finished
 * entries. The expected names are built here by hand and compared with the code list, and the disc
 * test then looks for each listed file on the sample disc. The saved-replay tests go the whole way
 * round: save_replay writes into a temporary folder and replay_theater_entries reads it back. Its
 * first argument picks the source: 1 takes the demonstrations of the disc, 0 the replays of the
 * folder.
 */
#include "menu/career/races/theater_entries.h"

#include <gtest/gtest.h>

#include "data/database/car_database.h"
#include "disc/vfs.h"
#include "game/demos/demonstrations.h"
#include "race/replay/replay_storage.h"
#include "race/replay/replay_texts.h"
#include "sim/record/race_record.h"
#include "tests/data/sample_car_database.h"
#include "tests/support/disc/sample_vfs.h"
#include "tests/support/temp_dir.h"

namespace trov::game {
namespace {

using menu::flow::TheaterEntry;

// Walks the rows and returns the first match. A missing label gives "(none)", which differs from a
// row with an empty value, so a check for equality with "" also proves that the row is there.
std::string info(const TheaterEntry& entry, const std::string& key) {
    for (const auto& [label, value] : entry.info) {
        if (label == key) {
            return value;
        }
    }
    return "(none)";
}

/// The theater's demonstrations as the page names them: every licence's eight tests, licence by
/// licence, then the ten time trials.
std::vector<std::string> expected_demonstration_modes() {
    std::vector<std::string> modes;
    // Six licences of eight tests give 48 names and the trials bring them to 58. The caller
    // compares whole vectors, so order and count matter as much as the names.
    for (const char* licence : {"B", "A", "IB", "IA", "S", "R"}) {
        for (int test = 1; test <= 8; ++test) {
            modes.push_back("License " + std::string(licence) + "-" + std::to_string(test));
        }
    }
    for (int trial = 1; trial <= 10; ++trial) {
        modes.push_back("Time Trial " + std::to_string(trial));
    }
    return modes;
}

TEST(Demonstrations, CodesModesAndFiles) {
    const std::vector<std::string>& codes = demonstration_codes();
    std::vector<std::string> modes;
    for (const std::string& code : codes) {
        modes.push_back(demonstration_mode(code));
    }
    EXPECT_EQ(modes, expected_demonstration_modes());
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.front(), "L0B0001");
    EXPECT_EQ(codes.back(), "AT100001");
    // The trial number is the two digits after "AT": 01 must lose its leading zero and 10 must
    // keep its last one.
    EXPECT_EQ(demonstration_mode("AT010001"), "Time Trial 1");
    EXPECT_EQ(demonstration_mode("AT100001"), "Time Trial 10");
    EXPECT_EQ(demonstration_mode("L0B0001"), "License B-1");
    // A licence of two letters fills both places after the "L", where a licence of one letter has
    // a zero in front, as in "L0B0001".
    EXPECT_EQ(demonstration_mode("LIA0003"), "License IA-3");
    EXPECT_EQ(demonstration_mode("other"), "other");
    EXPECT_EQ(demonstration_file("AT010001"), "TT1_demo");
    EXPECT_EQ(demonstration_file("AT100001"), "TT10_demo");
    EXPECT_EQ(demonstration_file("L0B0001"), "B1_demo");
}

TEST(TheaterEntries, ListsTheDiscsDemonstrations) {
    const Vfs& vfs = test::sample_vfs();
    const data::CarDatabase database = test::sample_car_database();
    const Units units = language_units(text::Language::US);
    // The database and the units go in by address, so both locals have to live through the call.
    const auto entries = replay_theater_entries(1, "", &vfs, {&database, &units});
    ASSERT_FALSE(entries.empty());
    const TheaterEntry* trial = nullptr;
    for (const TheaterEntry& entry : entries) {
        EXPECT_TRUE(vfs.exists("demo/" + entry.path)) << entry.path;
        // Points into the vector, which is const and so cannot move its entries while the pointer
        // is in use.
        trial = entry.path == "AT010001" ? &entry : trial;
    }
    ASSERT_NE(trial, nullptr);
    EXPECT_EQ(trial->kind, TheaterEntry::best_replay);
    EXPECT_FALSE(trial->deletable);
    EXPECT_EQ(info(*trial, "mode"), "Time Trial 1");
    EXPECT_EQ(info(*trial, "comment"), "TT1_demo");
    EXPECT_EQ(info(*trial, "date"), "--/--/----");
    EXPECT_NE(info(*trial, "course"), "");
    EXPECT_NE(info(*trial, "car"), "");
    EXPECT_NE(info(*trial, "power"), "---");
}

TEST(TheaterEntries, WithoutACareerTheTextsAreBlank) {
    const auto entries = replay_theater_entries(1, "", &test::sample_vfs(), {});
    ASSERT_FALSE(entries.empty());
    for (const TheaterEntry& entry : entries) {
        EXPECT_EQ(info(entry, "course"), "");
        EXPECT_EQ(info(entry, "car"), "");
        EXPECT_EQ(info(entry, "power"), "---");
        EXPECT_EQ(info(entry, "course_id"), "");
    }
    // A null disc is accepted and yields an empty list.
    EXPECT_TRUE(replay_theater_entries(1, "", nullptr, {}).empty());
}

TEST(TheaterEntries, ListsSavedReplays) {
    test::TempDir dir;
    race::Replay replay;
    auto record = std::make_shared<sim::exact::RaceRecord>();
    record->course_name = "course_x";
    record->entries.resize(1);
    replay.record = record;
    replay.inputs.resize(60);
    replay.course = "course_x";
    replay.car = "car_a";
    replay.second_car = "car_b";
    replay.total_time = 75.5;
    replay.laps = 2;
    // Stored in PS and shown in horsepower: 200 x 0.9863 is 197.3, hence the 197HP below.
    replay.power_ps = 200;
    ASSERT_TRUE(race::save_replay(replay, dir.path()));
    const auto entries = replay_theater_entries(0, dir.path(), nullptr, {});
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].deletable);
    EXPECT_TRUE(entries[0].playable);
    EXPECT_EQ(info(entries[0], "car"), "car_a / car_b");
    EXPECT_EQ(info(entries[0], "course_id"), "course_x");
    EXPECT_EQ(info(entries[0], "laps"), "2");
    // Without a disc the units are the American release's.
    EXPECT_EQ(info(entries[0], "power"), "197HP");
}

// A saved replay may come from anyone: the texts of its file that the page shows are kept to one
// short line of visible text each.
TEST(TheaterEntries, ASavedReplaysOwnTextsAreShownSafe) {
    test::TempDir dir;
    race::Replay replay;
    auto record = std::make_shared<sim::exact::RaceRecord>();
    record->entries.resize(1);
    replay.record = record;
    replay.inputs.resize(60);
    // The newline, the escape byte and the bell are dropped, while the printable "]0;x" between
    // them stays.
    replay.course = "course\n\x1b]0;x\x07";
    // The three bytes are the UTF-8 form of U+202E, an invisible mark that turns the direction of
    // the text after it. It goes, and does not count towards the limit: "car" uses three letters
    // and the rest are c's.
    replay.car = "car\xE2\x80\xAE" + std::string(100, 'c');
    // 0xFF never occurs in valid UTF-8 and is dropped with the newline. "Bestlap " then has eight
    // characters, which leaves the limit less eight for the exclamation marks.
    replay.title = "Best\nlap \xFF" + std::string(60000, '!');
    ASSERT_TRUE(race::save_replay(replay, dir.path()));
    const auto entries = replay_theater_entries(0, dir.path(), nullptr, {});
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(info(entries[0], "course"), "course]0;x");
    EXPECT_EQ(info(entries[0], "car"), "car" + std::string(race::kReplayTextLetters - 3, 'c'));
    EXPECT_EQ(info(entries[0], "comment"),
              "Bestlap " + std::string(race::kReplayTextLetters - 8, '!'));
}

}  // namespace
}  // namespace trov::game
