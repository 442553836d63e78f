/*
 * Saves, lists, reads, renames and deletes replay files in temporary folders, and checks the texts
 * that show them to the player. A replay made in memory by playable() reaches the disk through
 * save_replay(), or as serialized bytes under a chosen name where the test needs a certain date or
 * some damage. It then comes back through list_replays(), which looks at the folder,
 * list_replay_entries(), which also reads the files, or read_replay_file(), which gives one whole.
 * The tests that touch the disk make their own folders, so they can run in any order.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "core/files/host_files.h"
#include "core/time/local_time.h"
#include "race/replay/replay_storage.h"
#include "race/replay/replay_texts.h"
#include "sim/record/race_record.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace trov::race {
namespace {

// The course name goes both into the record and into the replay, so it is copied first and moved
// only afterwards. A recorded_at of 0 leaves the replay untimed: save_replay() then fills in the
// time, while a file written from serialize() stays untimed and is listed after the timed ones.
Replay playable(std::string course, std::uint64_t recorded_at = 0) {
    auto record = std::make_shared<sim::exact::RaceRecord>();
    record->course_name = course;
    record->entries.resize(1);
    Replay replay{.course = std::move(course), .car = "zv_a", .recorded_at = recorded_at};
    replay.inputs.resize(120);
    replay.record = record;
    return replay;
}

TEST(ReplayStorage, SavingNeverOverwrites) {
    const test::TempDir dir;
    const Replay replay = playable("crestpark");
    const auto first = save_replay(replay, dir.path());
    const auto second = save_replay(replay, dir.path());
    ASSERT_TRUE(first && second);
    // The two saves usually fall within the same second, so a name made of course, car and time
    // alone would be the same for both.
    EXPECT_NE(*first, *second);
    EXPECT_EQ(list_replays(dir.path()).size(), 2u);
    // The replay was built with a time of 0, so anything above 0 was put in while saving.
    EXPECT_GT(read_replay_file(*first)->recorded_at, 0u) << "the saving time is stored";
    EXPECT_EQ(read_replay_file(*second)->inputs.size(), 120u);

    // Once every name of the next minute is taken, saving fails instead of replacing one.
    const test::TempDir full;
    // Names carry the local time to the second. Filling 90 of them rather than 60 leaves room for
    // the clock to move on between this reading and the save.
    const std::int64_t now = unix_time();
    for (std::int64_t t = now; t < now + 90; ++t) {
        full.write("crestpark_zv_a_" + format_local_time(t, "%Y%m%d-%H%M%S") + ".zv3replay",
                   "taken");
    }
    EXPECT_FALSE(save_replay(replay, full.path()));
    // The contents are checked too, as a failed save could still have emptied or replaced a file.
    for (const ReplayFile& file : list_replays(full.path())) {
        EXPECT_EQ(full.read_text(file.name), "taken");
    }
}

TEST(ReplayStorage, ListsNewestFirstAndTellsDamage) {
    const test::TempDir dir;
    const test::LogCapture log;
    // The times inside the first two files contradict their names: b was recorded later (2000
    // against 1000) but has the older date in its name. The list of files therefore starts with a,
    // and the list of entries with b.
    dir.write("b_car_20240101-120000.zv3replay", playable("b", 2000).serialize());
    dir.write("a_car_20250101-120000.zv3replay", playable("a", 1000).serialize());
    dir.write("c_car_20230101-120000.zv3replay", playable("c").serialize());
    dir.write("d_car_20220101-120000.zv3replay", playable("d").serialize());
    Bytes old = playable("o").serialize();
    // The eight letters of the magic come first, so this replaces the 32-bit number right behind
    // them. With 11 there the file still gets an entry, but one marked too_old and without ticks.
    store_le<std::uint32_t>(old, 8, 11);
    dir.write("o_car_20210101-120000.zv3replay", old);
    dir.write("x_car_20200101-120000.zv3replay", to_bytes("TROVRPL1 and then nothing good"));
    // None of the next three counts as a replay: a name that is nothing but the extension, an
    // extension in capitals, and a folder. That leaves six of the nine.
    dir.write(".zv3replay", playable("e").serialize());
    dir.write("f_car_20200101-120000.ZV3REPLAY", playable("f").serialize());
    host_make_dir(dir.path("folder.zv3replay"));

    const std::vector<ReplayFile> files = list_replays(dir.path());
    ASSERT_EQ(files.size(), 6u);
    EXPECT_EQ(files[0].name, "a_car_20250101-120000.zv3replay") << "by the time in the name";

    const std::vector<ReplayEntry> entries = list_replay_entries(dir.path());
    std::vector<std::string> order;
    for (const ReplayEntry& entry : entries) {
        // An entry without a course is told by the first letter of its file name, which is the
        // same letter its course would have had.
        order.push_back(entry.replay.course.empty() ? entry.name.substr(0, 1)
                                                    : entry.replay.course);
    }
    // Timed entries newest first, then the untimed ones in name order.
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "c", "d", "o"}));
    EXPECT_TRUE(entries[4].too_old);
    EXPECT_EQ(entries[4].ticks, 0u);
    EXPECT_EQ(entries[0].ticks, 120u);
    // A listed entry keeps the number of ticks but not the inputs, so playing it takes a
    // read_replay_file() of its own.
    EXPECT_TRUE(entries[0].replay.inputs.empty());
    EXPECT_NE(log.warnings().find("Replays: x_car_20200101-120000.zv3replay: "), std::string::npos);

    std::string error;
    EXPECT_FALSE(read_replay_file(dir.path("missing.zv3replay"), &error));
    EXPECT_EQ(error, "cannot read " + dir.path("missing.zv3replay"));
}

TEST(ReplayStorage, AFileLargerThanAnyReplayIsNotRead) {
    const test::TempDir dir;
    const test::LogCapture log;
    const std::string path =
        dir.write("crestpark_zv_a_20240101-120000.zv3replay", playable("crestpark").serialize());
    // The front of the file is still a good replay, so only its size can turn it away. 4 GiB is
    // 2^32, which would wrap to 0 in a 32-bit size and slip under the limit of 268435456.
    ASSERT_EQ(truncate(path.c_str(), 4ll << 30), 0);  // sparse: takes no room

    std::string error;
    EXPECT_FALSE(read_replay_file(path, &error));
    EXPECT_EQ(error, "cannot read " + path + ": 4294967296 bytes, more than 268435456");
    EXPECT_TRUE(list_replay_entries(dir.path()).empty());
    EXPECT_NE(log.warnings().find("Replays: crestpark_zv_a_20240101-120000.zv3replay: "
                                  "4294967296 bytes, more than 268435456"),
              std::string::npos);
}

TEST(ReplayStorage, AFailedRenameLeavesTheFileWhole) {
    const test::TempDir dir;
    Replay replay = playable("crestpark");
    // With this many inputs the file outgrows the limit of 1000 set below, so writing it again
    // must fail.
    replay.inputs.resize(4000);
    const std::string path =
        dir.write("crestpark_zv_a_20240101-120000.zv3replay", replay.serialize());
    const Bytes before = dir.read("crestpark_zv_a_20240101-120000.zv3replay");
    {
        // The limit ends with this block, and the same rename succeeds right after it.
        const test::FileSizeLimit limit(1000);
        EXPECT_FALSE(rename_replay_file(path, "My best lap"));
    }
    EXPECT_EQ(dir.read("crestpark_zv_a_20240101-120000.zv3replay"), before);
    // The new name goes into the title stored in the file. The path does not change, which is why
    // it still serves for reading and deleting.
    EXPECT_TRUE(rename_replay_file(path, "My best lap"));
    EXPECT_EQ(read_replay_file(path)->title, "My best lap");
    EXPECT_TRUE(delete_replay_file(path));
}

TEST(ReplayStorage, FoldersAndSeeding) {
    // A slash at the end of the base is not doubled, "us" has no folder of its own, and an empty
    // base gives a relative path.
    EXPECT_EQ(replay_dir("/saves/", "us"), "/saves/replays");
    EXPECT_EQ(replay_dir("/saves", "jp"), "/saves/replays/jp");
    EXPECT_EQ(replay_dir("", "eu"), "replays/eu");

    const test::TempDir dir;
    ASSERT_TRUE(save_replay(playable("c"), replay_dir(dir.path(), Region::ntsc_u)));
    EXPECT_EQ(seed_replay_dir(dir.path(), "us", Region::ntsc_u), 0);
    // The one replay saved for the region above is what there is to seed with, hence 1. The next
    // call finds the work done and gives 0.
    EXPECT_EQ(seed_replay_dir(dir.path(), "trov_000.02", Region::ntsc_u), 1);
    EXPECT_EQ(seed_replay_dir(dir.path(), "trov_000.02", Region::ntsc_u), 0) << "seeded once";
}

TEST(ReplayTexts, DatesSizesTimesAndNames) {
    EXPECT_EQ(record_date("c_car_20240131-235959.zv3replay"), "2024/01/31");
    EXPECT_EQ(record_date("short.zv3replay"), "");
    // A single character that is no digit voids the whole date.
    EXPECT_EQ(record_date("c_car_2024013x-235959.zv3replay"), "");
    EXPECT_EQ(replay_size_text(0), "0KB");
    EXPECT_EQ(replay_size_text(1024), "1KB");
    // Sizes round up to whole kilobytes, so one byte over 1024 makes 2KB.
    EXPECT_EQ(replay_size_text(1025), "2KB");
    EXPECT_EQ(replay_time_text(-1), "-:--.---");
    EXPECT_EQ(replay_time_text(0), "0:00.000");
    // Minutes run on past 59, as there is no field for hours.
    EXPECT_EQ(replay_time_text(3600), "60:00.000");
    // 83.4565 s is one minute and 23.4565 s, rounded to the nearest thousandth.
    EXPECT_EQ(replay_time_text(83.4565), "1:23.457");

    ReplayEntry entry;
    entry.name = "c_car_20240131-235959.zv3replay";
    // The title comes first if there is one, then the date and time from the file's name, and last
    // the name without its extension.
    EXPECT_EQ(replay_display_name(entry), "2024/01/31 23:59");
    entry.name = "word.zv3replay";
    EXPECT_EQ(replay_display_name(entry), "word");
    entry.replay.title = "Mine";
    EXPECT_EQ(replay_display_name(entry), "Mine");
}

// A replay's title comes with the file, from anyone: the lists show it without what would break
// their lines, move a terminal or turn the text around, and never longer than a caption.
TEST(ReplayTexts, AFilesTitleAndNameAreShownSafe) {
    ReplayEntry entry;
    entry.name = "evil\n\x1b[2Jname.zv3replay";
    EXPECT_EQ(replay_display_name(entry), "evil[2Jname");
    // Of an escape sequence only the control character goes, so "[31m" stays as plain text. The
    // first row also loses a right-to-left override and bytes that are not valid UTF-8, while the
    // second keeps its accents and emoji. The limit counts letters, not bytes: the two bytes of
    // the accented e take one place, leaving kReplayTextLetters - 1 for the rest.
    const std::pair<std::string, std::string> titles[] = {
        {"Lap\n\x1b[31mred\x07 \xE2\x80\xAEgnp.exe \xFF\xC0\xAFok", "Lap[31mred gnp.exe ok"},
        {"R\xC3\xA4ikk\xC3\xB6nen \xF0\x9F\x8F\x81", "R\xC3\xA4ikk\xC3\xB6nen \xF0\x9F\x8F\x81"},
        {std::string(60000, 'A'), std::string(kReplayTextLetters, 'A')},
        {"\xC3\xA9" + std::string(50, 'e'), "\xC3\xA9" + std::string(kReplayTextLetters - 1, 'e')},
        {"\n\r\x1b\xE2\x80\x8B", "evil[2Jname"},  // nothing left to show: the file's name
    };
    for (const auto& [title, shown] : titles) {
        entry.replay.title = title;
        EXPECT_EQ(replay_display_name(entry), shown) << testing::PrintToString(title);
    }
}

}  // namespace
}  // namespace trov::race
