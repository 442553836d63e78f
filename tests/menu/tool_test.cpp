/*
 * Runs the zv3tool program as a separate process and checks its menu commands by their output,
 * exit status and written files. The sample disc serves for the cases that should work, and a
 * small disc image written on the spot for the damaged ones. Output files go to a temporary folder
 * of each test.
 */
#include <gmock/gmock.h>

#include "sample/disc/content.h"
#include "sample/kit/texture_set.h"
#include "sample/menu/file_writers.h"
#include "tests/support/process.h"
#include "tests/support/project_paths.h"
#include "tests/support/temp_dir.h"
#include "video/png.h"

namespace trov {
namespace {

using testing::HasSubstr;
using testing::Not;

test::ProcessResult zv3tool(std::vector<std::string> words) {
    // The program's path goes first and the command's words follow it, so callers pass just the
    // words.
    words.insert(words.begin(), test::program_path("zv3tool"));
    return test::run(words);
}

TEST(MenuTool, SurveysAndDumpsTheSampleMenus) {
    const std::string disc = test::sample_disc_path();
    EXPECT_THAT(zv3tool({"menu-survey", disc}).out,
                AllOf(HasSubstr(".mbl: "), Not(HasSubstr("FAIL")), HasSubstr("failed 0\n")));
    // The expected text is a raw string whose line breaks and indentation count: the deeper item
    // is a child of the one above it.
    EXPECT_THAT(zv3tool({"menu-mbl", disc, "menu/option.mbl"}).out,
                HasSubstr(R"(page "view/view" 1 0102 back="option" back_action="" str44=""
  item "multi_wide_mode" action="" link="" str40="" str80="" 0 0014
    item "multi_wide_mode_0" )"));
    EXPECT_THAT(zv3tool({"menu-pmb", disc, "menu/US/option1.pmb"}).out,
                HasSubstr("page 1 \"view/view\": 3 item(s), 1 layer(s)\n"));
}

TEST(MenuTool, ShotShowsTheFocusedItemInAmber) {
    const test::TempDir dir;
    const test::ProcessResult shot =
        zv3tool({"menu-shot", test::sample_disc_path(), "menu/US/option1.pmb", dir.path(), "0",
                 "--focus", "1"});
    EXPECT_EQ(shot.out, "1 page(s) rendered\n");
    const video::PngImage picture = video::decode_png(dir.read("option1_00_option.png"), 640);
    // The pixel reads below reach row 141, so a wrong height has to end the test before them.
    ASSERT_EQ(picture.height, 448u);
    // Both reads take the red channel at column 70. Amber is strong in red, so the focused row at
    // 141 is above 240 while the row at 103 stays below 60.
    EXPECT_LT(rgba_channel(picture.pixels[103 * 640 + 70], 0), 60);
    EXPECT_GT(rgba_channel(picture.pixels[141 * 640 + 70], 0), 240);
}

TEST(MenuTool, ReportsDamageAndRefusesNamesThatLeaveTheFolder) {
    const test::TempDir dir;
    sample::DiscContent content;
    content.add_file("menu/bad.mbl", to_bytes("junk"));
    // Joined to the "out" folder, the name "../x" would put x.png in the temporary folder itself.
    content.add_file(
        "a.imgs", sample::write_imgs({{"../x", sample::texture_set_of({sample::Picture(2, 2)})}}));
    const std::string disc = dir.write("disc.iso", content.image());
    EXPECT_THAT(zv3tool({"menu-survey", disc}).out,
                HasSubstr("  FAIL menu/bad.mbl: not an mbl menu flow file\n"));
    EXPECT_EQ(zv3tool({"menu-imgs", disc, "a.imgs", dir.path("out")}).status, 1);
    // The read throws because no such file was written there, which shows that the refusal came
    // before any writing outside the folder.
    EXPECT_THROW(dir.read("x.png"), std::runtime_error);
}

}  // namespace
}  // namespace trov
