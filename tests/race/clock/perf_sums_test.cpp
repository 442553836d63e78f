/*
 * Checks how frame and draw times are summed until a report line is due, and that the last line
 * can still be read afterwards.
 */
#include <gtest/gtest.h>

#include "race/clock/perf_sums.h"

namespace trov::race {
namespace {

TEST(PerfSums, ALineIsDueAfterThreeSecondsOfFramesOrWhenForced) {
    PerfSums sums;
    EXPECT_FALSE(sums.take(true)) << "no frame counted";
    sums.add(1000, 2);
    sums.add(1997, 4);
    EXPECT_FALSE(sums.take(false)) << "2997 ms counted";
    sums.add(3, 6);
    const std::optional<PerfSums::Report> due = sums.take(false);
    ASSERT_TRUE(due);
    // The three frames last 1000 + 1997 + 3 = 3000 ms, a mean of 1000, and their draws (2 + 4 + 6)
    // / 3 = 4.
    EXPECT_DOUBLE_EQ(due->frame_ms, 1000);
    EXPECT_DOUBLE_EQ(due->draw_ms, 4);
    EXPECT_DOUBLE_EQ(due->worst_ms, 1997);
    EXPECT_DOUBLE_EQ(sums.last().worst_ms, 1997);

    // Taking the line starts the sums again; the last line's figures stay.
    EXPECT_FALSE(sums.take(true));
    sums.add(16, 1);
    EXPECT_FALSE(sums.take(false));
    const std::optional<PerfSums::Report> forced = sums.take(true);
    ASSERT_TRUE(forced);
    EXPECT_DOUBLE_EQ(forced->frame_ms, 16);
    EXPECT_DOUBLE_EQ(forced->worst_ms, 16);
    EXPECT_DOUBLE_EQ(sums.last().draw_ms, 1);
    EXPECT_FALSE(sums.take(true));
}

}  // namespace
}  // namespace trov::race
