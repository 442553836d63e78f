/*
 * Builds small folder trees on disk, merges, replaces or exchanges them, and looks at what is left
 * under each name. A merge can end in two ways, and the folder's inode number tells them apart: a
 * changed number means a new folder took the name, the same number means the new files joined the
 * old folder. The merge cases after the first share one helper, which prepares the player's
 * folder, notes its inode and merges a new file in, in that order.
 */
#include "core/files/folder_swap.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "core/files/host_files.h"
#include "core/files/temporary_place.h"
#include "tests/support/temp_dir.h"

namespace trov {
namespace {

namespace fs = std::filesystem;

/// Every file below a folder with its text, and every link with where it leads.
std::map<std::string, std::string> tree(const std::string& folder) {
    // The map sorts by relative path, so a comparison does not hang on the order in which the disk
    // lists entries. Folders and pipes get no entry of their own, so an empty folder does not show
    // here.
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string relative = entry.path().lexically_relative(folder).string();
        // Links are asked about first, because is_regular_file follows a link and would list a
        // link to a file as a file.
        if (entry.is_symlink()) {
            entries[relative] = "-> " + fs::read_symlink(entry.path()).string();
        } else if (entry.is_regular_file()) {
            entries[relative] = read_host_text(entry.path().string()).value_or("?");
        }
    }
    return entries;
}

std::vector<std::string> names_in(const std::string& folder) {
    std::vector<std::string> names;
    for (const HostDirEntry& entry : host_dir_entries(folder)) {
        names.push_back(entry.name);
    }
    return names;
}

ino_t inode_of(const std::string& path) {
    struct stat info {};
    // lstat looks at the entry itself, so a link has its own number here and not that of its
    // target.
    EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
    return info.st_ino;
}

TEST(FolderSwap, AFolderMergedInKeepsWhatWasThereAndTakesTheNewVersionsWhole) {
    const test::TempDir dir;
    dir.write("mod/mod.ini", "[mod]");
    dir.write("mod/cars/a.ini", "old a");
    dir.write("mod/files/a.glb", "model a");
    fs::create_symlink("elsewhere", dir.path("mod/link"));
    // Both numbers are taken before the merge: the file's must stay the same, the folder's must
    // change.
    const ino_t kept = inode_of(dir.path("mod/files/a.glb"));
    const ino_t folder = inode_of(dir.path("mod"));

    std::unique_ptr<TemporaryPlace> place =
        TemporaryPlace::make(dir.path("mod"), TemporaryPlace::Kind::folder, nullptr);
    ASSERT_TRUE(place);
    // dir.write wants a path relative to the temporary folder, so the place's own path is turned
    // into one first.
    dir.write(fs::relative(place->path(), dir.path()).string() + "/cars/a.ini", "new a");
    dir.write(fs::relative(place->path(), dir.path()).string() + "/cars/b.ini", "b");
    ASSERT_TRUE(place->merge_in_place());
    // The place goes before the listing, so that the names seen are those left after its
    // destructor has run.
    place.reset();

    EXPECT_EQ(tree(dir.path("mod")), (std::map<std::string, std::string>{
                                         {"cars/a.ini", "new a"},
                                         {"cars/b.ini", "b"},
                                         {"files/a.glb", "model a"},
                                         {"link", "-> elsewhere"},
                                         {"mod.ini", "[mod]"},
                                     }));
    EXPECT_THAT(names_in(dir.path()), testing::ElementsAre("mod")) << "the old one is gone";
    EXPECT_NE(inode_of(dir.path("mod")), folder) << "a new folder took the name in one step";
    EXPECT_EQ(inode_of(dir.path("mod/files/a.glb")), kept) << "old files are not copied";
}

/// A folder of the player's joined by a new one of the same name, with `extra` in it first.
struct Joined {
    // Declared first, so the folder stands before the merge runs and lasts as long as the result
    // is looked at.
    test::TempDir dir;
    WriteResult result;
    ino_t before = 0;

