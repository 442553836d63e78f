/*
 * Checks the matrix helpers and the triangle clipper against values worked out by hand. Matrices
 * are compared element by element, or through points sent through them, with a division by w where
 * a projection is involved. Clipped corners are weights over the triangle's three vertices rather
 * than positions, so the expected lists show both where a cut fell and the order in which corners
 * come out.
 */
#include <gmock/gmock.h>

#include "render/math/clip.h"
#include "render/math/matrix.h"

namespace trov::render {
namespace {

using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;

auto is_near(const Mat4& expected) {
    return Pointwise(FloatNear(1e-5f), expected.m);
}

// Takes w from the matrix's bottom row and divides by it, which transform_point leaves to the
// caller. The point must not have a w of zero.
Vec3 project(const Mat4& projection, Vec3 point) {
    return projection.transform_point(point) / dot_point(projection.row(3), point);
}

TEST(Matrix, ProjectionsReverseDepth) {
    const Mat4 centred = perspective(1, 2, 1, 100);
    EXPECT_FLOAT_EQ(project(centred, {0, 0, -1}).z, 1);
    EXPECT_NEAR(project(centred, {0, 0, -100}).z, 0, 1e-7);

    // Half of the 1 radian field of view gives the height, and the aspect of 2 doubles it for the
    // width.
    const float slope = std::tan(0.5f);
    EXPECT_THAT(frustum(-2 * slope, 2 * slope, -slope, slope, 1, 100).m, is_near(centred));
    // At distance 10 the point (5, -2) lies on the ray through (0.5, -0.2) at distance 1, the
    // right and bottom edges of this lopsided frustum.
    const Vec3 corner = project(frustum(0.1f, 0.5f, -0.2f, 0.3f, 1, 100), {5, -2, -10});
    EXPECT_NEAR(corner.x, 1, 1e-5);
    EXPECT_NEAR(corner.y, -1, 1e-5);
}

TEST(Matrix, RotationsAreRightHandedAndAgreeWithQuaternions) {
    const float c = std::cos(0.35f);
    const float s = std::sin(0.35f);
    EXPECT_THAT(rotate_quat(c, s, 0, 0).m, is_near(rotate_x(0.7f)));
    EXPECT_THAT(rotate_quat(c, 0, s, 0).m, is_near(rotate_y(0.7f)));
    EXPECT_THAT(rotate_quat(c, 0, 0, s).m, is_near(rotate_z(0.7f)));
    // Settles the direction of turn, which the comparisons above would miss if both forms turned
    // the wrong way.
    EXPECT_GT(rotate_y(0.7f).transform_point({0, 0, 1}).x, 0);
}

TEST(Matrix, LookAtPutsTheTargetStraightAhead) {
    const Mat4 view = look_at({4, 2, 3}, {1, 2, 3}, {0, 1, 0});
    EXPECT_EQ(view.transform_point({1, 2, 3}), (Vec3{0, 0, -3}));
    // Looking along -x, the view's right is -z. The offset from the eye is (-3, 1, -2), so the
    // point is 2 right, 1 up and 3 ahead.
    EXPECT_EQ(view.transform_point({1, 3, 1}), (Vec3{2, 1, -3}));
}

TEST(Matrix, InverseUndoesOrGivesTheIdentity) {
    const Mat4 m = translate({1, -2, 3}) * rotate_z(1.5707964f) * scale({2, 3, 4});
    EXPECT_THAT((inverse(m) * m).m, is_near(Mat4{}));
    // A scale of 0 cannot be undone.
    EXPECT_EQ(inverse(scale({1, 0, 1})), Mat4{});
}

// The near distance is 1 throughout, and a far of 0 sets no limit. Only the corners that
// guard_clip counts as written are copied.
std::vector<ClipCorner> clipped(const std::array<ClipPos, 3>& triangle, float far = 0) {
    std::array<ClipCorner, kMaxClipCorners> corners;
    return {corners.begin(), corners.begin() + guard_clip(triangle, 1, far, corners)};
}

TEST(Clip, KeepsWhatIsInsideTheGuardBandAndRejectsWhatIsOffScreen) {
    EXPECT_THAT(clipped({{{0, 0, 5}, {9, 0, 5}, {0, 9, 500}}}),
                ElementsAre(ClipCorner{1, 0, 0}, ClipCorner{0, 0, 1}, ClipCorner{0, 1, 0}));
    // The x / w of the corners is 1.2, 1.4 and 1.2, all past the right edge of the screen.
    EXPECT_THAT(clipped({{{6, 0, 5}, {7, 0, 5}, {6, 1, 5}}}), testing::IsEmpty());
    EXPECT_THAT(clipped({{{0, 0, 50}, {1, 0, 50}, {0, 1, 50}}}, 10), testing::IsEmpty());
}

TEST(Clip, CutsAtTheNearDistanceInStripOrder) {
    // The depths are -1, 3 and 7. Depth 1 is 2/4 of the way from the first corner to the second
    // and 2/8 of the way to the third, hence weights of 0.5 and 0.25.
    EXPECT_THAT(clipped({{{0, 0, -1}, {1, 0, 3}, {0, 1, 7}}}),
                ElementsAre(ClipCorner{0.5f, 0.5f, 0}, ClipCorner{0.75f, 0, 0.25f},
                            ClipCorner{0, 1, 0}, ClipCorner{0, 0, 1}));
}

// Each pass stops before its output could outgrow the nine corners that the caller has room for.
TEST(Clip, NineCornersAtMostAndNothingWhenMoreMightCome) {
    const std::vector<ClipCorner> most = clipped({{{15, 15, 0}, {8, -7, 9}, {-15, -14, 2}}}, 8);
    ASSERT_THAT(most, testing::SizeIs(9));
    for (const ClipCorner& corner : most) {
        EXPECT_NEAR(corner.b0 + corner.b1 + corner.b2, 1, 1e-5);
    }
    EXPECT_THAT(clipped({{{-12, 6, 9}, {40, 37, -3}, {-28, -30, 4}}}, 8), testing::IsEmpty());
}

TEST(Clip, OrderIsStableAndByPosition) {
    const std::array<float, 3> a{1, 0, 0};
    const std::array<float, 3> b{0, 5, 5};
    const std::array<float, 3> c{0, 5, 1};
    // Compares x first, then y, then z. Equal positions keep the order they came in, as the next
    // line shows.
    EXPECT_THAT(clip_order({&a, &b, &c}), ElementsAre(2, 1, 0));
    EXPECT_THAT(clip_order({&a, &b, &b}), ElementsAre(1, 2, 0));
}

}  // namespace
}  // namespace trov::render
