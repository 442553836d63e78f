/*
 * Runs the text commands of zv3tool on the PAL sample disc, first dumping its strings and fonts,
 * then drawing one French word to a PNG from three kinds of source. The drawings are compared as
 * whole files, so they must agree in every pixel.
 */
#include <gmock/gmock.h>

#include "core/color/rgba.h"
#include "tests/support/process.h"
#include "tests/support/project_paths.h"
#include "tests/support/temp_dir.h"
#include "video/png.h"

namespace trov {
namespace {

using test::run;
using testing::HasSubstr;

const std::string kTool = test::program_path("zv3tool");
const std::string kPalDisc = test::sample_disc_path("sample-pal.iso");

TEST(TextCommands, DumpEveryLanguageAndFont) {
    const test::TempDir dir;
    const test::ProcessResult result = run({kTool, "text", kPalDisc, dir.path()});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr(" keys, 7 languages\n"));
    EXPECT_THAT(dir.read_text("strings/realtime_FR.txt"),
                HasSubstr("RACEDISPLAY_ExamFail\tÉCHEC\n"));
    EXPECT_THAT(dir.read_text("fonts/system_kf_codes.txt"), HasSubstr("306C 3B30 "));
    EXPECT_EQ(
        run({"pngcheck", dir.path("fonts/system_sw_16_v1.png"), dir.path("fonts/system_kf.png")})
            .status,
        0);
}

TEST(TextCommands, RenderTheSameWordsFromEachSourceWithinTheMargins) {
    const test::TempDir dir;
    // Each call writes the same out.png, so its bytes must be read before the next call.
    const auto render = [&](const std::string& words) {
        return run(
            {kTool, "text-render", kPalDisc, "sw_16", words, dir.path("out.png"), "--lang=FR"});
    };
    render("ÉCHEC");
    const Bytes png = dir.read("out.png");
    // The dump test above shows that this key holds the same word in French.
    for (const char* words : {"key:RACEDISPLAY_ExamFail", "hex:81C943484543F"}) {
        EXPECT_EQ(render(words).status, 0);
        EXPECT_TRUE(dir.read("out.png") == png) << words;
    }
    const video::PngImage picture = video::decode_png(png, 512);
    // Pixels run row by row, so the first one unlike the background lies in the topmost inked row.
    // Dividing its index by the width gives that row: index 830 at width 100 is row 8.
    const auto first_ink = std::ranges::find_if(
        picture.pixels, [](std::uint32_t pixel) { return pixel != pack_rgba(0x20, 0x30, 0x60); });
    EXPECT_NEAR((first_ink - picture.pixels.begin()) / picture.width, 8, 2);

    EXPECT_THAT(render("key:NONE").err, HasSubstr("no FR text for NONE\n"));
    EXPECT_EQ(render("hex:zz").status, 1);
}

}  // namespace
}  // namespace trov
