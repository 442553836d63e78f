/*
 * Checks on a real disk that a write leaves either the old file or the new one whole, and that its
 * temporary files do not stay behind. Failures are brought about by a file size limit, by faults
 * injected at a chosen step and by a tiny file system; afterwards the tests read the file back and
 * list its folder. Further tests cover the sweep of leftover temporaries, places that are moved to
 * their final name once filled, listings, range reads and path handling. Limits and faults last
 * for a scope or until cleared, so they are set after the old files are written.
 */
#include "core/files/host_files.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>

#include "core/files/durable_write.h"
#include "core/files/folder_swap.h"
#include "core/files/paths.h"
#include "core/files/reader.h"
#include "core/files/temporary_place.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/format_error_of.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/write_fault.h"

namespace trov {
namespace {

TEST(HostFiles, FailedWriteLeavesTheOldFileWhole) {
    const test::TempDir dir;
    const std::string path = dir.write("config.ini", "old");
    for (const std::size_t size : {100, 100'000}) {  // Fails on closing; fails on writing.
        // Lives for one pass of the loop, so the reads after it run without the limit. Both sizes
        // are far above its 10 bytes.
        const test::FileSizeLimit limit(10);
        EXPECT_FALSE(write_host_file(path, Bytes(size)));
    }
    EXPECT_EQ(read_host_text(path), "old");
    // One entry means that the temporary files of both failed writes are gone.
    EXPECT_EQ(host_dir_entries(dir.path()).size(), 1u);
}

// Names keep the order of host_dir_entries, which the exact lists below rely on. That listing
// leaves out a link that leads nowhere.
std::vector<std::string> names_in(const std::string& folder) {
    std::vector<std::string> names;
    for (const HostDirEntry& entry : host_dir_entries(folder)) {
        names.push_back(entry.name);
    }
    return names;
}

TEST(HostFiles, AFailureAtAnyStepLeavesOneWholeFileAndSaysWhy) {
    struct Case {
        WriteStep step;
        // The text the file holds after the failed write.
        const char* left;
        const char* reason;
    };
    const Case cases[] = {
        {WriteStep::open, "old", "cannot create the temporary file"},
        {WriteStep::write, "old", "cannot write"},
        {WriteStep::sync_file, "old", "cannot flush the file to the disk"},
        {WriteStep::close, "old", "cannot close"},
        {WriteStep::rename, "old", "cannot rename the temporary file over it"},
        // The new file is in place, but whether it survives a power cut is not known.
        {WriteStep::sync_folder, "new", "cannot flush the folder to the disk"},
    };
    for (const Case& c : cases) {
        const test::TempDir dir;
        const std::string path = dir.write("config.ini", "old");
        const test::LogCapture log;
        // Set only after the old file is written, so that the fault strikes the write under test,
        // and cleared before the file is read back.
        inject_write_fault(c.step);
        EXPECT_FALSE(write_host_text(path, "new")) << c.reason;
        clear_write_fault();
        EXPECT_EQ(read_host_text(path), c.left) << c.reason;
        EXPECT_THAT(names_in(dir.path()), testing::ElementsAre("config.ini")) << c.reason;
        // The warning joins path and reason, as in "Cannot save <path>: cannot close".
        EXPECT_THAT(log.warnings(), testing::HasSubstr("Cannot save " + path + ": " + c.reason));
    }
}

/// A temporary file of ours, last written `age` seconds ago.
std::string leftover(const test::TempDir& dir, const char* name, std::time_t age,
                     std::string_view bytes = "part of a replay") {
    const std::string path = dir.write(name, bytes);
    const timespec when{std::time(nullptr) - age, 0};
    // The first entry is the access time, the second the modification time. They are set after the
    // write, which would otherwise leave the file looking new.
    const timespec times[2] = {when, when};
    EXPECT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    return path;
}

// Name, lock, length and age decide together. A file with bytes and no lock goes even at 5 seconds
// old; an empty one goes at 3600 seconds but stays at 5; a locked one stays at 3600.
TEST(HostFiles, LeftoverTemporaryFilesGoWhenTheirFolderIsNextWritten) {
    const test::TempDir dir;
    leftover(dir, ".trov-0badf00d.tmp", 3600);
    leftover(dir, ".trov-00c0ffee.tmp", 5);  // Its writer let go of it after writing: killed.
    leftover(dir, ".trov-0000abcd.tmp", 3600, "");
    leftover(dir, ".trov-00001234.tmp", 5, "");  // Perhaps a writer that has not locked it yet.
    leftover(dir, ".trov-notours.tmp", 3600);    // Not our pattern.
    leftover(dir, ".trov-0badf00d.bak", 3600);   // Nor these, though as long as ours.
    leftover(dir, ".trov-zzzzzzzz.tmp", 3600);
    const std::string held = leftover(dir, ".trov-0000beef.tmp", 3600);
    // A flock belongs to the open handle, so this one stands in the way of the sweep's handle even
    // within one process. It has to stay open until the write below has swept the folder.
    const int writer = open(held.c_str(), O_RDONLY);  // A slow writer that still holds its file.
    ASSERT_EQ(flock(writer, LOCK_EX), 0);
    ASSERT_TRUE(write_host_text(dir.path("config.ini"), "new"));
    close(writer);
    EXPECT_THAT(
        names_in(dir.path()),
        testing::ElementsAre(".trov-00001234.tmp", ".trov-0000beef.tmp", ".trov-0badf00d.bak",
                             ".trov-notours.tmp", ".trov-zzzzzzzz.tmp", "config.ini"));
}

TEST(HostFiles, AnotherWritersSweepLeavesAFileThatIsNotYetInPlace) {
    const test::TempDir dir;
    const std::string path = dir.path("save.dat");
    // Atomic, because the sweeping thread reads it while this one writes it.
    std::atomic<bool> writing = true;
    std::thread sweeper([&] {  // Another writer in the same folder, sweeping as it starts.
        while (writing) {
            remove_leftover_temporaries(dir.path());
        }
    });
    int failed = 0;
    for (int i = 0; i < 200; ++i) {
        // Failures are counted and not asserted here: a fatal assertion would return while the
        // sweeper is still joinable, and destroying such a thread ends the program.
        failed += write_host_text(path, std::to_string(i)) ? 0 : 1;
    }
    // Cleared before the join, which would otherwise wait for ever.
    writing = false;
    sweeper.join();
    EXPECT_EQ(failed, 0);
    // The loop writes 0 to 199, so the last text is 199.
    EXPECT_EQ(read_host_text(path), "199");
    EXPECT_THAT(names_in(dir.path()), testing::ElementsAre("save.dat"));
}

/// A file system of 64 KiB of its own, where the machine lets the tests mount one.
class SmallFileSystem {
public:
    // Mounting needs privileges that a test run often lacks, so a failure is only noted and the
    // test skips itself.
    SmallFileSystem() { mounted = mount("tmpfs", dir.path().c_str(), "tmpfs", 0, "size=64k") == 0; }
    ~SmallFileSystem() {
        // This body runs before dir is destroyed, so the folder is no longer a mount point when it
        // is removed.
        if (mounted) {
            umount(dir.path().c_str());
        }
    }
    // A copy would unmount the same folder a second time.
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    test::TempDir dir;
    bool mounted = false;
};

TEST(HostFiles, ATemporaryPlaceShowsItsFinalNameOnlyWhenWhole) {
    const test::TempDir dir;
    for (const TemporaryPlace::Kind kind :
         {TemporaryPlace::Kind::file, TemporaryPlace::Kind::folder}) {
        const std::string final_path = dir.path("out");
        std::unique_ptr<TemporaryPlace> place = TemporaryPlace::make(final_path, kind, nullptr);
        ASSERT_TRUE(place);
        // A place for a file is itself the file to write, while a place for a folder already
        // exists as a folder and takes files inside it.
        const std::string inside =
            kind == TemporaryPlace::Kind::file ? place->path() : place->path() + "/frame";
        HostStream stream = host_open_write(inside);
        ASSERT_TRUE(stream && host_write(stream, as_bytes(std::string_view("half"))));
        ASSERT_TRUE(host_close(stream));
        remove_leftover_temporaries(dir.path());  // Another writer's sweep passes over it.
        EXPECT_TRUE(host_path_exists(inside));
        EXPECT_FALSE(host_path_exists(final_path));
        ASSERT_TRUE(place->put_in_place());
        EXPECT_TRUE(host_path_exists(final_path));
        // Once moved, the content no longer belongs to the place: its destructor must leave the
        // final name alone.
        place.reset();
        EXPECT_THAT(names_in(dir.path()), testing::ElementsAre("out"));

        // This time the final name is taken and the place is dropped without being moved, so its
        // destructor has to remove what it made.
        place = TemporaryPlace::make(final_path, kind, nullptr);
        ASSERT_TRUE(place);
        // Copied out, because the path is needed after the place is gone.
        const std::string dropped = place->path();
        place.reset();
        EXPECT_FALSE(host_path_exists(dropped));
        // Clears the name for the next kind, which expects that nothing stands there before its
        // own move.
        std::filesystem::remove_all(final_path);
    }
}

/// A rename into place is kept over a power cut only once the folder it joined is flushed: where
/// that flush fails, the move says so, though what moved is in place. (A folder moved whole
/// flushes its own entries first, and stops there under this fault.)
TEST(HostFiles, EveryMoveIntoPlaceFlushesTheFolderItJoins) {
    const test::TempDir dir;
    // This folder has to stand already: one case moves a file into it and the next joins a folder
    // to it.
    host_make_dir(dir.path("into"));
    using Move = WriteResult (*)(const std::string&, const std::string&);
    struct Case {
        Move move;
        std::string from;
        std::string to;
        // Where to look afterwards. It differs from the target when a folder is moved, since a
        // file inside is looked for.
        std::string in_place;
    };
    // Building the array writes the staged files, before a fault is set. dir.write returns the
    // file's path, so path_parent of staged/joins/inner gives the folder staged/joins to move.
    const Case cases[] = {
        {move_into_place, dir.write("staged/file", "a"), dir.path("into/file"),
         dir.path("into/file")},
        {move_into_place, std::string(path_parent(dir.write("staged/joins/inner", "c"))),
         dir.path("into"), dir.path("into/inner")},
        {replace_folder, std::string(path_parent(dir.write("new/first", "1"))), dir.path("placed"),
         dir.path("placed/first")},
        {replace_folder, std::string(path_parent(dir.write("newer/second", "2"))),
         dir.path("placed"), dir.path("placed/second")},
    };
    // The order matters: the third case puts a folder where nothing stands under "placed", and the
    // fourth replaces that folder.
    for (const Case& move : cases) {
        const test::WriteFault fault(WriteStep::sync_folder);
        const WriteResult moved = move.move(move.from, move.to);
        EXPECT_THAT(moved.reason, testing::HasSubstr("cannot flush the folder of")) << move.to;
        EXPECT_TRUE(host_path_exists(move.in_place)) << move.in_place;
    }

    // The fault is on before the place is made, so making one must not depend on flushing a
    // folder.
    const test::WriteFault fault(WriteStep::sync_folder);
    std::unique_ptr<TemporaryPlace> place =
        TemporaryPlace::make(dir.path("put"), TemporaryPlace::Kind::file, nullptr);
    ASSERT_TRUE(place);
    EXPECT_THAT(place->put_in_place().reason, testing::HasSubstr("cannot flush the folder of"));
    EXPECT_TRUE(host_path_exists(dir.path("put")));
}

TEST(HostFiles, AFolderThatADeadWriterLeftGoesWithTheNextSweep) {
    const test::TempDir dir;
    // Nobody holds a lock on these folders, so they count as left behind although they were
    // written just now, and they go with all they contain.
    dir.write(".trov-0000dead.tmp/frames-000.pngs", "cut short");
    dir.write(".trov-0000beef.tmp/deep/file", "x");
    dir.write("kept/.trov-00000000.tmp", "not in the folder swept");
    remove_leftover_temporaries(dir.path());
    EXPECT_THAT(names_in(dir.path()), testing::ElementsAre("kept"));
}

TEST(HostFiles, AFullFileSystemKeepsTheOldFile) {
    const SmallFileSystem small;
    if (!small.mounted) {
        GTEST_SKIP() << "this machine lets the tests mount no file system";
    }
    const std::string path = small.dir.write("replay.trr", "old");
    // 1 << 20 is 1,048,576 bytes, sixteen times the 65,536 that fit, so the write must run out of
    // room.
    EXPECT_FALSE(write_host_file(path, Bytes(1 << 20, 7)));
    EXPECT_EQ(read_host_text(path), "old");
    EXPECT_THAT(names_in(small.dir.path()), testing::ElementsAre("replay.trr"));
}

TEST(HostFiles, WritingThroughALinkKeepsTheLink) {
    const test::TempDir dir;
    const std::string target = dir.write("synced/config.ini", "old");
    ASSERT_EQ(symlink(target.c_str(), dir.path("config.ini").c_str()), 0);
    EXPECT_TRUE(write_host_text(dir.path("config.ini"), "new"));
    // Read by the target's own path: had the link been replaced by a file, the target would still
    // hold the old text.
    EXPECT_EQ(read_host_text(target), "new");
}

TEST(HostFiles, WhatIsNotOursToReplaceStaysAsItIs) {
    const test::TempDir dir;
    const std::string read_only = dir.write("read-only.ini", "old");
    ASSERT_EQ(chmod(read_only.c_str(), 0444), 0);
    const std::string dangling = dir.path("dangling.ini");
    // Even the folder it points into is missing; the check below makes sure that it is not created
    // for the link's sake.
    ASSERT_EQ(symlink(dir.path("nowhere/config.ini").c_str(), dangling.c_str()), 0);
    const std::string folder = dir.path("folder.ini");
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    const struct {
        std::string path;
        const char* why;
    } cases[] = {
        {read_only, "is read-only"},
        {dangling, "is a link that leads nowhere"},
        {folder, "is not a regular file"},
    };
    for (const auto& [path, why] : cases) {
        SCOPED_TRACE(path);
        // Called directly because its result carries the reason, which is compared for each case.
        const WriteResult written = replace_file_durably(path, as_bytes(std::string_view("new")));
        EXPECT_THAT(written.reason, testing::HasSubstr(why));
    }
    EXPECT_EQ(read_host_text(read_only), "old");
    struct stat info {};
    ASSERT_EQ(lstat(read_only.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0444u);
    EXPECT_TRUE(host_is_link(dangling));
    EXPECT_FALSE(host_path_exists(dir.path("nowhere")));
    EXPECT_TRUE(host_is_directory(folder));
    // The listing passes over the dangling link; no temporary file is left beside them.
    EXPECT_THAT(names_in(dir.path()), testing::UnorderedElementsAre("read-only.ini", "folder.ini"));
}

TEST(HostFiles, AReplacedFileKeepsItsPermissions) {
    const test::TempDir dir;
    // The group's bit that marks a shared folder's files is kept with the rest.
    for (const mode_t mode : {0600, 0644, 02640}) {
        // From the second pass on this rewrites the same file, which works because each mode in
        // the list lets the owner write.
        const std::string path = dir.write("career.sav", "old");
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
        ASSERT_TRUE(write_host_text(path, "new"));
        struct stat info {};
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        // The wider mask takes in the set-group bit; with 0777, 02640 would read as 0640 and its
        // loss would go unseen.
        EXPECT_EQ(info.st_mode & 07777, mode) << std::oct << mode;
        EXPECT_EQ(read_host_text(path), "new");
    }
}

TEST(HostFiles, TellsFilesFoldersAndMissingPathsApart) {
    const test::TempDir dir;
    dir.write("b", "");
    dir.write("a/x", "x");
    dir.write("B", "123");
    const std::vector<HostDirEntry> entries = host_dir_entries(dir.path());
    ASSERT_EQ(entries.size(), 3u);
    // Joined into one string to check the order: capitals sort before small letters, so B comes
    // before a and b.
    EXPECT_EQ(entries[0].name + entries[1].name + entries[2].name, "Bab");
    EXPECT_EQ(entries[0].size, 3u);
    EXPECT_TRUE(entries[1].is_dir);
    EXPECT_EQ(host_file_mtime(dir.path("b")), entries[2].mtime);
    EXPECT_FALSE(host_file_mtime(dir.path("a")));
    // An empty file is a successful read of no bytes, which must differ from the empty optional
    // for a folder or a missing path.
    EXPECT_EQ(read_host_file(dir.path("b")), Bytes());
    EXPECT_FALSE(read_host_file(dir.path("a")));
    EXPECT_FALSE(read_host_file(dir.path("missing")));
}

TEST(File, ReadsRangesAndRefusesThoseBeyondItsEnd) {
    const test::TempDir dir;
    const std::unique_ptr<File> file = File::open(dir.write("f", "abcdef"));
    EXPECT_EQ(as_text(file->read_at(2, 3)), "cde");
    // Offset 6 is the end of the six bytes, and reading nothing there is allowed; offset 7 is
    // refused below even for no bytes.
    EXPECT_TRUE(file->read_at(6, 0).empty());
    // 2 + SIZE_MAX wraps round to 1, so a check that simply added the two would let this through.
    EXPECT_THROW(file->read_at(2, SIZE_MAX), FormatError);
    EXPECT_EQ(test::format_error_of([&] { file->read_at(7, 0); }),
              "read past end of " + file->path());
    EXPECT_FALSE(File::open(dir.path("missing")));
}

TEST(Paths, UntrustedNamesCannotLeaveTheirFolder) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the full length, so the last name has four characters with a zero among
    // them and is not cut to "..". A backslash counts as a separator, and a/.. is refused though
    // it would lead back to the folder itself.
    for (const std::string_view name : {""sv, ".."sv, "../x"sv, "a/../../x"sv, "a\\..\\x"sv,
                                        "a/.."sv, "/etc/x"sv, "\\x"sv, "C:x"sv, "..\0a"sv}) {
        EXPECT_FALSE(safe_join("out", name)) << name;
    }
    // Dots within a longer name are not a step up, so these parts are kept as they are.
    EXPECT_EQ(safe_join("out", "a/..b/c.."), "out/a/..b/c..");
}

TEST(Paths, AParentIsTheFolderThatHoldsTheName) {
    // A file at the root keeps "/" as its parent, while a bare name has an empty one.
    const std::pair<const char*, const char*> cases[] = {
        {"saves/career.sav", "saves"},
        {"/career.sav", "/"},
        {"/data/saves/a", "/data/saves"},
        {"career.sav", ""},
        {"a\\b", "a"},
    };
    for (const auto& [path, parent] : cases) {
        EXPECT_EQ(path_parent(path), parent) << path;
    }
}

TEST(Paths, SuffixGoesIntoTheFileName) {
    // The suffix goes before the dot of the last part; the dot in the folder a.b does not count.
    // Without an extension it goes at the end, and the dot of "./" is not taken for one.
    EXPECT_EQ(path_with_suffix("a.b/out.png", "-1"), "a.b/out-1.png");
    EXPECT_EQ(path_with_suffix("./out", "-1"), "./out-1");
}

}  // namespace
}  // namespace trov
