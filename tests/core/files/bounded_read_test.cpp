// Whole reads of host files that are bounded by their format: a file at its bound is read, a
// byte more is refused before any is read, and nothing but a regular file is opened.

#include "core/files/bounded_read.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/temp_dir.h"

namespace trov {
namespace {

TEST(BoundedRead, AFileAtItsBoundIsReadWholeAndOneByteMoreIsRefused) {
    const test::TempDir dir;
    const struct {
        std::size_t size;
        std::uint64_t most;
        const char* refusal;
    } cases[] = {
        {0, 0, ""},
        {1, 0, "1 bytes, more than 0"},
        {99, 100, ""},
        {100, 100, ""},
        {101, 100, "101 bytes, more than 100"},
        {4097, 4096, "4097 bytes, more than 4096"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.size);
        const std::string path = dir.write("file", std::string(each.size, 'x'));
        const HostRead read = read_bounded_host_file(path, each.most);
        EXPECT_EQ(read.reason, each.refusal);
        EXPECT_EQ(host_file_refusal(path, each.most), each.refusal);
        EXPECT_FALSE(read.missing);
        const std::optional<Bytes> regular = read_regular_host_file(path, each.most);
        if (*each.refusal) {
            EXPECT_FALSE(read.bytes);
            EXPECT_FALSE(regular);
        } else {
            ASSERT_TRUE(read.bytes);
            EXPECT_EQ(read.bytes->size(), each.size);
            ASSERT_TRUE(regular);
            EXPECT_EQ(*regular, *read.bytes);
        }
    }
}

TEST(BoundedRead, OnlyARegularFileIsOpened) {
    const test::TempDir dir;
    const std::string pipe = dir.path("pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        std::string path;
        const char* reason;
        bool missing;
    } cases[] = {
        {dir.path(), "a folder, not a file", false},
        {pipe, "not a regular file", false},  // opening it would wait for a writer
        {dir.path("missing"), "no such file", true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.path);
        const HostRead read = read_bounded_host_file(each.path, 1000);
        EXPECT_FALSE(read.bytes);
        EXPECT_EQ(read.reason, each.reason);
        EXPECT_EQ(read.missing, each.missing);
        EXPECT_EQ(host_file_refusal(each.path, 1000), each.missing ? "" : each.reason);
    }
}

}  // namespace
}  // namespace trov
