/*
 * Checks writing, reading and setting aside a single save file on a real temporary folder.
 * `write_save` goes through a temporary file that is renamed into place, so the tests break single
 * steps of that with `WriteFault` and then look at what is left in the folder. Failures come back
 * as false or an empty result, with the reason in `error`.
 */
#include "game/folders/save_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>

#include "core/files/host_files.h"
#include "core/time/local_time.h"
#include "game/saves/save_text.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/write_fault.h"

namespace trov::game {
namespace {

GameState career(std::int64_t credits) {
    GameState state;
    state.credits = credits;
    return state;
}

TEST(SaveFiles, WritesThroughATemporaryFileAndReadsBack) {
    test::TempDir dir;
    const std::string path = dir.path("a.sav");
    ASSERT_TRUE(write_save(path, career(5)));
    ASSERT_TRUE(write_save(path, career(6)));
    EXPECT_EQ(read_save(path)->credits, 6);
    // One entry means that the second write replaced the first save and that no temporary file
    // stayed behind.
    EXPECT_EQ(host_dir_entries(dir.path()).size(), 1u);
}

TEST(SaveFiles, AFailedWriteKeepsTheOldSaveAndSaysWhy) {
    test::TempDir dir;
    const std::string path = dir.path("a.sav");
    ASSERT_TRUE(write_save(path, career(5)));
    const Bytes before = dir.read("a.sav");
    std::string error;
    // Both faults strike before the new file has taken the save's name, so the old bytes must be
    // there unchanged and the temporary file gone.
    for (const WriteStep step : {WriteStep::write, WriteStep::rename}) {
        // Lives for one pass of the loop, so each step fails on its own.
        const test::WriteFault fault(step);
        EXPECT_FALSE(write_save(path, career(6), &error));
        // `rfind` with position 0 can match at the start alone, so this asks whether the error
        // begins with that text; the system's own reason follows it.
        EXPECT_EQ(error.rfind("cannot write " + path + ": cannot ", 0), 0u) << error;
        EXPECT_EQ(dir.read("a.sav"), before);
        EXPECT_EQ(host_dir_entries(dir.path()).size(), 1u);
    }

    // A missing folder is not made on the way: the write fails and names the path. An empty path
    // has an error of its own.
    EXPECT_FALSE(write_save(dir.path("missing/b.sav"), career(1), &error));
    EXPECT_EQ(error.rfind("cannot write " + dir.path("missing/b.sav") + ": ", 0), 0u) << error;
    EXPECT_FALSE(write_save("", career(1), &error));
    EXPECT_EQ(error, "no save file");
}

TEST(SaveFiles, TheLastRenameIsFlushedToo) {
    // A save is whole on disk only once its folder's new entry is: a folder that cannot be
    // flushed is a failed save.
    test::TempDir dir;
    // This step comes after the rename, unlike the two faults above. So a false from `write_save`
    // does not mean that the old save is still there: here the new one is already in place and can
    // be read.
    const test::WriteFault fault(WriteStep::sync_folder);
    std::string error;
    EXPECT_FALSE(write_save(dir.path("a.sav"), career(6), &error));
    EXPECT_EQ(error, "cannot write " + dir.path("a.sav") +
                         ": cannot flush the folder to the disk: " + "Input/output error");
    const std::optional<GameState> saved = read_save(dir.path("a.sav"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->credits, 6);  // In place; only its flush failed.
    EXPECT_EQ(host_dir_entries(dir.path()).size(), 1u);
}

TEST(SaveFiles, AFailedWriteIsLoggedWithItsReason) {
    test::TempDir dir;
    // Writing a file below "a.sav" makes "a.sav" itself a folder.
    dir.write("a.sav/keeps/the/folder", "");  // A folder is never replaced by a save.
    const test::LogCapture log;
    std::string error;
    EXPECT_FALSE(write_save(dir.path("a.sav"), career(6), &error));
    EXPECT_EQ(error, "cannot write " + dir.path("a.sav") + ": " + dir.path("a.sav") +
                         " is not a regular file, and is not written over");
    EXPECT_TRUE(host_is_directory(dir.path("a.sav/keeps/the")));
    EXPECT_THAT(log.warnings(), testing::HasSubstr("Cannot save " + dir.path("a.sav") + ": "));
}

TEST(SaveFiles, ReadingReportsWhy) {
    test::TempDir dir;
    std::string error;
    EXPECT_FALSE(read_save(dir.path("none.sav"), &error));
    EXPECT_EQ(error, "no save at " + dir.path("none.sav"));
    EXPECT_FALSE(read_save(dir.write("empty.sav", ""), &error));
    EXPECT_EQ(error, "zvmode save: empty");
    // The header and one field are valid, but the rest of the save is not there. It must be
    // refused and not read as a career with defaults.
    EXPECT_FALSE(read_save(dir.write("cut.sav", "TROV-ZVMODE 1\ncredits 1\n"), &error));
    EXPECT_EQ(error, "zvmode save: truncated");
    // Stretches the file to 4 * 2^30 = 4294967296 bytes without writing them. The reader must turn
    // it down by its size, the limit being 67108864 bytes (64 MiB), instead of loading it. The
    // `ll` is needed because 4 << 30 does not fit an `int`.
    ASSERT_EQ(truncate(dir.write("huge.sav", "TROV-ZVMODE 1\n").c_str(), 4ll << 30), 0);
    EXPECT_FALSE(read_save(dir.path("huge.sav"), &error));
    EXPECT_EQ(error,
              "no save at " + dir.path("huge.sav") + ": 4294967296 bytes, more than 67108864");
}

TEST(SaveFiles, SettingAsideTwiceGivesANumberedName) {
    test::TempDir dir;
    const std::string path = dir.write("bad.sav", "garbage");
    std::string error;
    // Setting aside renames the file: the old path is free afterwards and the content lives on
    // under the returned name.
    const std::string first = set_aside_save(path, &error);
    ASSERT_FALSE(first.empty()) << error;
    EXPECT_TRUE(first.starts_with(path + ".unreadable-"));
    EXPECT_FALSE(host_path_exists(path));
    EXPECT_EQ(*read_host_text(first), "garbage");

    // The names of this second and the next minute are taken, so the call meets a taken name
    // however slowly the machine runs it.
    const std::int64_t now = unix_time();
    // Takes 61 names, this second and the 60 after it. Each must be spelt just as `set_aside_save`
    // spells it, or the call would find its first choice free and the "-2" below would not appear.
    for (std::int64_t second = now; second <= now + 60; ++second) {
        dir.write("bad.sav.unreadable" + format_local_time(second, "-%Y%m%d-%H%M%S"), "taken");
    }
    dir.write("bad.sav", "garbage 2");
    const std::string second = set_aside_save(path, &error);
    ASSERT_FALSE(second.empty()) << error;
    EXPECT_TRUE(second.ends_with("-2")) << second;
    EXPECT_EQ(*read_host_text(second), "garbage 2");
}

}  // namespace
}  // namespace trov::game
