// A passed licence test's medal drawn by the real program: it hangs between the time above it
// and the medal's name below it, so that both read.

#include <gtest/gtest.h>

#include "tests/e2e/support/game.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

/// The ribbon's blue, lit or in shade: blue well above red and green.
bool ribbon_blue(Color c) {
    return c.b > c.r + 60 && c.b > c.g + 40;
}

/// The medal's silver face: light and without a hue.
bool silver(Color c) {
    return c.r > 110 && std::abs(c.r - c.b) < 30 && std::abs(c.g - c.b) < 30;
}

int count(const Shot& shot, float left, float top, float right, float bottom, bool (*is)(Color)) {
    int found = 0;
    for (float y = top; y < bottom; y += 1) {
        for (float x = left; x < right; x += 1) {
            found += is(shot.at(x, y)) ? 1 : 0;
        }
    }
    return found;
}

TEST(Medal, HangsBetweenTheTimeAndItsName) {
    const Game game;
    // The disc's demonstration drives the test to a silver medal, shown 67 frames after the end.
    const Shot shot = game.shot(
        {sample_disc_path(), "--screen", "race", "--msaa", "1"},
        {{"TROV_RACE", "tt_event=L0B0001,demo_drive=1,warp=78"}, {"TROV_SHOT_FRAME", "330"}});
    // The time's line stands at y = 112 of the 448-unit page, the name's at 336; on the 640 by
    // 360 canvas their middles are at y = 90 and 270.
    EXPECT_GT(count(shot, 280, 120, 360, 240, silver), 1000) << "the medal is shown";
    EXPECT_GT(count(shot, 280, 120, 360, 240, ribbon_blue), 0) << "with its ribbon";
    EXPECT_EQ(count(shot, 240, 80, 400, 100, ribbon_blue), 0) << "the ribbon stays under the time";
    // Between the medal's rim and its name's letters, both silver, lies a row of neither.
    bool gap = false;
    for (float y = 240; y < 265 && !gap; y += 1) {
        gap = count(shot, 250, y, 390, y + 1, silver) == 0;
    }
    EXPECT_TRUE(gap) << "the medal stays above its name";
}

}  // namespace
}  // namespace trov::test
