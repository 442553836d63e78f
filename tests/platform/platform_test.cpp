/*
 * Checks the small decisions made around a run: whether it opens a window, which event types count
 * as player input, how it is paced, how large it draws and which folders it uses. The functions
 * under test are called directly with plain values, so no window or device is needed. Most tests
 * walk a list of inputs and print the failing one, and those that expect warnings hold a log
 * capture for their whole length.
 */
#include <gmock/gmock.h>

#include <map>

#include "platform/aspect.h"
#include "platform/document_tree.h"
#include "platform/launcher.h"
#include "platform/render_scale.h"
#include "platform/windowless.h"
#include "tests/support/log_capture.h"

namespace trov::platform {
namespace {

TEST(Windowless, OptionsOutrankVariablesWhichOutrankScripts) {
    const struct {
        std::vector<std::string> args;
        std::map<std::string, std::string> variables;
        bool windowless;
    } cases[] = {
        {{}, {}, false},
        {{"--shot", "out.png"}, {}, true},
        {{"disc.iso", "--shot"}, {}, false},
        {{"--headless", "--visible"}, {}, false},
        {{"--visible", "--headless"}, {{"TROV_VISIBLE", "1"}}, true},
        {{"--shot", "out.png"}, {{"TROV_VISIBLE", "1"}, {"TROV_HEADLESS", "1"}}, false},
        {{}, {{"TROV_HEADLESS", "1"}}, true},
        {{}, {{"TROV_HEADLESS", "yes"}}, false},
        {{}, {{"TROV_RACE", "laps=1"}}, true},
        {{}, {{"TROV_RACE", ""}}, false},
    };
    for (const auto& c : cases) {
        // The pointer stays good because it points into the case's own map, which outlives the
        // call. An unset variable gives null and a set but empty one gives "", and the table needs
        // both.
        const EnvLookup lookup = [&](const char* name) {
            return c.variables.contains(name) ? c.variables.at(name).c_str() : nullptr;
        };
        // The pointer difference prints the index of the failing case.
        EXPECT_EQ(windowless_run(c.args, lookup), c.windowless) << &c - cases;
    }
    EXPECT_FALSE(windowless_run({}, {}));
}

TEST(Windowless, TellsThePlayersEventsFromOthers) {
    // These are mostly range ends, paired with the refused values below: 0x20C counts and 0x20B
    // does not, 0x20F counts and 0x210 does not, 0x4FF counts and 0x500 does not.
    for (const unsigned type :
         {0x20C, 0x20F, 0x300, 0x4FF, 0x650, 0x700, 0x900, 0x1001, 0x1200, 0x13FF}) {
        EXPECT_TRUE(is_real_input(type)) << type;
    }
    for (const unsigned type : {0x100, 0x20B, 0x210, 0x500, 0x800, 0x1100, 0x2000}) {
        EXPECT_FALSE(is_real_input(type)) << type;
    }
}

TEST(Windowless, TheLastValidPaceWins) {
    const test::LogCapture log;
    EXPECT_EQ(pace_from_args({"--pace", "30", "--pace", "display"}).mode, Pace::Mode::display);
    // "fast" is refused with a warning and the last --pace has no value, so the 1000 read before
    // them stays.
    EXPECT_EQ(pace_from_args({"--pace", "1000", "--pace", "fast", "--pace"}).fps, 1000);
    EXPECT_THAT(log.warnings(), testing::HasSubstr("--pace fast: expected"));
    // The whole text has to be a plain number within the limits: a sign, a space, a unit or hex
    // digits refuse it.
    for (const char* bad :
         {"", "0.5", "1001", "60fps", "nan", "60.0000000000000", " 60", "0x3c", "+60"}) {
        EXPECT_FALSE(parse_pace(bad)) << bad;
    }
    EXPECT_EQ(parse_pace("1e3")->fps, 1000);
}

TEST(RenderScale, ParsesAndClamps) {
    EXPECT_EQ(parse_render_scale("  1.5x "), 1.5f);
    EXPECT_EQ(parse_render_scale("0.1"), 0.5f);
    EXPECT_EQ(parse_render_scale("9"), 4.0f);
    for (const char* automatic : {"", " auto ", "nan", "inf", "x"}) {
        EXPECT_FALSE(parse_render_scale(automatic)) << automatic;
    }
}

TEST(RenderScale, FollowsTheWindowSize) {
    // The automatic scale aims at 900 lines here. At 2160 lines that would be about 0.42, so the
    // lower limit of 0.5 applies.
    EXPECT_FLOAT_EQ(auto_render_scale(2400, 1080, true), 900.0f / 1080);
    EXPECT_EQ(auto_render_scale(3840, 2160, true), 0.5f);
    EXPECT_EQ(auto_render_scale(3840, 2160, false), 1);
    EXPECT_FLOAT_EQ(dynamic_ceiling(3840, 2160), 1440.0f / 2160);
    EXPECT_EQ(dynamic_ceiling(0, 2160), 1);
    EXPECT_EQ(supersample_limit(8192, 4096), 2);
    EXPECT_EQ(supersample_limit(20000, 100), 1);
}

TEST(Aspect, DecidesTheGameWidth) {
    // The width is 360 times the window's shape, held to 480..1440: 2400 / 1080 gives 800, a
    // square gives 360 and is raised to 480, and 5:1 gives 1800 and is cut to 1440.
    EXPECT_EQ(game_width(parse_aspect(" fill "), 2400, 1080), 800);
    EXPECT_EQ(game_width(Aspect::fill, 1000, 1000), 480);
    EXPECT_EQ(game_width(Aspect::fill, 5000, 1000), 1440);
    EXPECT_EQ(game_width(Aspect::fill, 0, 1080), 640);
    EXPECT_EQ(game_width(parse_aspect(aspect_value(Aspect::standard)), 2400, 1080), 480);
    // Names are matched by case, so this unknown one gives 640, as does a window without a width.
    EXPECT_EQ(game_width(parse_aspect("Fill"), 2400, 1080), 640);
}

TEST(Launcher, MovesTheCacheOnlyWhenItNamesAFolder) {
    EXPECT_EQ(launcher_data_dir("/data"), "/data/");
    EXPECT_EQ(cache_dir("/u/", "/data"), "/u/cache/");
    EXPECT_EQ(cache_dir("/u/", ""), "/u/");
    EXPECT_EQ(cache_dir("/u/", nullptr), "/u/");
    EXPECT_FALSE(launcher_installed("true"));
}

TEST(DocumentTree, EndsAtTheTreeId) {
    EXPECT_EQ(document_tree_of("content://a/tree/X/sub"), "content://a/tree/X");
    EXPECT_TRUE(is_document_tree_path("content://a/tree/X"));
    for (const char* other : {"content://a/tree/X/document/Y", "content://a/tree/", "content://a",
                              "/home/a/tree/X", ""}) {
        EXPECT_FALSE(is_document_tree_path(other)) << other;
    }
}

}  // namespace
}  // namespace trov::platform
