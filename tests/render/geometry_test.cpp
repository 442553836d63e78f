/*
 * Tests the processor-side preparation of what is drawn: model meshes joined into shared buffers,
 * test models, mip levels, the bookkeeping of pending GPU work, and batches of 2D triangles. Most
 * cases feed small hand-made input, some of it out of range, and compare the exact numbers that
 * come out. The last one also draws a batch through SDL's 2D renderer on a software canvas and
 * reads a pixel back.
 */
#include <gmock/gmock.h>

#include "core/color/rgba.h"
#include "core/sdl/software_canvas.h"
#include "render/draw/model_geometry.h"
#include "render/draw/screen_batch.h"
#include "render/gpu/uploads/uploader.h"
#include "render/test_models.h"

namespace trov::render {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(ModelGeometry, DropsUnsoundTrianglesAndListsEachEdgeOnce) {
    scene::Mesh mesh;
    mesh.vertices = {{{0, 0, 0}}, {{6, 0, 0}}, {{6, 8, 0}}, {{0, 8, 0}}};
    mesh.indices = {0, 1, 4, 0, 1, 2, 0, 2, 3, 1};
    // The first primitive uses index 4, though the vertices end at 3, and is dropped. The second
    // claims far more indices than the seven left from 3 on, so it is cut to the six that form
    // whole triangles. Its texture 1 does not exist in a model with one texture and is reset to
    // the default.
    mesh.primitives = {{.first = 0, .count = 3}, {.first = 3, .count = 0xFFFFFFFF, .texture = 1}};
    const scene::Mesh meshes[] = {mesh, mesh};

