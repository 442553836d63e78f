/*
 * Checks how a split screen picks its orientation and how it divides the canvas into two views
 * with their HUD areas.
 */
#include <gtest/gtest.h>

#include "race/screen/view.h"

namespace trov::race_screen {
namespace {

TEST(SplitScreen, ThePresetThenTheSettingChooseTheOrientation) {
    struct Case {
        const char* preset;
        const char* setting;
        bool wide;
        bool horizontal;
    };
    // The preset is asked first, so "h" beats a "vertical" setting; "auto" follows the shape,
    // which puts a wide canvas side by side.
    for (const Case& c : {Case{"h", "vertical", false, true}, Case{"vertical", "", false, false},
                          Case{"", "", false, true}, Case{"", "auto", true, false},
                          Case{"", "horizontal", true, true}, Case{"", "other", false, false}}) {
        EXPECT_EQ(split_horizontal(c.preset, c.setting, c.wide), c.horizontal)
            << c.preset << "/" << c.setting;
    }
}

TEST(SplitScreen, HalvesStackOrStandSideBySide) {
    const SplitLayout stacked = split_layout(640, 360, true);
    EXPECT_EQ(stacked.views[1].y, 180);
    EXPECT_EQ(stacked.views[0].h, 180);
    EXPECT_EQ(stacked.huds[1].y, stacked.views[1].y);
    // Side by side, each half is 330 wide; the view shrinks to 240 high and starts at 55, while
    // its HUD keeps the full 330.
    const SplitLayout beside = split_layout(660, 330, false);
    EXPECT_EQ(beside.views[1].x, 330);
    EXPECT_EQ(beside.views[0].y, 55);
    EXPECT_EQ(beside.views[0].h, 240);
    EXPECT_EQ(beside.huds[0].h, 330);
}

}  // namespace
}  // namespace trov::race_screen
