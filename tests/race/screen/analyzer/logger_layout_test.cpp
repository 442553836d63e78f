/*
 * Checks that the analyzer page is blank until a track has a lap, and where its open part ends.
 */
#include "race/screen/analyzer/logger_layout.h"

#include <gtest/gtest.h>

#include "race/menus/analyzer/analyzer.h"

namespace trov::race_screen {
namespace {

TEST(LoggerLayout, ThePageCoversTheFrameBelowItsGaugesAndAllOfItWithoutALap) {
    race::Analyzer page;
    const SDL_FRect frame{160, 0, 960, 720};
    EXPECT_TRUE(logger_layout(page, frame).blank);

    page.track_b.lap_trace.distance = {0, 1};
    const LoggerLayout layout = logger_layout(page, frame);
    EXPECT_FALSE(layout.blank) << "one track's lap is enough";
    EXPECT_FALSE(layout.band) << "no page scene, so no band";
    // The edge scales with the frame's height and moves with its top: a height of 720 at y 0 gives
    // about 432.3, and 448 at y 100 gives 100 + 269 = 369.
    EXPECT_FLOAT_EQ(layout.open_bottom, 269.0f * 720 / 448);
    const SDL_FRect lower{160, 100, 960, 448};
    EXPECT_FLOAT_EQ(logger_layout(page, lower).open_bottom, 369);
}

}  // namespace
}  // namespace trov::race_screen
