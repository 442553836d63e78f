/*
 * Runs the built zv3tool as a process of its own and checks its exit status, output and error
 * text. The discs are generated and written to a temporary folder. The last test also needs
 * make_sample_disc and the programs cmp, diff and chdman.
 */
#include <gmock/gmock.h>

#include "core/files/host_files.h"
#include "sample/disc/content.h"
#include "tests/support/process.h"
#include "tests/support/project_paths.h"
#include "tests/support/temp_dir.h"

namespace trov {
namespace {

using test::run;
using testing::HasSubstr;
using testing::StartsWith;

const std::string kTool = test::program_path("zv3tool");

TEST(Tool, AWrongCommandLineGivesTheUsageWithoutOpeningTheDisc) {
    struct Case {
        std::vector<std::string> words;
        std::string err;
    };
    // none.iso does not exist, so a command line that got as far as opening it would give the
    // error checked after the loop. The escape character in the fourth name must be missing from
    // the message, so that a name cannot steer the terminal. The last case lacks the output
    // folder.
    const Case cases[] = {
        {{kTool}, ""},
        {{kTool, "info"}, ""},
        {{kTool, "INFO", "none.iso"}, "error: no command is named INFO\n"},
        {{kTool, "no\033[2Jsuch", "none.iso"}, "error: no command is named no[2Jsuch\n"},
        {{kTool, "extract", "none.iso", "prefix"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.words));
        const test::ProcessResult result = run(c.words);
        EXPECT_EQ(result.status, 1);
        EXPECT_THAT(result.out,
                    StartsWith("usage: zv3tool <command> <disc.iso|disc.chd> [args]\n\n  "));
        EXPECT_LT(result.out.find("  extract <iso>"), result.out.find("  info <iso>"));
        EXPECT_EQ(result.err, c.err);
    }
    EXPECT_EQ(run({kTool, "info", "none.iso"}).err, "error: Could not open file: none.iso\n");
}

TEST(Tool, HelpIsTheUsageWithSuccess) {
    // The tool without arguments prints the same text but ends with status 1, as the test above
    // checks.
    const std::string usage = run({kTool}).out;
    for (const char* help : {"--help", "-h"}) {
        const test::ProcessResult result = run({kTool, help});
        EXPECT_EQ(result.status, 0) << help;
        EXPECT_EQ(result.out, usage) << help;
        EXPECT_EQ(result.err, "") << help;
    }
}

TEST(Tool, DescribesAndListsADisc) {
    const test::TempDir dir;
    sample::DiscContent content;
    content.add_file("a/b/c", {});
    content.add_file("a/packed", Bytes(300));
    content.add_file("a/song.ads", Bytes(20));
    const std::string disc = dir.write("a.iso", content.image());
    EXPECT_THAT(
        run({kTool, "info", disc}).out,
        HasSubstr(
            "Serial    : TROV_000.01\nVersion   : 1.00\nVideo     : NTSC\nStatus    : verified ("));
    EXPECT_EQ(run({kTool, "ls", disc, "a"}).out,
              "     <dir>   b/\n       300 z packed\n        20   song.ads\n");
    // The prefix is compared with the path's letters, not with whole folder names: a/p takes
    // a/packed alone.
    EXPECT_EQ(run({kTool, "extract", disc, "a/p", dir.path("out")}).out, "extracted 1 files\n");
}

TEST(Tool, ExtractWritesNothingOutsideItsFolder) {
    const test::TempDir dir;
    sample::DiscContent content;
    content.add_file("../escaped", {});
    const test::ProcessResult result =
        run({kTool, "extract", dir.write("a.iso", content.image()), "", dir.path("out")});
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.err, HasSubstr("refusing to write ../escaped"));
    // From `out`, ../escaped would land here, next to the output folder.
    EXPECT_FALSE(host_path_exists(dir.path("escaped")));
}

TEST(Tool, ExtractGivesBackTheGeneratorsFilesFromEveryKindOfImage) {
    const test::TempDir dir;
    const std::string iso = dir.path("again.iso");
    // The generator also writes the disc's files to `source`, which the extracted ones are
    // compared with below.
    ASSERT_EQ(
        run({test::program_path("make_sample_disc"), "sample", iso, dir.path("source")}).status, 0);
    EXPECT_EQ(run({"cmp", iso, test::sample_disc_path()}).status, 0)
        << "the image is not repeatable";

    const std::string cd = dir.path("cd.chd");
    const std::string dvd = dir.path("dvd.chd");
    ASSERT_EQ(run({"chdman", "createcd", "-i", iso, "-o", cd, "-c", "cdzl"}).status, 0);
    // A unit is one 2048-byte sector, and a hunk of 4096 holds two. The CD image above stores its
    // sectors as CD frames instead, so the two take different ways through the reader.
    ASSERT_EQ(
        run({"chdman", "createraw", "-i", iso, "-o", dvd, "-us", "2048", "-hs", "4096"}).status, 0);
    for (const std::string& image : {iso, cd, dvd}) {
        EXPECT_EQ(run({kTool, "extract", image, "", image + ".out"}).status, 0) << image;
        // diff -r also reports files that are in just one of the folders, so both a lost file and
        // an extra one fail.
        const test::ProcessResult diff = run({"diff", "-rq", dir.path("source"), image + ".out"});
        EXPECT_EQ(diff.status, 0) << diff.out;
    }
}

}  // namespace
}  // namespace trov
