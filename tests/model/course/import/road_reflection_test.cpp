/*
 * Checks the pair of models that mirrors scenery in a smooth road: a mask made from the road and
 * an upside-down copy of what stands above it. mesh_of builds small meshes from plain corners, and
 * two tests hand them to make_road_reflection with a roughness for each mesh. The last test starts
 * from GLB bytes instead, where the pair is either read from layers of its own or derived from the
 * scenery's materials.
 */
#include "model/course/import/road_reflection_models.h"

#include <gmock/gmock.h>

#include "model/gltf/export/glb_export.h"
#include "tests/model/gltf/glb_fixture.h"

namespace trov::course {
namespace {

using scene::Float3;

/// One primitive over the whole mesh, of triangles given by their corners.
scene::Mesh mesh_of(const std::string& name, const std::vector<std::array<Float3, 3>>& triangles) {
    scene::Mesh mesh;
    mesh.name = name;
    for (const auto& corners : triangles) {
        for (const Float3& corner : corners) {
            // The index is taken before its vertex is added, so it names that vertex. Corners are
            // not shared: two triangles give six vertices.
            mesh.indices.push_back(mesh.vertices.size());
            mesh.vertices.push_back({corner, {0, 1, 0}});
        }
    }
    mesh.primitives.push_back(
        {.first = 0, .count = static_cast<std::uint32_t>(mesh.indices.size())});
    return mesh;
}

TEST(RoadReflection, MirrorsWhatStandsAboveTheSmoothRoad) {
    EXPECT_EQ(road_reflectivity(0.25f), 0.5f);
    EXPECT_EQ(road_reflectivity(0.5f), 0);

    scene::Model scenery;
    scenery.name = "course";
    // A flat road at height 0, a wall standing on it and a ditch below it.
    scenery.meshes = {
        mesh_of("road", {{{{-50, 0, -50}, {-50, 0, 50}, {50, 0, -50}}},
                         {{{50, 0, -50}, {-50, 0, 50}, {50, 0, 50}}}}),
        mesh_of("wall",
                {{{{0, 0, 0}, {10, 0, 0}, {0, 5, 0}}}, {{{0, 0, 0}, {0, -2, 0}, {10, 0, 0}}}}),
    };
    const RoadReflectionModels pair = make_road_reflection(scenery, {{{0.25f}}, {{1.0f}}});

    ASSERT_EQ(pair.mask.meshes.size(), 1u);
    const scene::Mesh& mask = pair.mask.meshes[0];
    EXPECT_EQ(pair.mask.name, "course/road_reflection_mask");
    EXPECT_EQ(mask.primitives.at(0).flags,
              scene::kFrameAlphaOnly | scene::kNoDepthWrite | scene::kUnlit);
    EXPECT_EQ(mask.vertices.size(), 6u);
    EXPECT_EQ(mask.vertices[0].colour, 0x80FFFFFFu) << "half reflective";

    ASSERT_EQ(pair.reflection.meshes.size(), 1u);
    const scene::Mesh& wall = pair.reflection.meshes[0];
    EXPECT_EQ(wall.name, "wall");
    // The wall's second triangle has a corner at height -2, so only the one with heights 0, 0 and
    // 5 is left.
    ASSERT_EQ(wall.indices.size(), 3u) << "the triangle below the road is dropped";
    // Negating the height turns 5 into -5 and also reverses the winding. Swapping the second and
    // third corners turns it back, so the top corner is now at index 1.
    EXPECT_EQ(wall.vertices.at(wall.indices[1]).position[1], -5) << "third corner second";
    EXPECT_EQ(wall.vertices.at(wall.indices[1]).normal[1], -1);
}

TEST(RoadReflection, NothingSmoothGivesAnEmptyPair) {
    scene::Model scenery;
    scenery.meshes = {mesh_of("road", {{{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}}})};
    // 0.5 is the roughness at which reflectivity has fallen to 0, so this road does not count as
    // smooth and there is nothing to mirror in.
    const RoadReflectionModels pair = make_road_reflection(scenery, {{{0.5f}}});
    EXPECT_TRUE(pair.mask.meshes.empty());
    EXPECT_TRUE(pair.reflection.meshes.empty());
    EXPECT_TRUE(pair.reflection.name.empty());
}

TEST(RoadReflection, FromAGlbFileItsOwnLayersOrItsScenery) {
    scene::Model own;
    own.name = "own";
    own.meshes = {mesh_of("wet", {{{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}}})};
    own.meshes[0].node = 0;
    // One model fills both layers. The name "own" shows that the reflection came from its layer.
    const Bytes layered =
        export_glb_layers({{&own, "road_reflection"}, {&own, "road_reflection_mask"}}, {}, {});
    const RoadReflectionModels pair = glb_road_reflection(layered);
    EXPECT_EQ(pair.reflection.name, "own");
    EXPECT_EQ(pair.mask.meshes.size(), 1u);

    // A plain file whose smooth road, with a wall on it, is derived as it would be in the game.
    test::GlbFixture glb;
    const int road = glb.floats({-50, 0, -50, -50, 0, 50, 50, 0, -50}, "VEC3", 3);
    const int wall = glb.floats({0, 0, 0, 10, 0, 0, 0, 5, 0}, "VEC3", 3);
    // Material 0 has roughness 0. Material 1 gives none, and glTF's default is 1, so the wall is
    // mirrored but is no mirror itself.
    const Bytes plain = glb.file(
        R"(,"scenes":[{"nodes":[0,1]}],"nodes":[{"name":"road","mesh":0},{"name":"wall","mesh":1}],)"
        R"("meshes":[{"primitives":[{"attributes":{"POSITION":)" +
        std::to_string(road) + R"(},"material":0}]},{"primitives":[{"attributes":{"POSITION":)" +
        std::to_string(wall) +
        R"(},"material":1}]}],"materials":[{"pbrMetallicRoughness":{"roughnessFactor":0}},{}])");
    const RoadReflectionModels derived = glb_road_reflection(plain);
    EXPECT_EQ(derived.mask.meshes.size(), 1u);
    ASSERT_EQ(derived.reflection.meshes.size(), 1u);
    EXPECT_EQ(derived.reflection.meshes[0].name, "wall");
}

}  // namespace
}  // namespace trov::course
