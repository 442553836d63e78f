#include "core/maths/numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace trov {
namespace {

TEST(Numeric, WholeBelowIsTheFloorOfEveryKindOfDouble) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const double values[] = {0.0,
                             0.25,
                             0.999999,
                             1.0,
                             126.984375,
                             127.015625,
                             -0.25,
                             -1.0,
                             -1.5,
                             -126.984375,
                             0x1p52 - 0.5,
                             -0x1p52 + 0.5,
                             0x1p52,
                             -0x1p52,
                             0x1p52 + 1,
                             -0x1p60,
                             3.4e38,
                             -3.4e38,
                             kInfinity,
                             -kInfinity,
                             0x1p-1074,
                             -0x1p-1074,
                             0x1.fffffffffffffp-1,
                             -0x1.fffffffffffffp-1};
    for (const double value : values) {
        EXPECT_EQ(whole_below(value), std::floor(value)) << value;
    }
    EXPECT_TRUE(std::isnan(whole_below(std::numeric_limits<double>::quiet_NaN())));
    static_assert(whole_below(-0.5) == -1.0);
}

}  // namespace
}  // namespace trov