    const ModelGeometry geometry = assemble(meshes, 1, true);
    const MeshInfo& second = geometry.meshes[1];
    EXPECT_EQ(second.vertex_base, 4u);
    // Indices stay relative to the mesh's own vertices, so the second copy starts at 0 again.
    // After the two triangles come the line pairs; the diagonal 0-2 belongs to both triangles but
    // is listed once.
    EXPECT_THAT(std::vector(geometry.indices.begin() + second.index_base, geometry.indices.end()),
                ElementsAre(0, 1, 2, 0, 2, 3, 0, 1, 1, 2, 0, 2, 2, 3, 0, 3));
    // Five edges of two indices each: the count is in indices.
    EXPECT_EQ(second.edge_count, 10u);
    EXPECT_THAT(second.ranges, ElementsAre(scene::Primitive{.first = 0, .count = 6}));
    EXPECT_EQ(second.sphere.centre, (Vec3{3, 4, 0}));
    // The sphere spans the 6 by 8 rectangle, whose half diagonal is 5.
    EXPECT_EQ(second.sphere.radius, 5);
}

TEST(ModelGeometry, NodeIndexGroupsMeshes) {
    // Node -1 means no node, so mesh 1 appears in no group. Asking for node 3, past the highest
    // one used, gives an empty group.
    const MeshInfo meshes[] = {{.node = 2}, {.node = -1}, {.node = 0}, {.node = 2}};
    const NodeIndex nodes(meshes);
    const auto meshes_of = [&](std::size_t node) {
        return std::vector(nodes.meshes_of(node).begin(), nodes.meshes_of(node).end());
    };
    EXPECT_THAT(meshes_of(0), ElementsAre(2));
    EXPECT_THAT(meshes_of(1), IsEmpty());
    EXPECT_THAT(meshes_of(2), ElementsAre(0, 3));
    EXPECT_THAT(meshes_of(3), IsEmpty());
}

TEST(TestModels, CountsAndGrid) {
    const scene::Model spheres = make_test_model(-1);
    EXPECT_EQ(spheres.name, "LOD spheres");
    const ModelStats middle = model_stats(spheres, 1);
    // A sphere of 12 by 6 cells repeats its seam, so it has 13 by 7 vertices.
    EXPECT_EQ(middle.vertices, 13u * 7);
    EXPECT_EQ(middle.triangles, 2u * 12 * 6);
    EXPECT_EQ(middle.max_lod, 2);

    const scene::Model grid = make_ground_grid({0, 1, 0}, {3, 2, 2});
    // The two corners span a box centred on x 1.5 and z 1. The grid reaches 5 out from there, to
    // -3.5 and -4, at the height of the box's lower side.
    EXPECT_THAT(grid.bounds_min, ElementsAre(-3.5f, 1, -4));
    EXPECT_THAT(grid.meshes[0].vertices[1].uv, ElementsAre(10, 10));
}

TEST(Mips, HalvingRoundsEachChannelAndRepeatsTheEdge) {
    const std::uint32_t square[] = {pack_rgba(0, 255, 0, 9), pack_rgba(1, 255, 0, 9),
                                    pack_rgba(1, 255, 0, 9), pack_rgba(1, 255, 1, 255)};
    // Red averages 0.75 and becomes 1, blue 0.25 becomes 0, and alpha 282 / 4 = 70.5 becomes 71.
    EXPECT_THAT(half_size(square, 2, 2), ElementsAre(pack_rgba(1, 255, 0, 71)));
    const std::uint32_t row[] = {10, 20, 200};
    // The single row stands in for the missing second one, giving (10 + 20 + 10 + 20) / 4 = 15.
    // The odd third texel is left out.
    EXPECT_THAT(half_size(row, 3, 1), ElementsAre(15));
    EXPECT_EQ(mip_levels(256, 16), 9u);
    EXPECT_EQ(mip_levels(5, 3), 3u);
    EXPECT_EQ(mip_levels(0, 0), 1u);
}

TEST(PendingGpuWork, AsksForAWaitAtEitherLimit) {
    constexpr auto kSubmits = PendingGpuWork::kMostSubmits;
    constexpr auto kBytes = PendingGpuWork::kMostBytes;
    PendingGpuWork work;
    // Exactly kSubmits submits are still allowed, but one more asks for a wait, which also clears
    // both counts. Bytes ask as soon as they reach their limit: 1 + (kBytes - 1) in the last step.
    EXPECT_FALSE(work.add(kSubmits, kBytes - 1));
    EXPECT_TRUE(work.add(1, 0));
    EXPECT_FALSE(work.add(1, 1));
    EXPECT_TRUE(work.add(0, kBytes - 1));
}

TEST(ScreenBatch, JoinsRunsAndNeverIndexesOutside) {
    const SpriteTexture sprite;
    const ScreenBatch::Vertex corners[3];
    const std::uint32_t triangles[] = {0, 1, 3, 0, 1};
    ScreenBatch batch;
    // With no vertices there is nothing an index could point to, so nothing is added.
    batch.add(&sprite, {}, triangles, 1, BlendMode::alpha);
    EXPECT_TRUE(batch.empty());

    batch.add_rect(&sprite, {}, {});
    batch.add_rect(&sprite, {}, {});
    batch.add(nullptr, corners, triangles, 1, BlendMode::additive);
    ASSERT_EQ(batch.runs.size(), 2u);
    EXPECT_EQ(batch.runs[0].count, 12u);
    // The two rects took vertices 0 to 7. Index 3 lies past the three corners and becomes the last
    // of them, 2, stored as 10; the trailing 0 and 1 make no whole triangle and are dropped.
    EXPECT_THAT(std::vector(batch.indices.begin() + 12, batch.indices.end()),
                ElementsAre(8, 9, 10));
}

TEST(ScreenBatch, DrawsThroughThe2dRendererAsOftenAsAsked) {
    const sdl::SoftwareCanvas canvas(4, 4);
    const std::uint32_t texel = pack_rgba(40, 20, 10);
    SpriteTexture sprite;
    ASSERT_TRUE(sprite.create(canvas.renderer(), nullptr, 1, 1, &texel));
    ScreenBatch batch;
    batch.add_rect(&sprite, {0, 0, 4, 4}, {1, 1, 1, 1});
    batch.runs[0].repeat = 3;
    submit_2d(canvas.renderer(), batch);
    // The three repeats add up on the black canvas: 40, 20, 10 becomes 120, 60, 30.
    EXPECT_EQ(canvas.pixels()[1], pack_rgba(120, 60, 30));
}

}  // namespace
}  // namespace trov::render
