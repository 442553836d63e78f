/*
 * Checks the meshes that build_tyre makes for the menu and the race levels of detail. For a plain
 * tyre the expectations rest on the vertex layout: tread, then sidewall, each in rings of two
 * vertices, then the cap. The first mesh is the tyre itself; a second, the band, follows only when
 * the detail asks for it and the shape is not two-sided.
 */
#include "model/car/wheel/tyre_builder.h"

#include <gmock/gmock.h>

#include "model/scene/transform.h"
#include "model/scene/triangles.h"

namespace trov {
namespace {

using testing::ElementsAre;
using testing::FloatEq;

const TyreShape kTyre{.radius = 0.3f, .width = 0.2f, .sidewall = 0.08f, .tread_repeats = 3};

TyreDetail plain_detail(std::int32_t segments) {
    return {.segments = segments, .offset = 0};
}

/// Every triangle faces the way its corners' normals point.
void expect_wound_outward(const scene::Mesh& mesh) {
    for (const scene::TriangleIndices& triangle : scene::triangles_of(mesh)) {
        Vec3 normals;
        for (const std::uint32_t index : triangle) {
            normals += scene::to_vec(mesh.vertices[index].normal);
        }
        // Only the sign counts, so neither normal needs unit length, and a triangle without area
        // gives 0 and passes. A failed ASSERT leaves just this helper; the calling test runs on.
        ASSERT_GE(dot(scene::area_normal(scene::corners_of(mesh, triangle)), normals), 0);
    }
}

TEST(TyreBuilder, DetailsByLevel) {
    EXPECT_EQ(menu_tyre_detail(), (TyreDetail{30, true, true, true, 0.001f}));
    EXPECT_EQ(race_tyre_detail(0), (TyreDetail{18, true, true, true, -0.004f}));
    EXPECT_EQ(race_tyre_detail(1), (TyreDetail{12, true, true, false, -0.004f}));
    EXPECT_EQ(race_tyre_detail(2), (TyreDetail{8, false, false, false, -0.004f}));
    // Levels outside 0 to 2 are clamped to the nearest end.
    EXPECT_EQ(race_tyre_detail(-5), race_tyre_detail(0));
    EXPECT_EQ(race_tyre_detail(7), race_tyre_detail(2));
}

TEST(TyreBuilder, APlainTyreIsTwoStripsAndACap) {
    // Fewer than three steps cannot enclose a wheel, so 0, 1 and 2 build the same mesh as 3.
    for (const std::int32_t segments : {0, 1, 2, 3}) {
        const std::vector<scene::Mesh> meshes =
            build_tyre(kTyre, plain_detail(segments), 4, true, 0);
        ASSERT_EQ(meshes.size(), 1u);
        const scene::Mesh& tyre = meshes[0];
        EXPECT_EQ(tyre.name, "tyre");
        // Three steps round: two strips of 2 (3 + 1) vertices and 6 triangles, a cap of 3 and 1.
        ASSERT_EQ(tyre.vertices.size(), 16u + 3u) << segments;
        ASSERT_EQ(tyre.primitives.size(), 2u);
        EXPECT_EQ(tyre.primitives[0].first, 0u);
        EXPECT_EQ(tyre.primitives[0].count, 36u);
        EXPECT_EQ(tyre.primitives[0].texture, 4);
        EXPECT_EQ(tyre.primitives[0].material, tyre_material(kTyre.shininess));
        // The cap follows the 12 triangles of the strips, 12 * 3 = 36 indices, as a primitive of
        // its own because it is untextured and unlit.
        EXPECT_EQ(tyre.primitives[1].first, 36u);
        EXPECT_EQ(tyre.primitives[1].count, 3u);
        EXPECT_EQ(tyre.primitives[1].texture, -1);
        EXPECT_EQ(tyre.primitives[1].flags, scene::kUnlit);
        EXPECT_EQ(tyre.primitives[1].material, scene::Material{});
        expect_wound_outward(tyre);
    }
}

TEST(TyreBuilder, WithoutABevelTheSidewallMeetsTheTread) {
    const int n = 8;
    const scene::Mesh tyre = build_tyre(kTyre, plain_detail(n), 0, true, 0.25f)[0];
    const float outer = -kTyre.width / 2;
    // Ring 0 of the tread starts at the outer edge, as does the top of the sidewall's.
    EXPECT_THAT(tyre.vertices[0].position, ElementsAre(outer, 0, FloatEq(kTyre.radius)));
    // The tread takes 2 * (8 + 1) = 18 vertices, so the sidewall starts at 18 and the top vertex
    // of its ring 0 is 19.
    EXPECT_EQ(tyre.vertices[2 * (n + 1) + 1].position, tyre.vertices[0].position);
    // The tread's picture runs forward, the sidewall's backward.
    EXPECT_FLOAT_EQ(tyre.vertices[0].uv[0], 0.25f);
    // Three tread repeats on top of the offset 0.25 end at 3.25. Ring 8 lies where ring 0 does but
    // needs its own vertices, because its uv differs.
    EXPECT_FLOAT_EQ(tyre.vertices[2 * n].uv[0], 3.25f);
    EXPECT_FLOAT_EQ(tyre.vertices[2 * (n + 1)].uv[0], 3.25f);
    EXPECT_FLOAT_EQ(tyre.vertices[0].uv[1], 1 - 0.375f / 0.75f);
    EXPECT_FLOAT_EQ(tyre.vertices[1].uv[1], 0);

    const scene::Mesh backward = build_tyre(kTyre, plain_detail(n), 0, false, 0.25f)[0];
    EXPECT_FLOAT_EQ(backward.vertices[0].uv[0], 3.25f);
    EXPECT_FLOAT_EQ(backward.vertices[2 * n].uv[0], 0.25f);
}

TEST(TyreBuilder, EveryFaceOfTheFullTyreLooksOutward) {
    for (const std::uint32_t flags : {0u, TyreShape::kTwoSided}) {
        TyreShape shape = kTyre;
        shape.flags = flags;
        for (const TyreDetail& detail :
             {menu_tyre_detail(), race_tyre_detail(0), race_tyre_detail(2)}) {
            const std::vector<scene::Mesh> meshes = build_tyre(shape, detail, 0, true, 0);
            // The band is left out of the winding check: it is drawn double-sided.
            expect_wound_outward(meshes[0]);
            const bool band = detail.band && flags == 0;
            ASSERT_EQ(meshes.size(), band ? 2u : 1u) << "a two-sided tyre has no band";
        }
    }
}

TEST(TyreBuilder, TheBandIsDarkestJustPastTheTop) {
    const int n = 18;
    const std::vector<scene::Mesh> meshes = build_tyre(kTyre, race_tyre_detail(0), 0, true, 0);
    ASSERT_EQ(meshes.size(), 2u);
    const scene::Mesh& band = meshes[1];
    EXPECT_EQ(band.name, "band");
    // The band has half the tyre's steps: 9 steps between 10 rings of three vertices, with two
    // quads, so four triangles, to a step.
    ASSERT_EQ(band.vertices.size(), 3u * (n / 2 + 1));
    EXPECT_EQ(band.indices.size(), 3u * 4 * (n / 2));
    ASSERT_EQ(band.primitives.size(), 1u);
    EXPECT_EQ(band.primitives[0].flags,
              scene::kAlphaBlend | scene::kDoubleSided | scene::kUnlit | scene::kNoDepthWrite);
    const auto alpha = [&](int ring) { return band.vertices[3 * ring + 1].colour >> 24; };
    const auto inner_x = [&](int ring) { return band.vertices[3 * ring + 1].position[0]; };
    const float left = 0.02f - kTyre.width / 2;

    EXPECT_EQ(alpha(0), 0u);
    EXPECT_EQ(alpha(n / 2), 0u);
    EXPECT_EQ(alpha(1), 185u) << "level 256 - trunc(256 / 25 * 16) = 93";
    EXPECT_EQ(alpha(5), 255u);
    EXPECT_EQ(band.vertices[3 * 5].colour, 0u) << "the first vertex of a ring is clear";
    // The band is centred on x = 0.02 and ends at 0.12. Its middle vertex sits on that edge in
    // ring 1 and has moved in to about -0.08 + 0.2 * 0.502 = 0.02 by ring 5.
    EXPECT_FLOAT_EQ(inner_x(1), left + kTyre.width);
    EXPECT_FLOAT_EQ(inner_x(5), left + kTyre.width * (128.0f / 255));
    EXPECT_FLOAT_EQ(band.vertices[3 * 5 + 2].position[0], 0.02f + kTyre.width / 2);
}

}  // namespace
}  // namespace trov
