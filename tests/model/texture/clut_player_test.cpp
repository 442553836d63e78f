/*
 * Drives a palette animation player by given time steps and looks at the frame, the next frame and
 * the blend it ends up with. The animations are built so that a frame's colour is its own number,
 * which lets a colour read back name the frame it came from. The cases cover the three modes in
 * both directions, waiting frames and frames without duration.
 */
#include "model/texture/clut_player.h"

#include <gmock/gmock.h>

#include <bit>

namespace trov {
namespace {

using Animation = Tex1::ClutAnimation;
using testing::ElementsAre;

/// One animation on signal 1, whose only colour is its frame's number.
ClutPlayer player_of(std::uint16_t mode, const std::vector<float>& durations) {
    Animation animation;
    animation.signal = 1;
    animation.mode = mode;
    animation.entries = 1;
    for (const float duration : durations) {
        // The colour is added before the frame, so that size() is still this frame's index.
        animation.colors.push_back(animation.frames.size());
        animation.frames.push_back({std::bit_cast<std::uint32_t>(duration)});
    }
    return ClutPlayer({animation});
}

std::vector<std::uint32_t> frames_visited(ClutPlayer player, float dt) {
    // Starting half a frame in keeps steps of 1 in the middle of a frame, away from the borders
    // where rounding would decide.
    player.update(0.5f);
    std::vector<std::uint32_t> frames;
    for (int step = 0; step < 5; ++step) {
        player.update(dt);
        frames.push_back(player.states[0].frame);
    }
    return frames;
}

TEST(ClutPlayer, StepsThroughEachModeInBothDirections) {
    const std::vector<float> three = {1, 1, 1};
    EXPECT_THAT(frames_visited(player_of(Animation::kLoop, three), 1), ElementsAre(1, 2, 0, 1, 2));
    EXPECT_THAT(frames_visited(player_of(Animation::kLoop, three), -1), ElementsAre(2, 1, 0, 2, 1));
    EXPECT_THAT(frames_visited(player_of(Animation::kOnce, three), 1), ElementsAre(1, 2, 2, 2, 2));
    EXPECT_THAT(frames_visited(player_of(Animation::kOnce, three), -1), ElementsAre(0, 0, 0, 0, 0));
    // The cycle is 0, 1, 2, 1, with the end frames shown once per turn. It reads the same
    // backwards, so both directions expect the same frames.
    for (const float dt : {1, -1}) {
        EXPECT_THAT(frames_visited(player_of(Animation::kBackAndForth, three), dt),
                    ElementsAre(1, 2, 1, 0, 1));
    }
}

TEST(ClutPlayer, BlendsWithinAFrameAndRestsOnTheLastOfASingleRun) {
    ClutPlayer player = player_of(Animation::kLoop, {0.5f, 0.5f, 0.5f});
    player.update(1.2f);
    // 1.2 is 0.2 into frame 2, or 0.4 of its duration; blend is the 0.6 still left, and the next
    // frame wraps to 0.
    EXPECT_EQ(player.states[0].next, 0u);
    EXPECT_NEAR(player.states[0].blend, 0.6f, 1e-5);

    player = player_of(Animation::kOnce, {1, 1, 1});
    player.update(1e9f);
    std::uint32_t colour = 0;
    player.colours(0, &colour);
    EXPECT_EQ(colour, 2u);
}

TEST(ClutPlayer, WaitsForItsSignal) {
    // The negative duration makes frame 3 a waiting one, which no amount of time passes without a
    // signal.
    ClutPlayer player = player_of(Animation::kOnce, {1, 1, 1, -1, 1});
    player.update(50);
    player.update(50);
    EXPECT_EQ(player.states[0].frame, 3u);

    // As the start lights do: the waiting frame is reached, and passed, after the given time.
    player.reset();
    player.start_signal(2.5f);
    EXPECT_EQ(player.states[0].frame, 0u);
    player.update(2.4f, 1);
    // Time given to signal 2 must not move an animation on signal 1, which is still 0.1 short of
    // the waiting frame.
    player.update(9, 2);
    EXPECT_EQ(player.states[0].frame, 2u);
    player.update(1.2f, 1);
    EXPECT_EQ(player.states[0].frame, 4u);
}

TEST(ClutPlayer, FramesOfNoDurationEnd) {
    ClutPlayer player = player_of(Animation::kLoop, {0, 0});
    // No step can use up time in a loop whose durations add up to 0, yet both calls must return,
    // with a blend that is a number.
    player.update(1);
    player.update(-5);
    EXPECT_EQ(player.states[0].blend, 1);
}

}  // namespace
}  // namespace trov
