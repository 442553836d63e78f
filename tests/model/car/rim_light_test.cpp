/*
 * Checks that light painted unevenly into a wheel picture is evened out, and that pictures without
 * usable places stay as they were. rim_face builds a textured disc, and rim_texel_places maps its
 * texels back to a radius, in texels, and a direction on the wheel. The first test paints its
 * light from those places, then measures the model before and after even_rim_light.
 */
#include "model/car/wheel/rim_light.h"

#include <gmock/gmock.h>

#include <cmath>

#include "core/color/rgba.h"
#include "core/maths/numeric.h"

namespace trov {
namespace {

constexpr std::uint32_t kSide = 64;

/// A face of the wheel: a fan about the axle, its texture mapped straight onto it.
scene::Model rim_face(std::uint32_t flags = 0) {
    scene::Model model;
    scene::Texture& texture = model.textures.emplace_back();
    texture.width = kSide;
    texture.height = kSide;
    texture.texels = scene::Texels(std::vector<std::uint32_t>(kSide * kSide));
    scene::Mesh& mesh = model.meshes.emplace_back();
    // The axle runs along x, so the face lies in the y-z plane. The wheel's radius of 1 spans 0.45
    // * 64 = 28.8 texels, which leaves a border that no triangle covers.
    const auto add = [&](float y, float z) {
        mesh.vertices.push_back({{0, y, z}, {1, 0, 0}, {0.5f + 0.45f * y, 0.5f + 0.45f * z}, 0});
    };
    add(0, 0);
    const int steps = 48;
    // The last step repeats the first point, so the 49 rim vertices let the final triangle {0, 48,
    // 49} close the disc without wrapping its index.
    for (int i = 0; i <= steps; ++i) {
        add(std::sin(i * 2 * kPi / steps), std::cos(i * 2 * kPi / steps));
    }
    for (std::uint32_t i = 1; i <= steps; ++i) {
        mesh.indices.insert(mesh.indices.end(), {0, i, i + 1});
    }
    scene::Primitive& primitive = mesh.primitives.emplace_back();
    primitive.count = static_cast<std::uint32_t>(mesh.indices.size());
    primitive.texture = 0;
    primitive.flags = flags;
    return model;
}

TEST(RimLight, EvensTheLitChannelAndLeavesEvenAndBlackOnesAlone) {
    scene::Model rim = rim_face();
    const RimTexelPlaces places = rim_texel_places(rim, 0);
    std::vector<std::uint32_t>& texels = rim.textures[0].texels.edit();
    std::size_t placed = 0;
    for (std::size_t i = 0; i < texels.size(); ++i) {
        const RimTexelPlaces::Place& place = places.places[i];
        // Red runs from about 84 to 156 as dy goes from -1 to 1, while a texel without a place
        // gets a flat 120.
        const float lit = place.radius >= 0 ? 1 + 0.3f * place.dy : 1;
        placed += place.radius >= 0;
        texels[i] = pack_rgba(static_cast<std::uint8_t>(120 * lit), 150, 0, 255);
    }
    ASSERT_GT(placed, kSide * kSide / 2);
    // The copy and the measure must come first, since even_rim_light changes the picture in place.
    const std::vector<std::uint32_t> before = texels;
    const double one_sided = rim_light_one_sidedness(rim).value();

    EXPECT_EQ(even_rim_light(rim), 1u);
    const std::vector<std::uint32_t>& after = rim.textures[0].texels.pixels();
    int reds_far_from_mean = 0;
    for (std::size_t i = 0; i < after.size(); ++i) {
        // A texel without a place has radius -1, so it falls under ring < 2 and must come through
        // untouched too.
        const std::int64_t ring = saturate_cast(places.places[i].radius);
        EXPECT_EQ(rgba_channel(after[i], 1), 150) << "an even channel keeps its value " << i;
        EXPECT_EQ(rgba_channel(after[i], 2), 0);
        EXPECT_EQ(rgba_alpha(after[i]), 255);
        if (ring < 2) {
            EXPECT_EQ(after[i], before[i]) << "rings by the axle are not fitted";
        } else if (ring < 27) {
            reds_far_from_mean += std::abs(rgba_channel(after[i], 0) - 120) > 6;
        }
    }
    EXPECT_EQ(reds_far_from_mean, 0);
    EXPECT_LT(rim_light_one_sidedness(rim).value(), one_sided / 4);
}

TEST(RimLight, WhatGivesNoPlaceIsLeftAlone) {
    scene::Model collapsed = rim_face();
    for (scene::Vertex& vertex : collapsed.meshes[0].vertices) {
        // With one uv for all corners the triangles have no area in the picture and reach no
        // texel, yet the list keeps its full size.
        vertex.uv = {0.5f, 0.5f};
    }
    const RimTexelPlaces places = rim_texel_places(collapsed, 0);
    ASSERT_EQ(places.places.size(), kSide * kSide);
    EXPECT_TRUE(std::ranges::all_of(places.places, [](const auto& p) { return p.radius == -1; }));
    EXPECT_EQ(even_rim_light(collapsed), 0u);

    scene::Model reflection = rim_face(scene::kEnvironmentMap);
    EXPECT_EQ(even_rim_light(reflection), 0u);
    EXPECT_FALSE(rim_light_one_sidedness(reflection));
    scene::Model bare = rim_face();
    // The primitive still names texture 0, which is now out of range.
    bare.textures.clear();
    EXPECT_EQ(even_rim_light(bare), 0u);
    EXPECT_EQ(rim_texel_places(bare, 0).places.size(), 0u);
}

TEST(RimLight, ATexelShownInTwoPlacesHasNone) {
    // Two triangles over the same texels, 4 texels to a unit of the wheel; the second lies
    // `apart` texels beside the first.
    const auto places_with = [](float apart) {
        scene::Model model;
        scene::Texture& texture = model.textures.emplace_back();
        texture.width = 16;
        texture.height = 16;
        texture.texels = scene::Texels(std::vector<std::uint32_t>(256));
        scene::Mesh& mesh = model.meshes.emplace_back();
        for (const float shift : {0.0f, apart / 4}) {
            for (const auto& [u, v] : {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}}) {
                mesh.vertices.push_back({{0, 4 * u + shift, 4 * v}, {1, 0, 0}, {u, v}, 0});
            }
        }
        mesh.indices = {0, 1, 2, 3, 4, 5};
        scene::Primitive& primitive = mesh.primitives.emplace_back();
        primitive.count = 6;
        primitive.texture = 0;
        return rim_texel_places(model, 0);
    };
    const std::size_t texel = 2 * 16 + 2;  // centre (2.5, 2.5), within both
    // At 2 texels apart the two places disagree too much and the texel loses its place; at 1 the
    // first one stands. Its point is 4 * 2.5 / 16 = 0.625 units along y and z, or 2.5 texels each
    // way.
    EXPECT_EQ(places_with(2).places[texel].radius, -1);
    const RimTexelPlaces::Place kept = places_with(1).places[texel];
    EXPECT_FLOAT_EQ(kept.radius, 2.5f * std::sqrt(2.0f)) << "the first triangle's place";
    EXPECT_FLOAT_EQ(kept.dy, std::sqrt(0.5f));
    EXPECT_FLOAT_EQ(kept.dz, std::sqrt(0.5f));
}

}  // namespace
}  // namespace trov
