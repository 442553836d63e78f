/*
 * Kills the real program with SIGKILL in the middle of a video export, once for PNG and once for
 * MP4 output, and looks at what is left on disk. The helpers poll the videos folder from outside
 * the process, so the kill lands only after some bytes are written. A second run on the same data
 * folder must then leave that folder empty.
 */
#include <gmock/gmock.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "tests/e2e/support/game.h"
#include "tests/support/eventually.h"
#include "tests/support/project_paths.h"
#include "video/mp4/mp4_writer.h"

namespace trov::test {
namespace {

namespace fs = std::filesystem;

/// The entries of a folder, by name; none when it does not exist.
std::vector<std::string> names_in(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code missing;
    // With an error code given, a missing folder yields the end iterator instead of an exception,
    // so the loop body never runs.
    for (const auto& entry : fs::directory_iterator(folder, missing)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

/// Whether anything of an export's has reached the disk, under whatever name.
bool export_under_way(const std::string& videos) {
    // This form throws when the folder is missing, so callers check that it exists first. Files in
    // subfolders count too.
    for (const auto& entry : fs::recursive_directory_iterator(videos, fs::directory_options{})) {
        std::error_code failure;
        if (entry.is_regular_file(failure) && entry.file_size(failure) > 0) {
            return true;
        }
    }
    return false;
}

TEST(KilledExport, LeavesNothingUnderTheFinalNameAndIsSweptAtTheNextStart) {
    for (const std::string output : {"png", "mp4"}) {
        if (output == "mp4" && !video::Mp4Writer::available()) {
            continue;
        }
        SCOPED_TRACE(output);
        const Game game;
        game.data.write("config.ini",
                        "[video_export]\noutput = " + output + "\nheight = 480\nsamples = 16\n");
        const std::string videos = game.data.path("videos");
        // The replay pauses at its start; its menu's fifth row is the video export.
        Process run({program_path("trov"), sample_disc_path(), "--screen", "race", "--msaa", "1"},
                    {{"TROV_DATA_DIR", game.data.path()},
                     {"TROV_RACE", "course=crestpark,auto=1,warp=3,watch=1,pause=1"},
                     {"TROV_KEY_SCRIPT",
                      "wait:30;tap:Tab;wait:10;tap:Down;wait:5;tap:Down;wait:5;"
                      "tap:Down;wait:5;tap:Down;wait:5;tap:Return;wait:10;"
                      "tap:Return"}});
        // A program that exits early also ends the wait; the assertion after it tells that case
        // from an export under way.
        ASSERT_TRUE(eventually([&] {
            return !run.running() || (fs::exists(videos) && export_under_way(videos));
        })) << game.log();
        ASSERT_TRUE(run.running()) << game.log();
        run.signal(SIGKILL);
        run.wait();
        for (const std::string& name : names_in(videos)) {
            EXPECT_THAT(name, testing::StartsWith(".trov-")) << "only a temporary name";
        }
        // The loop above passes on an empty folder, so this proves that the kill did leave
        // something to sweep.
        EXPECT_FALSE(names_in(videos).empty());

        game.shot({"--headless", "--no-gpu"});
        EXPECT_THAT(names_in(videos), testing::IsEmpty()) << "the next start sweeps it";
    }
}

}  // namespace
}  // namespace trov::test
