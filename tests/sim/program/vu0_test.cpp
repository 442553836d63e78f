/*
 * Compares the VU0 sine, cosine and matrix operations with the host's maths, or with points worked
 * out by hand, within small tolerances.
 */
#include "sim/program/maths/vu0.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/maths/numeric.h"

namespace trov::sim::exact {
namespace {

using ee::F;

TEST(Vu0, SineAndCosineOfDegrees) {
    // The range runs just past two full turns each way, so angles have to be brought into one turn
    // from both sides.
    for (int angle = -725; angle <= 725; angle += 5) {
        F sine;
        F cosine;
        vu0_sin_cos(F(angle), sine, cosine);
        EXPECT_NEAR(ee::to_host(sine), std::sin(radians(angle)), 5e-6) << angle;
        EXPECT_NEAR(ee::to_host(cosine), std::cos(radians(angle)), 5e-6) << angle;
    }
}

TEST(Vu0, QuarterTurnsAreRightHandedAndTranslationIsLocal) {
    const struct {
        void (Vu0Matrix::*rotate)(F);
        float x, y, z;
    } cases[] = {
        {&Vu0Matrix::rotate_x, 11, -3, 2},
        {&Vu0Matrix::rotate_y, 3, 2, -11},
        {&Vu0Matrix::rotate_z, -2, 11, 3},
    };
    for (const auto& expected : cases) {
        Vu0Matrix matrix = Vu0Matrix::identity();
        (matrix.*expected.rotate)(F(90));
        // The later translation acts first on a point: (1, 2, 3) becomes (11, 2, 3), and the
        // quarter turn about y then takes (x, y, z) to (z, y, -x), which is (3, 2, -11).
        matrix.translate(F(10), F(0), F(0));
        const Vec3 point = matrix.point(F(1), F(2), F(3));
        EXPECT_NEAR(ee::to_host(point.x), expected.x, 1e-4);
        EXPECT_NEAR(ee::to_host(point.y), expected.y, 1e-4);
        EXPECT_NEAR(ee::to_host(point.z), expected.z, 1e-4);
    }
}

}  // namespace
}  // namespace trov::sim::exact
