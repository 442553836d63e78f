#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ctime>

#include "core/files/durable_write.h"
#include "core/files/host_files.h"
#include "game/folders/save_files.h"
#include "tests/support/temp_dir.h"

namespace trov::game {
namespace {

constexpr int kKills = 100;

GameState career(std::int64_t credits) {
    GameState state;
    state.credits = credits;
    return state;
}

/// A process that saves careers of rising credits into `path` until it is killed, and says
/// through `report` the credits of each save it finished.
pid_t start_saving(const std::string& path, std::int64_t first, int report) {
    const pid_t child = fork();
    if (child == 0) {
        for (std::int64_t credits = first;; ++credits) {
            if (!write_save(path, career(credits)) ||
                write(report, &credits, sizeof credits) != sizeof credits) {
                _exit(1);
            }
        }
    }
    return child;
}

std::vector<std::string> names_in(const std::string& folder) {
    std::vector<std::string> names;
    for (const HostDirEntry& entry : host_dir_entries(folder)) {
        names.push_back(entry.name);
    }
    return names;
}

/// Makes every file in the folder look a few minutes old.
void age_files(const std::string& folder) {
    const timespec when{std::time(nullptr) - 600, 0};
    const timespec times[2] = {when, when};
    for (const std::string& name : names_in(folder)) {
        utimensat(AT_FDCWD, (folder + "/" + name).c_str(), times, 0);
    }
}

TEST(SaveKills, AKillAtAnyMomentOfASaveLosesNoSaveAndLeavesNothingBehind) {
    const test::TempDir dir;
    const std::string path = dir.path("career.sav");
    std::int64_t saved = 0;
    ASSERT_TRUE(write_save(path, career(saved)));
    for (int kill_count = 0; kill_count < kKills; ++kill_count) {
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        const pid_t child = start_saving(path, saved + 1, report[1]);
        ASSERT_GT(child, 0);
        close(report[1]);
        // The kill comes while the next save is on its way, at whatever step it has reached.
        std::int64_t finished = 0;
        ASSERT_EQ(read(report[0], &finished, sizeof finished), sizeof finished);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        std::int64_t later = 0;
        while (read(report[0], &later, sizeof later) == sizeof later) {
            finished = later;
        }
        close(report[0]);

        // The save on disk is the last one finished or the one after it, never less, never torn.
        std::string error;
        const std::optional<GameState> state = read_save(path, &error);
        ASSERT_TRUE(state) << error;
        EXPECT_GE(state->credits, finished);
        EXPECT_LE(state->credits, finished + 1);
        saved = state->credits;
        for (const std::string& name : names_in(dir.path())) {
            EXPECT_TRUE(name == "career.sav" || is_temporary_name(name)) << name;
        }
    }
    // What a killed save left behind goes with the next save of that folder.
    age_files(dir.path());
    ASSERT_TRUE(write_save(path, career(saved + 1)));
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"career.sav"});
}

}  // namespace
}  // namespace trov::game
