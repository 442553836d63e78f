/*
 * Writes, lists and reads back small files in a temporary folder, to check that a failed write
 * keeps the old file, that links survive a write, and that range reads and path joins refuse what
 * lies outside their bounds.
 */
#include "core/host_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/paths.h"
#include "core/reader.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/format_error_of.h"
#include "tests/support/temp_dir.h"

namespace trov {
namespace {

TEST(HostFiles, FailedWriteLeavesTheOldFileWhole) {
    const test::TempDir dir;
    const std::string path = dir.write("config.ini", "old");
    for (const std::size_t size : {100, 100'000}) {  // Fails on closing; fails on writing.
        // The limit ends with each pass, so the old text is read back without it.
        const test::FileSizeLimit limit(10);
        EXPECT_FALSE(write_host_file(path, Bytes(size)));
    }
    EXPECT_EQ(read_host_text(path), "old");
    // A count of one shows that no partly written file stays beside the old one.
    EXPECT_EQ(host_dir_entries(dir.path()).size(), 1u);
}

TEST(HostFiles, WritingThroughALinkKeepsTheLink) {
    const test::TempDir dir;
    const std::string target = dir.write("synced/config.ini", "old");
    ASSERT_EQ(symlink(target.c_str(), dir.path("config.ini").c_str()), 0);
    EXPECT_TRUE(write_host_text(dir.path("config.ini"), "new"));
    // Reading the target itself proves that the write followed the link.
    EXPECT_EQ(read_host_text(target), "new");
}

TEST(HostFiles, TellsFilesFoldersAndMissingPathsApart) {
    const test::TempDir dir;
    dir.write("b", "");
    dir.write("a/x", "x");
    dir.write("B", "123");
    const std::vector<HostDirEntry> entries = host_dir_entries(dir.path());
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name + entries[1].name + entries[2].name, "Bab");
    EXPECT_EQ(entries[0].size, 3u);
    EXPECT_TRUE(entries[1].is_dir);
    EXPECT_EQ(host_file_mtime(dir.path("b")), entries[2].mtime);
    EXPECT_FALSE(host_file_mtime(dir.path("a")));
    // Empty but present: a folder or a missing path gives no value at all.
    EXPECT_EQ(read_host_file(dir.path("b")), Bytes());
    EXPECT_FALSE(read_host_file(dir.path("a")));
    EXPECT_FALSE(read_host_file(dir.path("missing")));
}

TEST(File, ReadsRangesAndRefusesThoseBeyondItsEnd) {
    const test::TempDir dir;
    const std::unique_ptr<File> file = File::open(dir.write("f", "abcdef"));
    EXPECT_EQ(as_text(file->read_at(2, 3)), "cde");
    EXPECT_TRUE(file->read_at(6, 0).empty());
    // The sum of offset and size would wrap to 1 here, so the size has to be checked against what
    // is left.
    EXPECT_THROW(file->read_at(2, SIZE_MAX), FormatError);
    EXPECT_EQ(test::format_error_of([&] { file->read_at(7, 0); }),
              "read past end of " + file->path());
    EXPECT_FALSE(File::open(dir.path("missing")));
}

TEST(Paths, UntrustedNamesCannotLeaveTheirFolder) {
    using namespace std::string_view_literals;
    // Literals with sv keep the zero inside the last name, which a plain C string would cut to
    // "..".
    for (const std::string_view name : {""sv, ".."sv, "../x"sv, "a/../../x"sv, "a\\..\\x"sv,
                                        "a/.."sv, "/etc/x"sv, "\\x"sv, "C:x"sv, "..\0a"sv}) {
        EXPECT_FALSE(safe_join("out", name)) << name;
    }
    EXPECT_EQ(safe_join("out", "a/..b/c.."), "out/a/..b/c..");
}

TEST(Paths, SuffixGoesIntoTheFileName) {
    // Only the last part of the path is searched for an extension, so a.b stays whole.
    EXPECT_EQ(path_with_suffix("a.b/out.png", "-1"), "a.b/out-1.png");
    EXPECT_EQ(path_with_suffix("./out", "-1"), "./out-1");
}

}  // namespace
}  // namespace trov
