#include "game/animations/prize_count_up.h"

#include <gtest/gtest.h>

#include <limits>

namespace trov::game {
namespace {

PrizeCountUp count_to(std::int64_t target, int delay = 0) {
    PrizeCountUp count;
    count.target = target;
    count.delay = delay;
    return count;
}

/// Frames until the count is done, with the frames that were due a tick.
std::pair<int, std::vector<int>> run(PrizeCountUp& count, int press_at = -1) {
    std::vector<int> ticks;
    int frame = 0;
    for (; count.phase != 3 && frame < 100000; ++frame) {
        if (step_prize_count_up(count, frame == press_at)) {
            ticks.push_back(frame);
        }
    }
    return {frame, ticks};
}

TEST(PrizeCountUp, WaitsItsDelayAndTwoFramesMore) {
    PrizeCountUp count = count_to(1000, 3);
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_FALSE(step_prize_count_up(count, true));
        EXPECT_EQ(count.shown, 0);
        EXPECT_EQ(count.frames, 0);
        EXPECT_EQ(count.presses, 0);
    }
    step_prize_count_up(count, false);
    EXPECT_EQ(count.frames, 1);
}

TEST(PrizeCountUp, StartsSlowlyThenSpeedsUp) {
    PrizeCountUp count = count_to(100000000);
    for (int frame = 0; frame < 2 + 90; ++frame) {
        step_prize_count_up(count, false);
    }
    EXPECT_EQ(count.phase, 1);
    // 5/21 a frame for the first 91 frames: the last of them turns to the second phase.
    step_prize_count_up(count, false);
    EXPECT_EQ(count.shown, 21);
    EXPECT_EQ(count.phase, 2);
    const float slow = count.speed;
    step_prize_count_up(count, false);
    EXPECT_GT(count.speed, slow * 10);
    const auto [frames, ticks] = run(count);
    EXPECT_EQ(count.shown, 100000000);
    EXPECT_LT(frames, 2000);
}

TEST(PrizeCountUp, TicksAtMostEveryThirdFrame) {
    PrizeCountUp count = count_to(50000);
    const auto [frames, ticks] = run(count);
    ASSERT_GT(ticks.size(), 10u);
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        EXPECT_GE(ticks[i] - ticks[i - 1], 3);
    }
    // Nothing is due before a whole unit has gathered: five frames of 5/21 after the wait.
    EXPECT_GE(ticks.front(), 2 + 4);
}

TEST(PrizeCountUp, PressesSpeedUpThenFinish) {
    PrizeCountUp count = count_to(1000000);
    for (int frame = 0; frame < 10; ++frame) {
        step_prize_count_up(count, frame == 2);
    }
    EXPECT_FLOAT_EQ(count.factor, 3);
    EXPECT_FLOAT_EQ(count.speed, 3 * 0.238095239f);
    EXPECT_FALSE(step_prize_count_up(count, true));
    EXPECT_EQ(count.shown, 1000000);
    EXPECT_EQ(count.phase, 3);
}

TEST(PrizeCountUp, ACountAtItsTargetEndsAtOnceWithoutATick) {
    PrizeCountUp count = count_to(500);
    count.shown = 500;
    EXPECT_FALSE(step_prize_count_up(count, false));
    EXPECT_FALSE(step_prize_count_up(count, false));
    EXPECT_FALSE(step_prize_count_up(count, false));
    EXPECT_EQ(count.phase, 3);
    EXPECT_EQ(count.frames, 1);
}

TEST(PrizeCountUp, ACountUpToTheMostASumHoldsEndsThereAndNeverTurnsNegative) {
    // A save may hold credits close to the most there is; a fast frame adds more than is left.
    constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
    PrizeCountUp count = count_to(kMost);
    count.shown = kMost - 500000;
    for (int frame = 0; count.phase != 3 && frame < 100000; ++frame) {
        step_prize_count_up(count, false);
        ASSERT_GE(count.shown, kMost - 500000) << frame;
    }
    EXPECT_EQ(count.shown, kMost);
}

}  // namespace
}  // namespace trov::game
