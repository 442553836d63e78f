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
