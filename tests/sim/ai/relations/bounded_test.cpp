#include "sim/ai/relations/bounded.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace trov::sim::exact {
namespace {

// Differences of values of every magnitude a race meets and of either sign, where the console's
// chop loses the low bits: its result lies within the bounds of the difference of a value known
// exactly.
TEST(Bounded, ADifferenceHoldsTheConsolesChoppedOne) {
    std::mt19937 random(29);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::uniform_int_distribution<int> scale(-30, 30);
    for (int i = 0; i < 200000; ++i) {
        const ee::F x = ee::from_host(static_cast<float>(std::ldexp(unit(random), scale(random))));
        const ee::F c = ee::from_host(static_cast<float>(std::ldexp(unit(random), scale(random))));
        bool unsure = false;
        const double known = ee::to_host(x);
        const Bounded difference = Bounded{known, known, &unsure} - c;
        const double console = ee::to_host(x - c);
        ASSERT_LE(difference.low, console) << i;
        ASSERT_GE(difference.high, console) << i;
        ASSERT_FALSE(unsure);
    }
}

TEST(Bounded, AComparisonTheBoundsLeaveOpenMarksTheEstimate) {
    bool unsure = false;
    const Bounded near_one{0.999, 1.001, &unsure};
    EXPECT_FALSE(near_one > ee::kTwo);
    EXPECT_TRUE(near_one > ee::kHalf);
    EXPECT_FALSE(unsure);
    static_cast<void>(near_one > ee::kOne);
    EXPECT_TRUE(unsure);
}

}  // namespace
}  // namespace trov::sim::exact
