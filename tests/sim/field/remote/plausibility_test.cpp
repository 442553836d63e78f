#include "sim/field/remote/plausibility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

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

// A car at 30 m/s stops dead against a barrier just after one state; on a slow machine the next
// state taken is 27 steps later. The mean of the two velocities misses by 6.25 m, which the gap
// and the change of velocity allow; a move no crash gives is still a jump, over a gap or a step.
TEST(OnlineRemoteCarFlags, AJumpAllowsForACrashInTheGapBetweenStates) {
    struct Row {
        const char* name;
        std::uint32_t sequence;
        float x;
        bool jumped;
    };
    for (const Row& row :
         {Row{"a crash in a gap of 27 steps", 28, 0.5f, false},
          Row{"30 m in a gap of 27 steps", 28, 30, true}, Row{"7 m in one step", 2, 7, true}}) {
        Plausibility check;
        check.on_state(moving(1, 0, 30), true);
        const auto flag = check.on_state(moving(row.sequence, row.x, 0), true);
        EXPECT_EQ(flag.has_value(), row.jumped) << row.name;
        if (flag) {
            EXPECT_EQ(flag->first, net::FlagKind::jumped) << row.name;
        }
    }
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

net::CarSnapshot lapped(std::uint32_t sequence, int laps) {
    net::CarSnapshot s = moving(sequence, sequence / 6.0f, 10);
    s.laps = static_cast<std::uint8_t>(laps);
    return s;
}

// A finish is judged by the race times of the car's own states, however late or bunched they
// come: a slow machine that has taken states only up to 40 s waits on a finish at 60 s.
TEST(OnlineRemoteCarFlags, FinishesAreJudgedByTheCarsOwnStates) {
    using Finish = Plausibility::Finish;
    struct Row {
        const char* name;
        std::vector<std::pair<std::uint32_t, int>> states;  // sequence (1/60 s), laps
        Finish verdict;
        float gap;
    };
    const std::vector<Row> rows = {
        {"states still late", {{600, 1}, {2400, 1}}, Finish::waiting, 0},
        {"late, just past the time", {{3700, 1}}, Finish::waiting, 1.6667f},
        {"bunched past the line", {{3500, 1}, {3660, 2}}, Finish::seen, 0},
        {"a long gap around the line", {{2400, 1}, {4800, 2}}, Finish::seen, 0},
        {"still racing long after", {{3000, 1}, {3900, 1}}, Finish::unseen, 5},
        {"finished long before", {{2400, 1}, {3000, 2}}, Finish::unseen, 10},
    };
    for (const Row& row : rows) {
        Plausibility check;
        check.race_laps = 2;
        for (const auto& [sequence, laps] : row.states) {
            check.on_state(lapped(sequence, laps), true);
        }
        EXPECT_EQ(check.finish(60), row.verdict) << row.name;
        EXPECT_NEAR(check.finish_gap(60), row.gap, 1e-3) << row.name;
    }
}

TEST(OnlineRemoteCarFlags, PredictionErrors) {
    Plausibility stalled;
    EXPECT_FALSE(stalled.on_prediction_error(9, 2.5, false)) << "one miss over a stall of 2.5 s";
    EXPECT_FALSE(stalled.on_prediction_error(9, 0.4, false));

    // 1.5 s of misses, 0.5 s of good predictions, then misses until more than 2 s are counted.
    Plausibility check;
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(check.on_prediction_error(9, 0.25, false));
    }
    EXPECT_FALSE(check.on_prediction_error(1, 0.25, false));
    EXPECT_FALSE(check.on_prediction_error(1, 0.25, false));
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(check.on_prediction_error(9, 0.25, false));
    }
    const auto miss = check.on_prediction_error(9, 0.25, false);
    ASSERT_TRUE(miss);
    EXPECT_EQ(miss->first, net::FlagKind::unlike_its_car);
}

