#include "game/folders/save_files.h"

#include <gtest/gtest.h>

#include "core/files/host_files.h"
#include "core/time/local_time.h"
#include "game/saves/save_text.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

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
    EXPECT_FALSE(host_path_exists(path + ".tmp"));
    ASSERT_TRUE(write_save(path, career(6)));
    EXPECT_EQ(read_save(path)->credits, 6);
}

TEST(SaveFiles, AFailedWriteKeepsTheOldSave) {
    test::TempDir dir;
    const std::string path = dir.path("a.sav");
    ASSERT_TRUE(write_save(path, career(5)));
    const Bytes before = dir.read("a.sav");
    ASSERT_TRUE(host_make_dir(path + ".tmp"));
    std::string error;
    EXPECT_FALSE(write_save(path, career(6), &error));
    EXPECT_EQ(error, "cannot write " + path + ".tmp");
    EXPECT_EQ(dir.read("a.sav"), before);

    EXPECT_FALSE(write_save(dir.path("missing/b.sav"), career(1), &error));
    EXPECT_EQ(error, "cannot write " + dir.path("missing/b.sav") + ".tmp");
    EXPECT_FALSE(write_save("", career(1), &error));
    EXPECT_EQ(error, "no save file");
}

TEST(SaveFiles, AFailedRenameIsLoggedWithItsReason) {
    test::TempDir dir;
    dir.write("a.sav/keeps/the/folder", "");  // A folder with something in it cannot be replaced.
    const test::LogCapture log;
    std::string error;
    EXPECT_FALSE(write_save(dir.path("a.sav"), career(6), &error));
    EXPECT_EQ(error.rfind("cannot rename to " + dir.path("a.sav") + ": ", 0), 0u) << error;
    EXPECT_NE(log.warnings().find("Cannot save " + dir.path("a.sav") + ": " + error),
              std::string::npos)
        << log.warnings();
}

TEST(SaveFiles, ReadingReportsWhy) {
    test::TempDir dir;
    std::string error;
    EXPECT_FALSE(read_save(dir.path("none.sav"), &error));
    EXPECT_EQ(error, "no save at " + dir.path("none.sav"));
    EXPECT_FALSE(read_save(dir.write("empty.sav", ""), &error));
    EXPECT_EQ(error, "zvmode save: empty");
    EXPECT_FALSE(read_save(dir.write("cut.sav", "TROV-ZVMODE 1\ncredits 1\n"), &error));
    EXPECT_EQ(error, "zvmode save: truncated");
}

TEST(SaveFiles, SettingAsideTwiceGivesANumberedName) {
    test::TempDir dir;
    const std::string path = dir.write("bad.sav", "garbage");
    std::string error;
    const std::string first = set_aside_save(path, &error);
    ASSERT_FALSE(first.empty()) << error;
    EXPECT_TRUE(first.starts_with(path + ".unreadable-"));
    EXPECT_FALSE(host_path_exists(path));
    EXPECT_EQ(*read_host_text(first), "garbage");

    // The names of this second and the next minute are taken, so the call meets a taken name
    // however slowly the machine runs it.
    const std::int64_t now = unix_time();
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
