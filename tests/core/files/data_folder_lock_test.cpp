// One writer to a data folder: a process that holds it may ask again by any of the folder's names,
// and a folder is known by whatever stands under its lock file's name.

#include "core/files/data_folder_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_dir.h"

namespace trov {
namespace {

TEST(DataFolderLock, AHolderAskingAgainByAnyNameStillHoldsIt) {
    const test::TempDir dir;
    std::filesystem::create_directories(dir.path("data"));
    std::filesystem::create_directory_symlink(dir.path("data"), dir.path("same"));
    const FolderClaim first = claim_data_folder(dir.path("data"), "trov");
    ASSERT_TRUE(first.held) << first.error << first.holder;
    for (const std::string& name : {dir.path("data"), dir.path("same"), dir.path("data/")}) {
        const FolderClaim again = claim_data_folder(name, "zv3tool");
        EXPECT_TRUE(again.held) << name << ": " << again.holder << again.error;
        EXPECT_FALSE(again.in_use()) << name;
    }
    // The lock file still names the first claim's program.
    EXPECT_TRUE(dir.read_text("data/trov.lock").starts_with("trov (process "))
        << dir.read_text("data/trov.lock");
}

/// Holds the folder's lock from a process of its own until the object goes.
class OtherHolder {
public:
    explicit OtherHolder(const std::string& folder) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        EXPECT_EQ(::pipe(release_), 0);
        child_ = ::fork();
        if (child_ == 0) {
            // Its own copy of the end that lets it go would keep it waiting for ever.
            ::close(release_[1]);
            const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
            const char locked = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
            [[maybe_unused]] const ssize_t told = ::write(ready[1], &locked, 1);
            char any = 0;
            [[maybe_unused]] const ssize_t heard = ::read(release_[0], &any, 1);
            ::_exit(0);
        }
        // Only the child may write, so that one that dies before it says so ends the wait.
        ::close(ready[1]);
        char locked = 0;
        EXPECT_EQ(::read(ready[0], &locked, 1), 1);
        EXPECT_EQ(locked, 'y');
        ::close(ready[0]);
    }
    ~OtherHolder() {
        ::close(release_[1]);
        ::close(release_[0]);
        ::waitpid(child_, nullptr, 0);
    }
    OtherHolder(const OtherHolder&) = delete;
    OtherHolder& operator=(const OtherHolder&) = delete;

private:
    int release_[2] = {-1, -1};
    pid_t child_ = -1;
};

TEST(DataFolderLock, AFolderHeldElsewhereIsRefusedNamingItsHolderIfTheLockFileSays) {
    const std::pair<const char*, const char*> cases[] = {
        {"zv3tool (process 4242)\n", "zv3tool (process 4242)"},
        {"", "another program"},
        {" \n", "another program"},
    };
    for (const auto& [line, holder] : cases) {
        SCOPED_TRACE(line);
        const test::TempDir dir;
        dir.write("data/trov.lock", line);
        const OtherHolder other(dir.path("data"));
        const FolderClaim claim = claim_data_folder(dir.path("data"), "trov");
        EXPECT_FALSE(claim.held);
        EXPECT_TRUE(claim.in_use());
        EXPECT_EQ(claim.holder, holder);
        EXPECT_EQ(dir.read_text("data/trov.lock"), line);  // nothing is written in its folder
    }
}

TEST(DataFolderLock, AFolderIsKnownByWhateverStandsUnderItsLockFilesName) {
    const struct {
        const char* what;
        void (*make)(const std::string& lock);
    } cases[] = {
        {"a file", [](const std::string& lock) { std::ofstream{lock}; }},
        {"a link that leads nowhere",
         [](const std::string& lock) { std::filesystem::create_symlink("nowhere", lock); }},
        {"a folder", [](const std::string& lock) { std::filesystem::create_directory(lock); }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        const test::TempDir dir;
        dir.write("data/saves/career.sav", "career");
        each.make(dir.path("data/trov.lock"));
        const std::string data = std::filesystem::canonical(dir.path("data")).string();
        EXPECT_EQ(enclosing_data_folder(dir.path("data/saves/career.sav")), data);
        EXPECT_EQ(enclosing_data_folder(dir.path("data/saves/new.sav")), data);
        EXPECT_EQ(enclosing_data_folder(dir.path("data")), data);
    }
    const test::TempDir plain;
    EXPECT_EQ(enclosing_data_folder(plain.write("saves/career.sav", "career")), std::nullopt);
}

TEST(DataFolderLock, AFolderHeldByItsOwnLockIsFoundWithoutItsLockFile) {
    const test::TempDir dir;
    dir.write("data/saves/career.sav", "career");
    const std::string data = std::filesystem::canonical(dir.path("data")).string();
    // Another holder: a lock on another handle of the folder, as another process takes it.
    const int other = open(data.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(folder_held_elsewhere(dir.path("data/saves/new.sav")), data);
    EXPECT_EQ(folder_held_elsewhere(dir.path("data/mods/new/car.ini")), data);
    close(other);

    EXPECT_EQ(folder_held_elsewhere(dir.path("data/saves/new.sav")), std::nullopt);
    const FolderClaim claim = claim_data_folder(data, "trov");
    EXPECT_TRUE(claim.held) << "the look gave the lock back: " << claim.holder << claim.error;
    EXPECT_EQ(folder_held_elsewhere(dir.path("data/saves/new.sav")), std::nullopt)
        << "what this process holds is its own";
}

}  // namespace
}  // namespace trov
