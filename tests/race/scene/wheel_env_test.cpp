/*
 * Checks the numbers behind spinning wheels: the course's glow and blur settings, the level of
 * detail, the blur steps for tread and rim, and the mask shapes laid over a wheel. Most are plain
 * functions tried on each side of a limit. The masks take two stages, measuring the rim disc and
 * the tyre's inner ring from models and then building a fan, with or without a band, from those
 * measures.
 */
#include "race/scene/car/wheel_env.h"

#include <gmock/gmock.h>

#include "core/bytes/bytes.h"
#include "core/maths/vec.h"
#include "tests/race/scene/env0_fixture.h"

namespace trov::race {
namespace {

using test::env0_block;
using testing::FloatEq;
using testing::Pointwise;

TEST(WheelEnv, ReadsTheCourseOnlyFromAWholeBlock) {
    // The last value read starts at byte 3748 and takes four bytes, so 3752 is the smallest whole
    // block.
    Bytes block = env0_block(3752);
    store_le<float>(block, 76, 0.5f);
    store_le<float>(block, 3744, 2.0f);
    store_le<float>(block, 3748, -4.0f);
    const WheelEnv env = WheelEnv::parse(block);
    EXPECT_EQ(env.glow_gain, 0.5f);
    EXPECT_EQ(env.turn_gain, 2.0f);
    EXPECT_EQ(env.turn_falloff, -4.0f);

    block.pop_back();
    const WheelEnv defaults = WheelEnv::parse(block);
    EXPECT_EQ(defaults.turn_gain, 0.8f);
    EXPECT_EQ(defaults.turn_falloff, -20.0f);
    // Byte 76 is still within the shortened block, but its value is not used: a block cut short
    // gives defaults throughout.
    EXPECT_EQ(defaults.glow_gain, 0.0f);
}

TEST(WheelEnv, DetailAndBlurFollowTheWheelsSizeAndSpeed) {
    EXPECT_EQ(wheel_detail(1, 0.35f, 0), 0);
    EXPECT_EQ(wheel_detail(1, 0.35f, 3), 0);
    EXPECT_EQ(wheel_detail(1, 0.35f, 10), 1);
    EXPECT_EQ(wheel_detail(1, 0.35f, 20), 2);
    EXPECT_EQ(wheel_detail(1, 0.35f, 40), 3);
    // With the default gain of 0.8, 10 turns into -8, the sign reversed. A second argument of 0.2
    // is enough to shrink that to under 0.2.
    EXPECT_FLOAT_EQ(wheel_blur_turn(10, 0, {}), -8);
    EXPECT_LT(std::fabs(wheel_blur_turn(10, 0.2f, {})), 0.2f) << "a wheel crossing the screen";

    // The flag matters only at level 1: level 3 wants the blur without it, and level 2 does not
    // want it even with it.
    EXPECT_FALSE(tread_blur_wanted(1, false));
    EXPECT_TRUE(tread_blur_wanted(1, true));
    EXPECT_TRUE(tread_blur_wanted(3, false));
    EXPECT_FALSE(tread_blur_wanted(2, true));
    EXPECT_EQ(rim_blur_lod(64), 0);
    // Two doublings from 64 to 256 raise the level by two.
    EXPECT_EQ(rim_blur_lod(256), 2);
    EXPECT_FALSE(rim_spinning_image(0.05f));
    // The size of the turn decides, not its sign, and 0.05 itself is not yet enough.
    EXPECT_TRUE(rim_spinning_image(-0.06f));
}

TEST(WheelEnv, BlurStepsHalveAndWrapInTheirTexels) {
    // 0.01 x 0.5 x 325.9493 = 1.63 texels, halved three times, in 2048ths.
    const std::array<float, 3> shifts = tread_blur_shifts(0.01f, 1, false);
    // The halved steps are about 0.81, 0.41 and 0.20 texels; each is cut to a whole texel, which
    // leaves 0.
    EXPECT_THAT(shifts, Pointwise(FloatEq(), std::array<float, 3>{0, 0, 0}));
    const std::array<float, 3> more = tread_blur_shifts(10, 2, false);
    // v = 10 x 0.5 x 651.8986 = 3259.49: h0 = 1629.7, h1 = 814.9, h2 = 407.4.
    EXPECT_THAT(more, Pointwise(FloatEq(), std::array<float, 3>{1629 / 2048.0f, 814 / 2048.0f,
                                                                407 / 2048.0f}));
    const std::array<float, 3> flipped = tread_blur_shifts(10, 2, true);
    // A flipped step is negated and wrapped into 0 to 2047, so -1629 becomes 419 and the shift
    // stays between 0 and 1.
    EXPECT_FLOAT_EQ(flipped[0], ((-1629) & 0x7FF) / 2048.0f);
    EXPECT_THAT(rim_blur_angles(1, true),
                Pointwise(FloatEq(), std::array<float, 4>{-0.5f, -0.25f, -0.125f, -0.0625f}));
}

// Turns each profile point, given as x and radius, into four corners a quarter turn apart round
// the x axis. The indices just list the corners in order, enough for measuring but not a proper
// surface.
scene::Model lathed(const std::vector<Vec2>& profile, std::uint32_t flags = 0) {
    scene::Mesh mesh;
    for (const Vec2& point : profile) {
        for (int k = 0; k < 4; ++k) {
            const float angle = static_cast<float>(k) * 1.5707964f;
            mesh.vertices.push_back(
                {{point.x, std::cos(angle) * point.y, std::sin(angle) * point.y}});
        }
    }
    for (std::uint32_t i = 0; i < mesh.vertices.size(); ++i) {
        mesh.indices.push_back(i);
    }
    mesh.primitives = {{.count = static_cast<std::uint32_t>(mesh.indices.size()), .flags = flags}};
    return {"part", {mesh}};
}

TEST(WheelEnv, MasksCoverTheRimFaceAndReachTheTyreOnItsSide) {
    const RimDisc disc = rim_disc(lathed({{-0.1f, 0.2f}, {0.1f, 0.25f}}));
    EXPECT_FLOAT_EQ(disc.radius, 0.25f);
    EXPECT_FLOAT_EQ(disc.x_min, -0.1f);
    EXPECT_FLOAT_EQ(disc.x_max, 0.1f);

    scene::Model tyre = lathed({{-0.12f, 0.255f}, {0.12f, 0.26f}, {0, 0.3f}});
    // The inner edge is the smallest radius, 0.255, and its x range takes in corners up to 0.265,
    // which leaves out the one at 0.3.
    const TyreRing ring = tyre_inner_ring(tyre);
    EXPECT_FLOAT_EQ(ring.radius, 0.255f);
    EXPECT_FLOAT_EQ(ring.x_min, -0.12f) << "0.26 lies within 0.01 of the inner edge";
    EXPECT_FLOAT_EQ(ring.x_max, 0.12f);
    EXPECT_EQ(tyre_inner_ring(lathed({{0, 0.3f}}, scene::kUnlit)).radius, 0)
        << "unlit draws are not the tyre";

    using Counts = std::pair<std::size_t, std::size_t>;
    const auto counts = [](const scene::Model& shape) {
        return Counts(shape.meshes.at(0).vertices.size(), shape.meshes[0].indices.size() / 3);
    };
    const scene::Model disc_only = spin_mask_shape(disc, {}, true, 0.005f, 48);
    // One centre and 48 edge corners make 49, with one triangle per edge step. The face stands
    // 0.005 outside the rim, at -0.1 - 0.005.
    EXPECT_EQ(counts(disc_only), Counts(49, 48));
    EXPECT_FLOAT_EQ(disc_only.meshes[0].vertices[0].position[0], -0.105f);
    EXPECT_EQ(disc_only.meshes[0].primitives.at(0).flags, 0x28u);
    EXPECT_EQ(disc_only.meshes[0].indices.back(), 1u) << "the fan closes on its first corner";

    const scene::Model banded = spin_mask_shape(disc, ring, false, 0.005f, 48);
    // The band adds a second ring of 48 corners and two triangles per step: 49 + 48 = 97 and 48 +
    // 96 = 144.
    EXPECT_EQ(counts(banded), Counts(97, 144));
    // The rim reaches from -0.1 to 0.1, so its middle is 0, and this ring ends at -0.01, short of
    // it on the side asked for.
    const TyreRing inside{0.255f, -0.05f, -0.01f};
    EXPECT_EQ(counts(spin_mask_shape(disc, inside, false, 0.005f, 48)).first, 49u)
        << "no band when the tyre's edge lies behind the rim's middle";
}

}  // namespace
}  // namespace trov::race
