#include <gmock/gmock.h>

#include <vector>

#include "core/color/rgba.h"
#include "model/texture/clut_player.h"
#include "model/texture/tex1.h"
#include "sample/scenery/scenery.h"

namespace trov::sample {
namespace {

constexpr float kTick = 1.0f / 60;

/// The gantry's lamps, restarted as a race does when `before_signal` seconds are left to the start.
ClutPlayer gantry_lamps(float before_signal) {
    const Bytes bytes = roadside_textures();
    ClutPlayer lamps(Tex1::parse(bytes).animations);
    lamps.reset();
    lamps.start_signal(before_signal);
    return lamps;
}

/// Above 0 while the lamps show more red than green, below 0 when green wins.
int red_over_green(const ClutPlayer& lamps) {
    std::vector<std::uint32_t> words(lamps.animations.at(0).entries);
    lamps.colours(0, words.data());
    int balance = 0;
    for (const std::uint32_t word : words) {
        balance += rgba_channel(word, 0) - rgba_channel(word, 1);
    }
    return balance;
}

/// The lamps' balance at each of `seconds`, stepped a tick at a time from the restart.
std::vector<int> balance_at(ClutPlayer lamps, const std::vector<float>& seconds) {
    std::vector<int> out;
    int ticks = 0;
    for (const float at : seconds) {
        for (; ticks * kTick < at; ++ticks) {
            lamps.update(kTick);
        }
        out.push_back(red_over_green(lamps));
    }
    return out;
}

TEST(StartLights, RedThroughTheCountdownAndGreenFromTheSignalOn) {
    ASSERT_EQ(Tex1::parse(roadside_textures()).animations.size(), 1u);
    using testing::Each;
    using testing::Gt;
    using testing::Lt;
    for (const float countdown : {3.0f, 4.0f, 9.0f}) {
        SCOPED_TRACE(countdown);
        const ClutPlayer lamps = gantry_lamps(countdown);
        EXPECT_THAT(balance_at(lamps, {0, 1, 2, countdown - 2 * kTick}), Each(Gt(0)));
        EXPECT_THAT(balance_at(lamps, {countdown + 0.2f, countdown + 5, countdown + 120}),
                    Each(Lt(0)));
    }
}

TEST(StartLights, ARunWithNoCountdownStartsGreen) {
    EXPECT_LT(balance_at(gantry_lamps(0), {0.2f}).front(), 0);
}

}  // namespace
}  // namespace trov::sample
