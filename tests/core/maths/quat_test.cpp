#include "core/maths/quat.h"

#include <gtest/gtest.h>

#include <cmath>

namespace trov {
namespace {

// Along the shorter arc: an end whose dot with the start is negative is taken negated, and one
// whose dot is exactly zero as it stands.
TEST(Quat, SlerpTakesTheShorterArcAndAnEndAtRightAnglesAsItStands) {
    const float half = std::sqrt(0.5f);
    const Quat far = slerp(Quat{}, Quat{-half, -half, 0, 0}, 1);
    EXPECT_FLOAT_EQ(far.w, half);
    EXPECT_FLOAT_EQ(far.x, half);
    const Quat square = slerp(Quat{}, Quat{0, 1, 0, 0}, 0.5f);
    EXPECT_FLOAT_EQ(square.w, half);
    EXPECT_FLOAT_EQ(square.x, half);
}

}  // namespace
}  // namespace trov