// Each limit exactly, and just past it: a speed of 1.15 times the car's top and 4 m/s more, held
// for more than half a second; a jump of 6 m, checked over a gap of up to half a second.
TEST(OnlineRemoteCarFlags, EachLimitOfSpeedAndJumpHoldsExactlyAtItself) {
    const float limit = 61.5f;  // 50 m/s times 1.15, and 4
    const auto too_fast_after = [&](float speed, std::uint32_t steps) {
        Plausibility check;
        check.top_speed = 50;
        check.on_state(moving(1, 0, speed), true);
        return check.on_state(moving(1 + steps, speed * steps / 60.0f, speed), true);
    };
    EXPECT_FALSE(too_fast_after(limit, 31)) << "at the limit";
    const auto over = too_fast_after(std::nextafter(limit, 100.0f), 31);
    ASSERT_TRUE(over);
    EXPECT_EQ(over->first, net::FlagKind::too_fast);
    EXPECT_FALSE(too_fast_after(70, 30)) << "half a second over";

    const auto jumped = [](float x, std::uint32_t steps) {
        Plausibility check;
        check.on_state(moving(1, 0, 0), true);
        const auto flag = check.on_state(moving(1 + steps, x, 0), true);
        return flag && flag->first == net::FlagKind::jumped;
    };
    EXPECT_FALSE(jumped(6, 1));
    EXPECT_TRUE(jumped(std::nextafter(6.0f, 7.0f), 1));
    EXPECT_TRUE(jumped(20, 30)) << "a gap of half a second is checked";
    EXPECT_FALSE(jumped(20, 31)) << "a longer one is not";
    EXPECT_FALSE(jumped(20, 0)) << "a state of the same step as the last is not judged";

    // At 60 m/s for 30 steps a car covers 30 m: 36 m is 6 m more, and no jump.
    Plausibility fast;
    fast.on_state(moving(1, 0, 60), true);
    EXPECT_FALSE(fast.on_state(moving(31, 36, 60), true));
}

// The quarter seconds are judged at 2.5 g exactly, which is no flag, and just past it.
TEST(OnlineRemoteCarFlags, AccelerationHoldsExactlyAtItsLimit) {
    const auto flag_of = [](float quarter, float half) {
        Plausibility check;
        check.on_state(moving(1, 0, 0), false);
        check.on_state(moving(16, 0, quarter), false);
        return check.on_state(moving(31, 0, half), false);
    };
    // 6.13125 m/s a quarter second is 2.5 g, to the last bit.
    EXPECT_FALSE(flag_of(6.13125f, 12.2625f));
    const auto past = flag_of(std::nextafter(6.13125f, 7.0f), std::nextafter(12.2625f, 13.0f));
    ASSERT_TRUE(past);
    EXPECT_EQ(past->first, net::FlagKind::accelerated);
}

// The samples taken are the oldest within 0.03 s of a quarter and of half a second: here those of
// 16 and 30 steps before, so the car's step from 0 to 8 m/s 16 steps ago counts in the first
// quarter, and one 15 steps ago does not.
TEST(OnlineRemoteCarFlags, AccelerationTakesTheOldestSamplesNearItsQuarters) {
    const auto flag_at_31 = [](std::uint32_t first_at_8) {
        Plausibility check;
        std::optional<Plausibility::Flag> flag;
        float x = 0;
        float speed = 0;
        for (std::uint32_t i = 1; i <= 31; ++i) {
            const float next = i == 31 ? 16.0f : i >= first_at_8 ? 8.0f : 0.0f;
            x += (speed + next) / 120;
            speed = next;
            const auto raised = check.on_state(moving(i, x, speed), false);
            flag = flag ? flag : raised;
        }
        return flag;
    };
    const auto flag = flag_at_31(15);
    ASSERT_TRUE(flag);
    EXPECT_EQ(flag->first, net::FlagKind::accelerated);
    EXPECT_FLOAT_EQ(flag->second, static_cast<float>(8 * 4 / 9.81));
    EXPECT_FALSE(flag_at_31(16)) << "the step comes after the first quarter's sample";
}

