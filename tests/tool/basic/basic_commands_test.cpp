#include <gmock/gmock.h>

#include <algorithm>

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

constexpr const char* kUsage = "usage: zv3tool <command> <disc.iso|disc.chd> [args]\n\n  ";

TEST(Tool, AWrongCommandLineGivesTheUsageWithoutOpeningTheDisc) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{kTool}, ""},
        {{kTool, "INFO", "none.iso"}, "zv3tool: no command is called 'INFO'\n"},
    };
    for (const auto& [command, error] : cases) {
        const test::ProcessResult result = run(command);
        EXPECT_EQ(result.status, 1);
        EXPECT_THAT(result.out, StartsWith(kUsage));
        EXPECT_LT(result.out.find("  extract <iso>"), result.out.find("  info <iso>"));
        EXPECT_EQ(result.err, error);
    }
    // A command without the arguments it needs shows its own line alone.
    for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
             {kTool, "info"}, {kTool, "extract", "none.iso", "prefix"}}) {
        const test::ProcessResult result = run(command);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "zv3tool: too few arguments for " + command[1] + "\n");
        EXPECT_THAT(result.out, StartsWith(kUsage + command[1] + " <iso> "));
        EXPECT_EQ(std::ranges::count(result.out, '\n'), 3);
    }
    EXPECT_EQ(run({kTool, "info", "none.iso"}).err, "error: Could not open file: none.iso\n");
}

TEST(Tool, HelpIsAnAnswerNotAnError) {
    for (const char* help : {"--help", "-h"}) {
        const test::ProcessResult all = run({kTool, help});
        EXPECT_EQ(all.status, 0);
        EXPECT_THAT(all.out, StartsWith(kUsage));
        EXPECT_THAT(all.out, HasSubstr("\n  save-export <iso> "));
        const test::ProcessResult one = run({kTool, "car", help});
        EXPECT_EQ(one.status, 0);
        EXPECT_EQ(one.err, "");
        EXPECT_THAT(one.out, StartsWith(std::string(kUsage) + "car <iso> <label|model>"));
        EXPECT_THAT(one.out, HasSubstr("print a car's catalogue specs\n"));
    }
}

TEST(Tool, ANumberOrRegionThatACommandDoesNotTakeIsRefusedAndWritesNothing) {
    const test::TempDir dir;
    const std::string disc = test::sample_disc_path();
    const std::string out = dir.path("out");
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"car", disc, "arden_coupe_99", "xx"}, R"(the region takes _us, _eu or jp, not "xx")"},
        {{"livery-template", disc, "arden_coupe", out, "--scale=0"},
         R"(--scale takes a whole number from 1 to 8, not "0")"},
        {{"livery-template", disc, "arden_coupe", out, "--paint=red"},
         R"(--paint takes a whole number, not "red")"},
        {{"seq-wav", disc, "0", out, "--loops=x"}, R"(--loops takes a whole number, not "x")"},
        {{"seq-wav", disc, "first", out}, R"(the sequence takes a whole number, not "first")"},
        {{"engine-wav", disc, "1", "9", out},
         R"(the variant takes a whole number from 0 to 7, not "9")"},
        {{"engine-wav", disc, "1", "0", out, "5"},
         R"(the view takes a whole number from 0 to 4, not "5")"},
        {{"course-shot", disc, "courses/US/kartbay", out, "size=big"},
         R"(size takes a whole number from 1 to 16384, not "big")"},
        {{"video-frames", disc, "stream/opening.pss", out, "-3"},
         R"(first takes a whole number of at least 0, not "-3")"},
        {{"se-wav", disc, "ok", out, "soon"},
         R"(seconds takes a number of at least 0, not "soon")"},
    };
    for (const auto& [words, error] : cases) {
        std::vector<std::string> command{kTool};
        command.insert(command.end(), words.begin(), words.end());
        const test::ProcessResult result = run(command);
        EXPECT_EQ(result.status, 1) << words.front();
        EXPECT_THAT(result.err, testing::EndsWith("error: " + error + "\n"));
        EXPECT_FALSE(host_path_exists(out)) << words.front();
    }
    // The same commands with values they take.
    EXPECT_EQ(run({kTool, "car", disc, "arden_coupe_99", "_us"}).status, 0);
    EXPECT_EQ(run({kTool, "se-wav", disc, "ok", out, "0.5"}).status, 0);
    EXPECT_TRUE(host_path_exists(out));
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
    EXPECT_FALSE(host_path_exists(dir.path("escaped")));
}

TEST(Tool, ExtractGivesBackTheGeneratorsFilesFromEveryKindOfImage) {
    const test::TempDir dir;
    const std::string iso = dir.path("again.iso");
    ASSERT_EQ(
        run({test::program_path("make_sample_disc"), "sample", iso, dir.path("source")}).status, 0);
    EXPECT_EQ(run({"cmp", iso, test::sample_disc_path()}).status, 0)
        << "the image is not repeatable";

    const std::string cd = dir.path("cd.chd");
    const std::string dvd = dir.path("dvd.chd");
    ASSERT_EQ(run({"chdman", "createcd", "-i", iso, "-o", cd, "-c", "cdzl"}).status, 0);
    ASSERT_EQ(
        run({"chdman", "createraw", "-i", iso, "-o", dvd, "-us", "2048", "-hs", "4096"}).status, 0);
    for (const std::string& image : {iso, cd, dvd}) {
        EXPECT_EQ(run({kTool, "extract", image, "", image + ".out"}).status, 0) << image;
        const test::ProcessResult diff = run({"diff", "-rq", dir.path("source"), image + ".out"});
        EXPECT_EQ(diff.status, 0) << diff.out;
    }
}

}  // namespace
}  // namespace trov
