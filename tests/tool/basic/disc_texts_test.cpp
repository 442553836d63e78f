// What a disc names (a menu page, a sound, a song) reaches the terminal without the controls it
// may hold, while the files the tool writes keep every byte.

#include <gmock/gmock.h>

#include "audio/files/mads_index.h"
#include "audio/files/se_index.h"
#include "core/files/host_files.h"
#include "menu/files/mbl_file.h"
#include "sample/disc/content.h"
#include "sample/menu/file_writers.h"
#include "sample/sound/writers.h"
#include "tests/support/process.h"
#include "tests/support/project_paths.h"
#include "tests/support/temp_dir.h"

namespace trov {
namespace {

using test::run;
using testing::HasSubstr;
using testing::Not;

const std::string kTool = test::program_path("zv3tool");

/// A name that would clear the screen (ESC and a C1 CSI) and forge a line of its own, ending in
/// a letter of the game's own encoding, which starts no UTF-8.
const std::string kForged =
    "a\x1b[2Jb\xC2\x9B"
    "31mc\nERROR d\x81\xE9";
/// What is left of it to show.
const std::string kShown = "a[2Jb31mcERROR d\\x81\\xE9";

sample::DiscContent forged_content() {
    sample::DiscContent content;
    content.add_file("menu/forged.mbl", sample::write_mbl({{kForged}}));
    const sound::SoundEffect effect{kForged, 1, 0, 0};
    content.add_file(sound::kSeIndexPath, sample::write_se_index({&effect, 1}));
    sound::MadsIndex songs;
    songs.groups.push_back({{"forged", "forged.ads", kForged, kForged}});
    content.add_file(sound::kMadsIndexPath, sample::write_mads_index(songs));
    return content;
}

TEST(ToolTexts, ADiscsNamesArePrintedWithoutTheirControlCharacters) {
    const test::TempDir dir;
    const std::string disc = dir.write("forged.iso", forged_content().image());
    for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
             {"menu-mbl", disc, "menu/forged.mbl"}, {"se", disc}, {"bgm", disc}}) {
        std::vector<std::string> command = {kTool};
        command.insert(command.end(), words.begin(), words.end());
        const test::ProcessResult result = run(command);
        EXPECT_EQ(result.status, 0) << words[0] << ": " << result.err;
        EXPECT_THAT(result.out, HasSubstr(kShown)) << words[0];
        EXPECT_THAT(result.out, Not(HasSubstr("\x1b"))) << words[0];
        EXPECT_THAT(result.out, Not(HasSubstr("\xC2\x9B"))) << words[0];
        EXPECT_THAT(result.out, Not(HasSubstr("\x81"))) << words[0];
        EXPECT_THAT(result.out, Not(HasSubstr("\nERROR"))) << words[0];
    }
}

TEST(ToolTexts, ExtractWritesTheFilesThatHoldThemByteForByte) {
    const test::TempDir dir;
    const sample::DiscContent content = forged_content();
    const std::string disc = dir.write("forged.iso", content.image());
    ASSERT_EQ(run({kTool, "extract", disc, "", dir.path("out")}).status, 0);
    const Bytes mbl = sample::write_mbl({{kForged}});
    EXPECT_EQ(read_host_file(dir.path("out/menu/forged.mbl")), mbl);
}

}  // namespace
}  // namespace trov
