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

// The magnitude of bounds on one side of zero is theirs or their mirror; of bounds that hold zero,
// from zero to the farther of the two.
TEST(Bounded, AMagnitudeReachesTheFartherBound) {
    bool unsure = false;
    const struct {
        double low, high, magnitude_low, magnitude_high;
    } cases[] = {
        {0.5, 2, 0.5, 2}, {-2, -0.5, 0.5, 2}, {-1, 3, 0, 3},
        {-3, 1, 0, 3},    {0, 1, 0, 1},       {-1, 0, 0, 1},
    };
    for (const auto& c : cases) {
        const Bounded magnitude_of = magnitude(Bounded{c.low, c.high, &unsure});
        EXPECT_EQ(magnitude_of.low, c.magnitude_low) << c.low << ", " << c.high;
        EXPECT_EQ(magnitude_of.high, c.magnitude_high) << c.low << ", " << c.high;
    }
    EXPECT_FALSE(unsure);
}

}  // namespace
}  // namespace trov::sim::exact
