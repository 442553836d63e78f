#include "core/maths/quat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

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

// At the bound where it gives way to a straight blend, a dot of exactly 0.9995, it still
// follows the arc: within a few parts in a million of the spherical blend worked in doubles, where
// a normalised straight blend lies some fifty parts off.
TEST(Quat, SlerpFollowsTheArcAtTheBoundOfNearlyParallel) {
    const Quat end{0x1.ffbe76p-1f, -0x1.c06ff8p-7f, -0x1.66c1d4p-6f, 0x1.2b00fep-6f};
    const float t = 0x1.a9a3cep-1f;
    ASSERT_EQ(end.w, 0.9995f);
    const double angle = std::acos(static_cast<double>(end.w));
    const double along = std::sin(t * angle) / std::sin(angle);
    const Quat blended = slerp(Quat{}, end, t);
    for (const auto& [got, axis] :
         {std::pair{blended.x, end.x}, std::pair{blended.y, end.y}, std::pair{blended.z, end.z}}) {
        EXPECT_NEAR(got, along * axis, 4e-6 * std::abs(along * axis));
    }
}

}  // namespace
}  // namespace trov