// Acceleration is judged over both quarter seconds: beyond 2.5 g in the first alone is no flag.
TEST(OnlineRemoteCarFlags, AccelerationMustPassItsLimitInBothQuarters) {
    const auto flag_of = [](float first_quarter, float second_quarter) {
        Plausibility check;
        std::optional<Plausibility::Flag> flag;
        float x = 0;
        for (std::uint32_t i = 1; i <= 31; ++i) {
            const float quarter = i <= 16 ? first_quarter : second_quarter;
            const float speed = 20 + quarter * static_cast<float>(std::min(i, 16u) - 1) / 15 +
                                (i > 16 ? second_quarter * static_cast<float>(i - 16) / 15 : 0);
            x += speed / 60;
            const auto raised = check.on_state(moving(i, x, speed), false);
            flag = flag ? flag : raised;
        }
        return flag;
    };
    EXPECT_FALSE(flag_of(9, 0)) << "a hard first quarter, then none";
    EXPECT_FALSE(flag_of(0, 9)) << "none, then a hard second quarter";
    const auto both = flag_of(9, 9);
    ASSERT_TRUE(both);
    EXPECT_EQ(both->first, net::FlagKind::accelerated);
}

// A miss counts for its interval unless the interval is longer than half a second; more than two
// seconds of misses raise the flag, and a good prediction takes its interval off, down to nothing.
TEST(OnlineRemoteCarFlags, PredictionErrorsAtTheirLimits) {
    Plausibility check;
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(check.on_prediction_error(9, 0.5, false)) << "half a second counts";
    }
    EXPECT_EQ(check.error_time, 2) << "exactly two seconds: no flag yet";
    EXPECT_FALSE(check.on_prediction_error(5, 0.25, false)) << "a miss of 5 m is no miss";
    EXPECT_EQ(check.error_time, 1.75);
    for (int i = 0; i < 10; ++i) {
        check.on_prediction_error(1, 0.25, false);
    }
    EXPECT_EQ(check.error_time, 0) << "never below nothing";
    check.error_time = 2;
    EXPECT_FALSE(check.on_prediction_error(9, 0, false)) << "no interval: the count starts again";
    EXPECT_EQ(check.error_time, 0);
    check.error_time = 2;
    EXPECT_TRUE(check.on_prediction_error(std::nextafter(5.0f, 6.0f), 0.25, false));

    Plausibility just_past;
    just_past.error_time = 2;
    EXPECT_TRUE(just_past.on_prediction_error(9, 0.0625, false)) << "2.0625 s";
}

// A finish is seen from the first state on the last lap, and judged against the last state still
// racing; 2 s either side is allowed.
TEST(OnlineRemoteCarFlags, AFinishIsSeenFromTheFirstStateOnItsLastLap) {
    using Finish = Plausibility::Finish;
    Plausibility check;
    check.race_laps = 2;
    for (const auto& [sequence, laps] : {std::pair{3000, 1}, {3060, 1}, {3120, 2}, {3180, 2}}) {
        check.on_state(lapped(sequence, laps), true);
    }
    EXPECT_EQ(check.first_finished, 52);
    EXPECT_EQ(check.last_racing, 51);
    EXPECT_EQ(check.finish(54), Finish::seen) << "2 s after the first state past the line";
    EXPECT_EQ(check.finish(54.001), Finish::unseen);
    EXPECT_EQ(check.finish(49), Finish::seen) << "2 s before the last state still racing";
    EXPECT_EQ(check.finish(48.5), Finish::unseen);

    Plausibility no_laps;
    no_laps.on_state(lapped(3000, 0), true);
    EXPECT_EQ(no_laps.finish(50), Finish::waiting) << "a race of no laps sees no finish";
}

}  // namespace
}  // namespace trov::race
