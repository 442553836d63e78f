#include "sample/kit/shape.h"

#include <gtest/gtest.h>

#include "core/maths/numeric.h"
#include "model/builder/build_model.h"
#include "model/scene/transform.h"
#include "sample/kit/model.h"

namespace trov::sample {
namespace {

/// The volume that a shape encloses with the origin, as the engine loads it: negative when it faces
/// inward. Also checks that every normal is on the front of its triangle.
float volume_of(const Shape& shape) {
    Model model;
    model.add_plain_node({{shape, {.shading = Shading::lit}}});
    const scene::Mesh mesh = zvm1::decode_zvm1(model.write(), {}, "").meshes.at(0);
    float volume = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const auto corner = [&](int k) { return mesh.vertices[mesh.indices[i + k]]; };
        const auto at = [&](int k) { return scene::to_vec(corner(k).position); };
        const Vec3 front = cross(at(1) - at(0), at(2) - at(0));
        EXPECT_GE(dot(front, scene::to_vec(corner(0).normal)), 0);
        volume += dot(at(0), front) / 6;
    }
    return volume;
}

TEST(Shape, FacesOutwardWithNormalsToMatch) {
    const Shape brick = box({1, 0, 0}, {2, 2, 3});
    EXPECT_NEAR(volume_of(brick), 6, 1e-4);
    EXPECT_NEAR(volume_of(brick.turned(1, 30).with_mirror_image()), 12, 1e-4);
    EXPECT_NEAR(volume_of(brick.flipped()), -6, 1e-4);
    EXPECT_NEAR(volume_of(lathe({{0, 0}, {1, 0}, {1, 0}, {0, 3}}, 300)), kPi, 1e-3);
    EXPECT_NEAR(volume_of(polygon({{0, 0, 3}, {2, 0, 3}, {2, 1, 3}, {1, 2, 3}, {0, 1, 3}})), 3,
                1e-4);

    const Shape road = sweep({{0, 3, 0}, {0, 3, -5}, {0, 3, -10}}, {{-1, 0}, {2, 0}}, 5);
    EXPECT_NEAR(volume_of(road), 30, 1e-4);
    EXPECT_EQ(road.strips.back()[2], (scene::Vertex{{2, 3, -10}, {0, 1, 0}, {1, 2}}));
}

}  // namespace
}  // namespace trov::sample
