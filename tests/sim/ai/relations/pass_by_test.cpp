#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "sim/ai/relations/pass_by.h"
#include "tests/sim/ai/relations/car_along_y.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::sim::exact {
namespace {

TEST(PassBy, FollowsAnOvertakeFromAttackToCounterattack) {
    std::vector cars{car_at(3, 0), car_at(0, 10)};
    Proximity seen;
    PassByState passes;
    GapMatrix gaps;
    const auto levels_at = [&](double y) {
        cars[0].pos.y = cars[0].f3e4 = f(y);
        proximity(cars, seen);
        pass_by_step(passes, seen, 2, false);
        gap_matrix(cars, F(1000), gaps);
        return std::pair(rival_level(0, 2, passes.state, gaps, F(1000)),
                         rival_level(1, 2, passes.state, gaps, F(1000)));
    };
    EXPECT_EQ(levels_at(-20), std::pair(0, 0));
    EXPECT_EQ(levels_at(0), std::pair(4, 3));
    EXPECT_EQ(levels_at(9), std::pair(5, 5));
    EXPECT_EQ(levels_at(20), std::pair(3, 4));
    cars[1].laps = 1;
    EXPECT_EQ(levels_at(20), std::pair(1, 2));
}

// A car's count of ticks in the other's wake runs down once it is out of it, so that only a car
// that stays in the wake for a second starts to follow.
TEST(PassBy, ACountOfTicksInAWakeRunsDownOutOfIt) {
    Proximity seen;
    PassByState passes;
    const auto steps = [&](F slip, int count) {
        seen.slip[0][1] = slip;
        for (int i = 0; i < count; ++i) {
            pass_by_step(passes, seen, 2, false);
        }
    };
    steps(kHalf, 40);
    EXPECT_EQ(passes.count[0][1], 40);
    steps(kZero, 30);
    EXPECT_EQ(passes.count[0][1], 10);
    steps(kHalf, 55);
    EXPECT_EQ(passes.count[0][1], 65);
    EXPECT_EQ(passes.state[0][1], kPassFollowing);
    steps(kZero, 70);
    EXPECT_EQ(passes.count[0][1], 0);
    EXPECT_EQ(passes.state[0][1], kPassNone);
}

// A car starts to follow another only once it has been in its wake for more than a second, and
// its count of ticks in the wake stops at five seconds, at 60 steps a second and at 50.
TEST(PassBy, ACarFollowsAfterASecondInAWakeAndCountsAtMostFiveSeconds) {
    for (const bool fifty_steps : {false, true}) {
        const int second = fifty_steps ? 50 : 60;
        Proximity seen;
        PassByState passes;
        seen.slip[0][1] = kHalf;
        for (int tick = 1; tick <= 5 * second + 3; ++tick) {
            pass_by_step(passes, seen, 2, fifty_steps);
            EXPECT_EQ(passes.count[0][1], std::min(tick, 5 * second)) << second << " " << tick;
            EXPECT_EQ(passes.state[0][1], tick > second ? kPassFollowing : kPassNone)
                << second << " " << tick;
        }
    }
}

// Tables made for a smaller field than the call names step only the pairs they hold, each once.
TEST(PassBy, AStepForMoreCarsThanTheTablesHoldStepsOnlyTheirPairs) {
    Proximity seen(4);
    PassByState passes(4);
    passes.count[1][0] = 3;
    passes.count[3][2] = 3;
    pass_by_step(passes, seen, 8, false);
    EXPECT_EQ(passes.count[1][0], 2);
    EXPECT_EQ(passes.count[3][2], 2);
}

/// The rival level of car 0 against car 1, with `mine` and `theirs` its state to car 1 and car 1's
/// to it, car 1 `ahead` along a lap of 1000 m and `laps` laps ahead.
int level_against(std::uint8_t mine, std::uint8_t theirs, F ahead, int laps = 0) {
    std::vector cars{car_at(0, 0), car_at(0, 0)};
    cars[1].f3e4 = ahead;
    cars[1].laps = static_cast<std::int16_t>(laps);
    GapMatrix gaps;
    gap_matrix(cars, F(1000), gaps);
    RivalStates rival;
    rival[0][1] = mine;
    rival[1][0] = theirs;
    return rival_level(0, 2, rival, gaps, F(1000));
}

// A rival more than half a lap ahead or behind counts as a lap ahead or behind; exactly half a lap
// away it is fought for its place. A car only following another, or followed, is no rival however
// many laps lie between them.
TEST(PassBy, ARivalHalfALapAwayIsFoughtForItsPlace) {
    const F half = F(500);
    const F beyond = ee::bits(half.bits + 1);
    EXPECT_EQ(level_against(kPassAttacking, kPassNone, half), 4);
    EXPECT_EQ(level_against(kPassAttacking, kPassNone, -half), 4);
    EXPECT_EQ(level_against(kPassAttacking, kPassNone, beyond), 1);
    EXPECT_EQ(level_against(kPassAttacking, kPassNone, -beyond), 2);
    EXPECT_EQ(level_against(kPassFollowing, kPassFollowing, F(10), 1), 0);
    EXPECT_EQ(level_against(kPassNone, kPassFollowing, F(10), -1), 0);
    EXPECT_EQ(level_against(kPassFollowing, kPassAttacking, F(10), 1), 1);
}

// The step passes over runs of pairs at rest together; a pair that is not, in any column of any
// row, still takes its step, and a pair beyond the field's cars never does.
TEST(PassBy, EachPairOfAFullFieldThatIsNotAtRestTakesItsStep) {
    struct Stir {
        const char* what;
        std::int16_t count;
        std::uint8_t state;
        F slip;
        std::uint8_t code;
        std::int16_t count_after;
        std::uint8_t state_after;
    };
    const Stir stirs[] = {
        {"a count", 3, kPassNone, kZero, 0x46, 2, kPassNone},
        {"a state", 0, kPassFollowing, kZero, 0x41, 0, kPassNone},
        {"a slipstream", 0, kPassNone, kHalf, 0x46, 1, kPassNone},
        {"a nose ahead", 0, kPassNone, kZero, 0x44, 0, kPassAlongside},
        {"just ahead", 0, kPassNone, kZero, 0x75, 0, kPassAttacking},
        {"a negative zero's slipstream", 0, kPassNone, -kZero, 0x46, 0, kPassNone},
    };
    for (const Stir& stir : stirs) {
        for (int i = 0; i < kMaxCars; ++i) {
            for (int j = 0; j < kMaxCars; ++j) {
                if (i == j) {
                    continue;
                }
                Proximity seen;
                PassByState passes;
                passes.count[i][j] = stir.count;
                passes.state[i][j] = stir.state;
                seen.slip[i][j] = stir.slip;
                seen.code[i][j] = stir.code;
                PassByState expected = passes;
                expected.count[i][j] = stir.count_after;
                expected.state[i][j] = stir.state_after;
                pass_by_step(passes, seen, kMaxCars, false);
                ASSERT_EQ(passes.count, expected.count) << stir.what << " " << i << ", " << j;
                ASSERT_EQ(passes.state, expected.state) << stir.what << " " << i << ", " << j;
                PassByState beyond;
                beyond.count[i][j] = stir.count;
                beyond.state[i][j] = stir.state;
                const PassByState before = beyond;
                pass_by_step(beyond, seen, std::min(i, j), false);
                ASSERT_EQ(beyond.count, before.count) << stir.what << " " << i << ", " << j;
                ASSERT_EQ(beyond.state, before.state) << stir.what << " " << i << ", " << j;
            }
        }
    }
}

}  // namespace
}  // namespace trov::sim::exact