    template <typename Extra>
    explicit Joined(Extra extra) {
        dir.write("out/mine.txt", "mine");
        // Runs after mine.txt is written, so that it may take the write permission away, and
        // before the place is made, so that the merge meets the folder as prepared.
        extra(dir.path("out"));
        before = inode_of(dir.path("out"));
        const std::unique_ptr<TemporaryPlace> place =
            TemporaryPlace::make(dir.path("out"), TemporaryPlace::Kind::folder, nullptr);
        EXPECT_TRUE(place);
        write_host_text(place->path() + "/new.txt", "new");
        // The result is kept and not asserted, because some tests expect the merge to be refused.
        // The place itself goes when the constructor ends, before a test looks at the folder.
        result = place->merge_in_place();
    }

    mode_t mode() const {
        struct stat info {};
        EXPECT_EQ(stat(dir.path("out").c_str(), &info), 0);
        // The mask drops the file type and keeps the permission bits with set-user, set-group and
        // sticky, so the result compares directly with 0700.
        return info.st_mode & 07777;
    }
};

TEST(FolderSwap, AFolderJoinedKeepsItsPermissionsAndWhatCannotBeCarriedOver) {
    const Joined private_one(
        [](const std::string& out) { ASSERT_EQ(chmod(out.c_str(), 0700), 0); });
    ASSERT_TRUE(private_one.result) << private_one.result.reason;
    EXPECT_NE(inode_of(private_one.dir.path("out")), private_one.before) << "joined in one step";
    EXPECT_EQ(private_one.mode(), 0700u);
    EXPECT_EQ(tree(private_one.dir.path("out")),
              (std::map<std::string, std::string>{{"mine.txt", "mine"}, {"new.txt", "new"}}));

    // A pipe cannot be carried over to a new folder, so the new files join the old one instead.
    const Joined with_pipe(
        [](const std::string& out) { ASSERT_EQ(mkfifo((out + "/pipe").c_str(), 0600), 0); });
    ASSERT_TRUE(with_pipe.result) << with_pipe.result.reason;
    EXPECT_EQ(inode_of(with_pipe.dir.path("out")), with_pipe.before);
    // tree() has no entry for a pipe, so it is looked up by itself; lstat tells its type without
    // opening it, which could wait for a writer.
    struct stat pipe {};
    EXPECT_EQ(lstat(with_pipe.dir.path("out/pipe").c_str(), &pipe), 0);
    EXPECT_TRUE(S_ISFIFO(pipe.st_mode));
    EXPECT_EQ(with_pipe.dir.read_text("out/new.txt"), "new");
    EXPECT_THAT(names_in(with_pipe.dir.path()), testing::ElementsAre("out"));
}

TEST(FolderSwap, WhatStandsInTheWayOfANewFileFollowsTheRuleOfOneReplacement) {
    // A link is written through and stays; a read-only file stays as it is. Neither can be
    // judged in one exchange, so the new files join one by one.
    const Joined linked([](const std::string& out) {
        // The target stands beside the folder, not in it, and the link's relative path is resolved
        // from inside the folder: out/../elsewhere.txt.
        write_host_text(out + "/../elsewhere.txt", "elsewhere");
        ASSERT_EQ(symlink("../elsewhere.txt", (out + "/new.txt").c_str()), 0);
    });
    EXPECT_TRUE(linked.result) << linked.result.reason;
    EXPECT_EQ(inode_of(linked.dir.path("out")), linked.before);
    EXPECT_EQ(tree(linked.dir.path("out")),
              (std::map<std::string, std::string>{{"mine.txt", "mine"},
                                                  {"new.txt", "-> ../elsewhere.txt"}}));
    // The text went to the link's target, while the tree above still shows the link.
    EXPECT_EQ(linked.dir.read_text("elsewhere.txt"), "new");

    const Joined kept([](const std::string& out) {
        write_host_text(out + "/new.txt", "kept");
        ASSERT_EQ(chmod((out + "/new.txt").c_str(), 0444), 0);
    });
    // The test is not skipped for the superuser, who could write to a file of mode 0444, so the
    // refusal has to follow from the mode bits.
    EXPECT_THAT(kept.result.reason, testing::HasSubstr("read-only"));
    EXPECT_EQ(inode_of(kept.dir.path("out")), kept.before);
    EXPECT_EQ(kept.dir.read_text("out/new.txt"), "kept");

    // A plain file is replaced in the exchange, and its permission bits stay.
    const Joined replaced([](const std::string& out) {
        write_host_text(out + "/new.txt", "old");
        ASSERT_EQ(chmod((out + "/new.txt").c_str(), 0600), 0);
    });
    ASSERT_TRUE(replaced.result) << replaced.result.reason;
    EXPECT_NE(inode_of(replaced.dir.path("out")), replaced.before);
    EXPECT_EQ(replaced.dir.read_text("out/new.txt"), "new");
    struct stat info {};
    ASSERT_EQ(stat(replaced.dir.path("out/new.txt").c_str(), &info), 0);
    // 0600 was set on the old file, so these bits were carried from it to the file that replaced
    // it.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

TEST(FolderSwap, AFolderOfAnotherOwnerIsNotReplacedByACopyOfOurs) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only the superuser writes in another user's folder";
    }
    constexpr uid_t kNobody = 65534;
    const Joined theirs([](const std::string& out) {
        ASSERT_EQ(chown(out.c_str(), kNobody, kNobody), 0);
        // The subfolder starts out as the superuser's own, so it needs a chown as well; the loop
        // below checks both levels.
        ASSERT_EQ(mkdir((out + "/sub").c_str(), 0755), 0);
        ASSERT_EQ(chown((out + "/sub").c_str(), kNobody, kNobody), 0);
    });
    ASSERT_TRUE(theirs.result) << theirs.result.reason;
    EXPECT_EQ(inode_of(theirs.dir.path("out")), theirs.before) << "joined entry by entry";
    for (const char* folder : {"out", "out/sub"}) {
        struct stat info {};
        ASSERT_EQ(stat(theirs.dir.path(folder).c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, kNobody) << folder;
    }
    EXPECT_EQ(theirs.dir.read_text("out/new.txt"), "new");
}

TEST(FolderSwap, AReadOnlyFolderIsNotReplacedByAWritableCopy) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "a folder is never read-only to the superuser";
    }
    const Joined read_only([](const std::string& out) { ASSERT_EQ(chmod(out.c_str(), 0555), 0); });
    // The reason names the file that could not be added, and the tree below shows that nothing was
    // changed.
    EXPECT_THAT(read_only.result.reason, testing::HasSubstr("new.txt"));
    EXPECT_EQ(inode_of(read_only.dir.path("out")), read_only.before);
    EXPECT_EQ(tree(read_only.dir.path("out")),
              (std::map<std::string, std::string>{{"mine.txt", "mine"}}));
    // Entries cannot be removed from a folder without write permission, so it is given back before
    // the temporary folder goes.
    chmod(read_only.dir.path("out").c_str(), 0755);
}

