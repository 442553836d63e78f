#include <gmock/gmock.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "core/files/host_files.h"
#include "sample/disc/content.h"
#include "tests/support/eventually.h"
#include "tests/support/process.h"
#include "tests/support/project_paths.h"
#include "tests/support/temp_dir.h"

namespace trov {
namespace {

using test::run;
using testing::HasSubstr;

const std::string kTool = test::program_path("zv3tool");

/// The names in a folder, hidden ones too.
std::vector<std::string> names_in(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::ranges::sort(names);
    return names;
}

class ToolOutputs : public testing::Test {
protected:
    ToolOutputs() {
        sample::DiscContent content;
        content.add_file("a/small", to_bytes("small"));
        content.add_file("a/big", Bytes(1 << 20, 7));
        disc = dir.write("a.iso", content.image());
        host_make_dir(dir.path("out"));
    }

    /// Runs the tool with files cut at 256 kB, as on a full disk.
    test::ProcessResult run_on_full_disk(const std::vector<std::string>& args) const {
        std::vector<std::string> command = {"sh", "-c", "ulimit -f 500 && exec \"$@\"", "sh",
                                            kTool};
        command.insert(command.end(), args.begin(), args.end());
        return run(command);
    }

    test::TempDir dir;
    std::string disc;
};

TEST_F(ToolOutputs, AFailedCommandLeavesNothingUnderItsNames) {
    const std::string movie_like = dir.write("out/old.bin", "old");
    const test::ProcessResult folder =
        run_on_full_disk({"extract", disc, "a/", dir.path("out/new")});
    EXPECT_EQ(folder.status, 1);
    EXPECT_THAT(folder.err, HasSubstr("failed to write " + dir.path("out/new/a/big")));
    EXPECT_THAT(names_in(dir.path("out")), testing::ElementsAre("old.bin"))
        << "no half folder, no staging left";

    const test::ProcessResult file = run_on_full_disk({"extract", disc, "a/big", dir.path("out")});
    EXPECT_EQ(file.status, 1);
    EXPECT_THAT(names_in(dir.path("out")), testing::ElementsAre("old.bin"));
    EXPECT_EQ(dir.read_text("out/old.bin"), "old");

    const test::ProcessResult whole = run({kTool, "extract", disc, "a/", dir.path("out/new")});
    ASSERT_EQ(whole.status, 0) << whole.err;
    EXPECT_THAT(names_in(dir.path("out")), testing::ElementsAre("new", "old.bin"));
    EXPECT_EQ(dir.read("out/new/a/big").size(), 1u << 20);
}

/// The file or folder's number on its file system: a new one has another.
ino_t inode_of(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
    return info.st_ino;
}

TEST_F(ToolOutputs, AFolderThatIsThereTakesTheNewFilesInOneStep) {
    dir.write("out/dump/textures.txt", "older");
    const std::string mine = dir.write("out/dump/mine/notes.txt", "mine");
    const ino_t folder = inode_of(dir.path("out/dump"));
    const ino_t kept = inode_of(mine);
    const test::ProcessResult result =
        run({kTool, "tex-dump", test::sample_disc_path(), dir.path("out/dump"), "race/b"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(inode_of(dir.path("out/dump")), folder) << "a new folder took the name at once";
    EXPECT_EQ(inode_of(mine), kept) << "what was there stays, not copied";
    EXPECT_THAT(dir.read_text("out/dump/textures.txt"), HasSubstr("race/brake.bin"));
    EXPECT_THAT(names_in(dir.path("out/dump/race")), testing::Contains("brake.bin"));
    EXPECT_THAT(names_in(dir.path("out")), testing::ElementsAre("dump"))
        << "no old one, no staging";
}

TEST_F(ToolOutputs, WhatIsInTheWayFollowsOneRule) {
    const std::string target = dir.write("elsewhere/small", "linked");
    host_make_dir(dir.path("out/a"));
    std::filesystem::create_symlink(target, dir.path("out/a/small"));
    ASSERT_EQ(run({kTool, "extract", disc, "a/small", dir.path("out")}).status, 0);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path("out/a/small"))) << "the link stays";
    EXPECT_EQ(dir.read_text("elsewhere/small"), "small");

    const std::string read_only = dir.write("ro/a/small", "mine");
    ASSERT_EQ(chmod(read_only.c_str(), 0444), 0);
    const test::ProcessResult refused = run({kTool, "extract", disc, "a/", dir.path("ro")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(refused.err, HasSubstr(read_only + " is read-only, and is not written over"));
    EXPECT_THAT(refused.err, HasSubstr(dir.path("ro/a/big") + " is not written: the command did"));
    EXPECT_EQ(dir.read_text("ro/a/small"), "mine");
    EXPECT_FALSE(host_path_exists(dir.path("ro/a/big"))) << "a refused run writes nothing";
}

TEST_F(ToolOutputs, AGameHoldingItsDataFolderStopsACommandThatWritesThere) {
    const std::string data = dir.path("data");
    host_make_dir(data);
    const char* holder = R"(
import fcntl, sys
lock = open(sys.argv[1] + "/trov.lock", "w")
fcntl.flock(lock, fcntl.LOCK_EX)
lock.write("trov (process 4242)\n")
lock.flush()
print("held", flush=True)
sys.stdin.read()
)";
    test::Process game({"python3", "-c", holder, data});
    ASSERT_TRUE(test::eventually([&] { return game.out().find("held") != std::string::npos; }))
        << game.err();
    const test::ProcessResult refused = run({kTool, "extract", disc, "a/small", data + "/mods"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(refused.err, HasSubstr("is in use by trov (process 4242)"));
    EXPECT_THAT(names_in(data), testing::ElementsAre("trov.lock"));

    game.close_input();
    game.wait();
    EXPECT_EQ(run({kTool, "extract", disc, "a/small", data + "/mods"}).status, 0);
    EXPECT_EQ(dir.read_text("data/mods/a/small"), "small");

    // With a link where the lock file should be, the game locks the folder itself.
    host_remove(data + "/trov.lock");
    std::filesystem::create_symlink("nowhere", data + "/trov.lock");
    const char* folder_holder = R"(
import fcntl, os, sys
fcntl.flock(os.open(sys.argv[1], os.O_RDONLY), fcntl.LOCK_EX)
print("held", flush=True)
sys.stdin.read()
)";
    test::Process folder_game({"python3", "-c", folder_holder, data});
    ASSERT_TRUE(test::eventually([&] {
        return folder_game.out().find("held") != std::string::npos;
    })) << folder_game.err();
    const test::ProcessResult still_refused =
        run({kTool, "extract", disc, "a/big", data + "/mods"});
    EXPECT_EQ(still_refused.status, 1);
    EXPECT_THAT(still_refused.err, HasSubstr("is in use by another program"));
    EXPECT_FALSE(host_path_exists(dir.path("data/mods/a/big")));
    // Nor does a lock file removed by hand free the folder.
    host_remove(data + "/trov.lock");
    const test::ProcessResult unmarked = run({kTool, "extract", disc, "a/big", data + "/mods"});
    EXPECT_EQ(unmarked.status, 1);
    EXPECT_THAT(unmarked.err, HasSubstr("the folder " + data + " is in use by another program"));
    EXPECT_FALSE(host_path_exists(dir.path("data/mods/a/big")));
    folder_game.close_input();
    folder_game.wait();
}

/// A file written to a pipe or to the standard output is the file alone, byte for byte as one
/// written in place; the lines the command prints go to standard error then.
TEST(ToolStreams, APipeOrTheStandardOutputGetsTheFileAlone) {
    const test::TempDir dir;
    const std::string sample = test::sample_disc_path();
    const std::string career = dir.write("career.sav", "TROV-ZVMODE 1\ncredits 1000\nend\n");
    const std::string card_save = dir.path("game.psu");
    ASSERT_EQ(run({kTool, "save-export", sample, career, card_save}).status, 0);
    struct Case {
        std::vector<std::string> words;  ///< After the disc, before the output.
        const char* printed;
    };
    const Case cases[] = {
        {{"wav", "bgm/start.ads"}, " Hz"},
        {{"save-import", card_save}, "1000 Cr"},
    };
    const char* through_a_pipe = "set -o pipefail; \"$@\" /dev/stdout | cat >\"$0\"";
    const char* into_a_file = "\"$@\" /dev/stdout >\"$0\"";
    for (const Case& call : cases) {
        std::vector<std::string> line = {kTool, call.words.front(), sample};
        line.insert(line.end(), call.words.begin() + 1, call.words.end());
        std::vector<std::string> in_place = line;
        in_place.push_back(dir.path("plain"));
        ASSERT_EQ(run(in_place).status, 0) << call.words.front();
        const Bytes expected = dir.read("plain");
        host_remove(dir.path("plain"));

        for (const char* script : {through_a_pipe, into_a_file}) {
            std::vector<std::string> shell = {"bash", "-c", script, dir.path("written")};
            shell.insert(shell.end(), line.begin(), line.end());
            const test::ProcessResult result = run(shell);
            ASSERT_EQ(result.status, 0) << script << "\n" << result.err;
            EXPECT_EQ(dir.read("written"), expected) << call.words.front() << ": " << script;
            EXPECT_THAT(result.err, HasSubstr(call.printed)) << "the printed line goes aside";
            host_remove(dir.path("written"));
        }
        line.push_back("/dev/null");
        EXPECT_EQ(run(line).status, 0) << call.words.front();
    }
}

TEST(ToolStreams, AFolderOfFilesIsRefusedOverAFileOrAStreamBeforeAnythingIsWritten) {
    const test::TempDir dir;
    const std::string sample = test::sample_disc_path();
    const std::string career = dir.write("career.sav", "TROV-ZVMODE 1\ncredits 1000\nend\n");
    const std::string file = dir.write("card", "mine");
    const test::ProcessResult over_a_file = run({kTool, "save-export", sample, career, file});
    EXPECT_EQ(over_a_file.status, 1);
    EXPECT_THAT(over_a_file.err, HasSubstr(file + " is not a folder"));
    EXPECT_EQ(dir.read_text("card"), "mine");

    // A save folder has no single-file form to send down a pipe, so nothing is said to be done.
    for (const char* script :
         {"set -o pipefail; \"$@\" /dev/stdout | cat >\"$0\"", "\"$@\" /dev/stdout >\"$0\""}) {
        const test::ProcessResult result =
            run({"bash", "-c", script, dir.path("written"), kTool, "save-export", sample, career});
        EXPECT_EQ(result.status, 1) << script;
        EXPECT_THAT(result.err, testing::AnyOf(HasSubstr("is not a folder"),
                                               HasSubstr("is a pipe or a device")))
            << script;
        EXPECT_THAT(result.err, testing::Not(HasSubstr("1000 Cr"))) << script;
        EXPECT_EQ(dir.read("written").size(), 0u) << script;
    }
}

}  // namespace
}  // namespace trov
