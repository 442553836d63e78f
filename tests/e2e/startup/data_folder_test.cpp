/*
 * Starts real copies of the program on shared folders and checks that the later one is refused,
 * with the folder it wanted left as it was. The usual path is to start a holder, wait until its
 * log shows it running, stop it with SIGSTOP, take a snapshot, run a second copy to its end and
 * compare. A stopped holder keeps its lock but cannot write, which makes the comparison
 * meaningful. The last test instead lays out the remains of a killed run and checks what one start
 * does with them.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <string>

#include "core/files/host_files.h"
#include "tests/e2e/support/game.h"
#include "tests/support/eventually.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

using testing::HasSubstr;

/// Every file and folder under a folder with its bytes and its modification time: two equal
/// snapshots saw no write.
std::map<std::string, std::string> snapshot(const std::string& folder) {
    // Keyed by path, so a file added or removed changes the map as well. The time is kept to the
    // nanosecond beside the bytes, so a file rewritten with the same contents still differs.
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        struct stat info {};
        // lstat takes the time of a symbolic link itself, not of what it points to, so a link that
        // leads nowhere can be recorded too.
        lstat(entry.path().c_str(), &info);
        std::string state =
            std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec) + " ";
        if (entry.is_regular_file()) {
            // A file that cannot be read is marked "?" rather than left out, so its time still
            // counts.
            state += read_host_text(entry.path().string()).value_or("?");
        }
        entries[entry.path().string()] = state;
    }
    return entries;
}

/// The real program, not behind `timeout`, so that a kill reaches it.
std::unique_ptr<Process> start_game(const Game& game) {
    // With no wrapper between, the pid of this Process is also the one that the refusal message is
    // expected to name.
    return std::make_unique<Process>(
        std::vector<std::string>{program_path("trov"), "--headless", "--no-gpu"},
        std::map<std::string, std::string>{{"TROV_DATA_DIR", game.data.path()},
                                           {"SDL_VIDEO_DRIVER", "dummy"}});
}

/// Whether a copy started on the game's folder is running: its log names the folder it uses.
bool has_started(const Game& game) {
    // This is polled from the moment the process starts, so the log's existence is checked before
    // its text is asked for.
    return host_path_exists(game.data.path("trov.log")) &&
           game.log().find("User data: ") != std::string::npos;
}

TEST(DataFolder, ASecondCopySaysTheFolderIsInUseAndWritesNothing) {
    const Game game = Game::without_display();
    game.data.write("config.ini", "[game]\nlanguage = en\n");
    const std::unique_ptr<Process> first = start_game(game);
    ASSERT_TRUE(eventually([&] { return has_started(game); })) << first->err();
    // Held still, the first copy writes nothing more, so any change is the second one's.
    first->signal(SIGSTOP);
    const std::map<std::string, std::string> before = snapshot(game.data.path());

    const ProcessResult second =
        game.run({"--headless", "--no-gpu", "--shot", game.data.path("shot.png")});
    EXPECT_EQ(second.status, 1);
    EXPECT_THAT(second.err,
                HasSubstr("is in use by trov (process " + std::to_string(first->pid()) + ")"));
    EXPECT_THAT(second.err, HasSubstr("This copy ends without writing anything"));
    EXPECT_EQ(snapshot(game.data.path()), before);

    // However the holder ends, the system lets go of its lock.
    first->signal(SIGKILL);
    // A stopped process cannot act on most signals, but SIGKILL ends it all the same. Sending it
    // before SIGCONT means the copy never gets to run on and write.
    first->signal(SIGCONT);
    first->wait();
    // A picture with a width shows that a new start got past the lock and ran, with nothing
    // cleaned up by hand in between.
    const Shot after = game.shot({"--headless", "--no-gpu"});
    EXPECT_GT(after.width, 0u);
}

TEST(DataFolder, AFolderThatAnArgsFileMovesToIsHeldToo) {
    const Game game = Game::without_display();
    const std::unique_ptr<Process> first = start_game(game);
    ASSERT_TRUE(eventually([&] { return has_started(game); })) << first->err();
    first->signal(SIGSTOP);
    const std::map<std::string, std::string> before = snapshot(game.data.path());

    // A second folder whose arguments send the run on to the first one's.
    const TempDir other;
    // The run begins with TROV_DATA_DIR set to the other folder, and the args file there sets it
    // again. The refusal must therefore come from the folder finally used, not from the one first
    // given.
    other.write("args.txt", "--env\nTROV_DATA_DIR=" + game.data.path() + "\n");
    const ProcessResult second =
        game.run({"--headless", "--no-gpu", "--shot", other.path("shot.png")},
                 {{"TROV_DATA_DIR", other.path()}});
    EXPECT_EQ(second.status, 1);
    EXPECT_THAT(second.err,
                HasSubstr("is in use by trov (process " + std::to_string(first->pid()) + ")"));
    EXPECT_EQ(snapshot(game.data.path()), before);
    first->signal(SIGKILL);
    first->signal(SIGCONT);
    first->wait();
}

TEST(DataFolder, ALockFileThatCannotBeOpenedStillKeepsASecondCopyOut) {
    const Game game = Game::without_display();
    // The link's target does not exist, so the name trov.lock is taken but there is no lock file
    // behind it.
    std::filesystem::create_symlink("nowhere", game.data.path("trov.lock"));
    const std::unique_ptr<Process> first = start_game(game);
    ASSERT_TRUE(eventually([&] { return has_started(game); })) << first->err();

    // The holder is left running here, because no snapshots are compared and a write of its own
    // would do no harm.
    const ProcessResult second =
        game.run({"--headless", "--no-gpu", "--shot", game.data.path("shot.png")});
    EXPECT_EQ(second.status, 1);
    // No process number is expected here, unlike in the tests where the lock file is intact.
    EXPECT_THAT(second.err, HasSubstr("is in use by another program"));
    first->signal(SIGKILL);
    first->wait();
    // is_symlink looks at the link itself, so this shows that neither copy replaced it with a real
    // file.
    EXPECT_TRUE(std::filesystem::is_symlink(game.data.path("trov.lock")));
}

TEST(DataFolder, TheLockHoldsWhenItsFileIsRemovedByHand) {
    const Game game = Game::without_display();
    const std::unique_ptr<Process> first = start_game(game);
    ASSERT_TRUE(eventually([&] { return has_started(game); })) << first->err();
    first->signal(SIGSTOP);
    // Removed while the holder is stopped, so it cannot make the file again, and before the
    // snapshot, so the removal does not count as a change.
    ASSERT_TRUE(std::filesystem::remove(game.data.path("trov.lock")));
    const std::map<std::string, std::string> before = snapshot(game.data.path());

    const ProcessResult second =
        game.run({"--headless", "--no-gpu", "--shot", game.data.path("shot.png")});
    EXPECT_EQ(second.status, 1);
    EXPECT_THAT(second.err, HasSubstr("The user data folder"));
    // The second copy must still be refused with no file left to find, but the message now names
    // no process.
    EXPECT_THAT(second.err, HasSubstr("is in use by another program"));
    EXPECT_EQ(snapshot(game.data.path()), before);
    first->signal(SIGKILL);
    first->signal(SIGCONT);
    first->wait();
}

/// Two copies, each on a data folder of its own, that save into one folder elsewhere.
class SharedSaveFolder : public testing::Test {
protected:
    void SetUp() override {
        // Both copies get the same save folder while their data folders differ, so only the save
        // folder can be what the second one is refused for.
        for (const Game* game : {&first_game, &second_game}) {
            game->data.write("config.ini", "[saves]\nfolder = " + saves.path() + "\n");
        }
        saves.write("saves/career.sav", "TROV-ZVMODE 1\ncredits 5\nend\n");
        first = start_game(first_game);
        // "User data: " alone would not show that the copy has come to its save folder, so the
        // wait also asks for the log line that names it. Stopping it earlier could leave the
        // folder not yet held.
        ASSERT_TRUE(eventually([&] {
            return has_started(first_game) && first_game.log().find("Save folder: ") != npos;
        })) << first->err();
        first->signal(SIGSTOP);
    }

    void TearDown() override {
        // TearDown runs even when SetUp failed, so there may be no process yet. If there is one it
        // is probably stopped and would not end by itself.
        if (first) {
            first->signal(SIGKILL);
            first->signal(SIGCONT);
            first->wait();
        }
    }

    /// The second copy is refused, and writes nothing in the save folder.
    void expect_second_copy_refused(const std::string& holder) const {
        // Only the shared folder is compared. The second copy's own data folder is not held by the
        // first, and changes there are not checked.
        const std::map<std::string, std::string> before = snapshot(saves.path());
        const ProcessResult second = second_game.run(
            {"--headless", "--no-gpu", "--shot", second_game.data.path("shot.png")});
        EXPECT_EQ(second.status, 1);
        EXPECT_THAT(second.err, HasSubstr("The save folder " + saves.path()));
        EXPECT_THAT(second.err, HasSubstr("is in use by " + holder));
        EXPECT_THAT(second.err, HasSubstr("This copy ends without writing anything"));
        EXPECT_EQ(snapshot(saves.path()), before);
    }

    static constexpr auto npos = std::string::npos;
    const Game first_game = Game::without_display();
    const Game second_game = Game::without_display();
    const TempDir saves;
    // Declared last and so destroyed first, before the folders that the process uses.
    std::unique_ptr<Process> first;
};

TEST_F(SharedSaveFolder, TheSecondCopySaysTheFolderIsInUseAndWritesNothingThere) {
    expect_second_copy_refused("trov (process " + std::to_string(first->pid()) + ")");

    // The tool will not write a career into it either, with --force or without.
    const std::string career = saves.path("saves/career.sav");
    const std::string psu = second_game.data.path("career.psu");
    const std::string tool = program_path("zv3tool");
    // Exporting only reads the career, so it must succeed while the folder is held. It also
    // supplies the file that the import below needs, so that the import's failure comes from the
    // lock and not from a missing source.
    ASSERT_EQ(Process({tool, "save-export", sample_disc_path(), career, psu}).wait(), 0);
    Process import({tool, "save-import", sample_disc_path(), psu, career, "--force"});
    EXPECT_EQ(import.wait(), 1);
    EXPECT_THAT(import.err(), HasSubstr("is in use by trov"));
    // The exit status alone would not rule out a partly written career, so the text is compared
    // with what SetUp wrote.
    EXPECT_EQ(saves.read_text("saves/career.sav"), "TROV-ZVMODE 1\ncredits 5\nend\n");
}

TEST_F(SharedSaveFolder, ItStaysHeldWhenItsLockFileIsRemovedByHand) {
    // SetUp has already stopped the holder, so it cannot put the file back before the second copy
    // looks.
    ASSERT_TRUE(std::filesystem::remove(saves.path("trov.lock")));
    expect_second_copy_refused("another program");
}

// The second copy's save folder lies below the first one's data folder instead of being the same
// folder. The message must name the save folder as the one refused, yet give the process that
// holds the data folder above it.
TEST(DataFolder, ASaveFolderInsideAnotherCopysDataFolderIsThatCopys) {
    const Game first_game = Game::without_display();
    const Game second_game = Game::without_display();
    first_game.data.write("saves/career.sav", "TROV-ZVMODE 1\ncredits 5\nend\n");
    const std::string saves = first_game.data.path("saves");
    second_game.data.write("config.ini", "[saves]\nfolder = " + saves + "\n");
    const std::unique_ptr<Process> first = start_game(first_game);
    ASSERT_TRUE(eventually([&] { return has_started(first_game); })) << first->err();
    first->signal(SIGSTOP);
    const std::map<std::string, std::string> before = snapshot(saves);
    const ProcessResult second =
        second_game.run({"--headless", "--no-gpu", "--shot", second_game.data.path("shot.png")});
    EXPECT_EQ(second.status, 1);
    EXPECT_THAT(second.err, HasSubstr("The save folder " + saves));
    EXPECT_THAT(second.err,
                HasSubstr("is in use by trov (process " + std::to_string(first->pid()) + ")"));
    EXPECT_EQ(snapshot(saves), before);
    first->signal(SIGKILL);
    first->signal(SIGCONT);
    first->wait();
}

TEST(DataFolder, WhatAKilledRunLeftHalfMadeIsSweptAtTheNextStart) {
    const Game game = Game::without_display();
    // Two remains of one mod install: M was only partly copied, while .old-N is a whole mod that
    // had been set aside. The first must be dropped and the second returned to mods/N under its
    // own name.
    game.data.write(".mod-install/.trov-0000dead.tmp/M/cars/half.ini", "cut");
    game.data.write(".mod-install/.trov-0000dead.tmp/.old-N/mod.ini", "[mod]\nname = N\n");
    game.data.write("mods.staging/0123abcd/mod.ini", "cut");
    game.data.write("videos/.trov-0000beef.tmp/frames-000.pngs", "cut");
    // A finished video beside the temporary one, to show that the sweep goes by name and does not
    // empty the videos folder.
    game.data.write("videos/trov-video-1/README.txt", "whole");
    game.shot({"--headless", "--no-gpu"});
    EXPECT_EQ(game.data.read_text("mods/N/mod.ini"), "[mod]\nname = N\n") << "put back";
    EXPECT_FALSE(host_path_exists(game.data.path("mods/M")));
    // The install folder itself stays and must be empty, whereas mods.staging below must be gone
    // altogether. is_empty throws if the folder is missing, so that would fail the test too.
    EXPECT_TRUE(std::filesystem::is_empty(game.data.path(".mod-install")));
    EXPECT_FALSE(host_path_exists(game.data.path("mods.staging")));
    EXPECT_FALSE(host_path_exists(game.data.path("videos/.trov-0000beef.tmp")));
    EXPECT_TRUE(host_path_exists(game.data.path("videos/trov-video-1/README.txt")));
}

}  // namespace
}  // namespace trov::test