TEST(FolderSwap, AReplacedFolderHoldsOnlyTheNewOne) {
    const test::TempDir dir;
    dir.write("place/old.txt", "old");
    dir.write("new/new.txt", "new");
    // The new folder comes first and the name it takes second. Unlike a merge, nothing of the old
    // content stays.
    ASSERT_TRUE(replace_folder(dir.path("new"), dir.path("place")));
    EXPECT_EQ(tree(dir.path("place")), (std::map<std::string, std::string>{{"new.txt", "new"}}));
    EXPECT_THAT(names_in(dir.path()), testing::ElementsAre("place"));

    dir.write("newer/newer.txt", "newer");
    // The file goes before its folder, so that the folder is empty when it is removed and the next
    // call finds the name free.
    host_remove(dir.path("place/new.txt"));
    host_remove(dir.path("place"));
    ASSERT_TRUE(replace_folder(dir.path("newer"), dir.path("place"))) << "where nothing is";
    EXPECT_EQ(tree(dir.path("place")),
              (std::map<std::string, std::string>{{"newer.txt", "newer"}}));
}

TEST(FolderSwap, TwoNamesAreExchangedWhole) {
    const test::TempDir dir;
    dir.write("a/one", "1");
    dir.write("b/two", "2");
    ASSERT_EQ(exchange_names(dir.path("a"), dir.path("b")), Exchange::done);
    EXPECT_EQ(tree(dir.path("a")), (std::map<std::string, std::string>{{"two", "2"}}));
    EXPECT_EQ(tree(dir.path("b")), (std::map<std::string, std::string>{{"one", "1"}}));
    // An exchange needs something under both names; with one missing it fails instead of turning
    // into a plain rename.
    EXPECT_EQ(exchange_names(dir.path("a"), dir.path("missing")), Exchange::failed);
}

}  // namespace
}  // namespace trov
