#include "sim/field/remote/plausibility.h"

#include <gtest/gtest.h>

namespace trov::race {
namespace {

net::CarSnapshot moving(std::uint32_t sequence, float x, float speed) {
    net::CarSnapshot s;
    s.sequence = sequence;
    s.seconds = sequence / 60.0f;
    s.state.position = {x, 0, 0};
    s.state.velocity = {speed, 0, 0};
    return s;
}

TEST(OnlineRemoteCarFlags, OverSpeedNeedsHalfASecond) {
    Plausibility check;
    check.top_speed = 50;
    EXPECT_FALSE(check.on_state(moving(1, 0, 100), false));
    int fired_at = 0;
    for (std::uint32_t i = 2; i < 80 && !fired_at; ++i) {
        const auto flag = check.on_state(moving(i, 100 * (i - 1) / 60.0f, 100), true);
        if (flag) {
            EXPECT_EQ(flag->first, net::FlagKind::too_fast);
            EXPECT_FLOAT_EQ(flag->second, 360);
            fired_at = static_cast<int>(i);
        }
    }
    EXPECT_EQ(fired_at, 32);  // 31 steps of 1/60 s: just over half a second
    EXPECT_FALSE(check.fire(net::FlagKind::too_fast, 1)) << "once a race";
}

TEST(OnlineRemoteCarFlags, JumpsAreCaughtUnlessTheGapIsLong) {
    Plausibility check;
    check.on_state(moving(1, 0, 10), false);
    EXPECT_FALSE(check.on_state(moving(32, 100, 10), true)) << "31 steps: not checked";
    const auto flag = check.on_state(moving(33, 110, 10), true);
    ASSERT_TRUE(flag);
    EXPECT_EQ(flag->first, net::FlagKind::jumped);

    Plausibility reset;
    reset.on_state(moving(1, 0, 10), false);
    net::CarSnapshot unchecked = moving(2, 50, 10);
    unchecked.unchecked = true;
    EXPECT_FALSE(reset.on_state(unchecked, false));
}

TEST(OnlineRemoteCarFlags, AccelerationNeedsSamplesAQuarterAndHalfASecondOld) {
    Plausibility check;
    std::optional<Plausibility::Flag> flag;
    float x = 0;
    for (std::uint32_t i = 1; i < 40 && !flag; ++i) {
        const float speed = 3.0f * i;  // 180 m/s a second: far beyond a car
        x += speed / 60;
        flag = check.on_state(moving(i, x, speed), false);
    }
    ASSERT_TRUE(flag);
    EXPECT_EQ(flag->first, net::FlagKind::accelerated);

    Plausibility exempt;
    x = 0;
    for (std::uint32_t i = 1; i < 40; ++i) {
        x += 3.0f * i / 60;
        EXPECT_FALSE(exempt.on_state(moving(i, x, 3.0f * i), true));
    }
}

TEST(OnlineRemoteCarFlags, FinishesAndPredictionErrors) {
    Plausibility check;
    EXPECT_FALSE(check.on_finish(100, 101.5));
    const auto finish = check.on_finish(100, 103);
    ASSERT_TRUE(finish);
    EXPECT_FLOAT_EQ(finish->second, 3);

    EXPECT_FALSE(check.on_prediction_error(9, 1.5, false));
    EXPECT_FALSE(check.on_prediction_error(1, 0.5, false));
    EXPECT_FALSE(check.on_prediction_error(9, 1.0, false));
    const auto miss = check.on_prediction_error(9, 0.6, false);
    ASSERT_TRUE(miss);
    EXPECT_EQ(miss->first, net::FlagKind::unlike_its_car);
}

}  // namespace
}  // namespace trov::race
