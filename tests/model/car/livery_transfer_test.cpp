/*
 * Transfers the paint of a livery at level 0 to a body at level 1 and checks that the blank
 * texture takes on its colour and a mask. Both models hold the same plain triangle; the livery
 * adds two faces of extreme size that must not get in the way.
 */
#include "model/car/livery_transfer.h"

#include <cmath>
#include <memory>

#include <gmock/gmock.h>

namespace trov {
namespace {

scene::Texture texture_of(std::uint32_t colour, bool livery) {
    scene::Texture texture;
    texture.width = texture.height = 4;
    texture.texels.edit().assign(16, colour);
    if (livery) {
        // One byte a texel, 16 for the 4 x 4 picture. The target starts without a mask, so finding
        // one later shows that it was painted.
        texture.livery_mask = std::make_shared<const std::vector<std::uint8_t>>(16, 255);
    }
    return texture;
}

/// One textured triangle a face, in the xz plane, with the texture's whole area.
scene::Mesh mesh_of(const std::vector<std::array<scene::Float3, 3>>& faces, int lod) {
    scene::Mesh mesh;
    mesh.name = "body";
    mesh.lod = lod;
    for (const auto& face : faces) {
        const scene::Float2 uvs[] = {{0, 0}, {1, 0}, {0, 1}};
        for (int corner = 0; corner < 3; ++corner) {
            // Must come before the vertex is added: the size is then the index the new vertex will
            // get.
            mesh.indices.push_back(mesh.vertices.size());
            mesh.vertices.push_back({face[corner], {0, 1, 0}, uvs[corner]});
        }
    }
    mesh.primitives.push_back(
        {.first = 0, .count = static_cast<std::uint32_t>(mesh.indices.size()), .texture = 0});
    return mesh;
}

// The corners run so that the face looks along +y, like its normals.
const std::array<scene::Float3, 3> kPlain = {{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}};

TEST(LiveryTransfer, PaintsTheCoarserLevelsAndSkipsFacesThatCannotBeIndexed) {
    constexpr float kInf = INFINITY;
    const std::array<scene::Float3, 3> huge = {{{-1e9f, 0, -1e9f}, {-1e9f, 0, 1e9f}, {1e9f, 0, 0}}};
    const std::array<scene::Float3, 3> endless = {{{0, 0, 0}, {0, 0, kInf}, {kInf, 0, 0}}};

    scene::Model livery;
    livery.textures = {texture_of(0xFF0000FF, true)};
    livery.meshes = {mesh_of({kPlain, huge, endless}, 0)};
    scene::Model target;
    target.textures = {texture_of(0xFFFFFFFF, false)};
    target.meshes = {mesh_of({kPlain}, 1)};

    EXPECT_EQ(livery_transfer::apply(target, livery), 1u);
    const scene::Texture& painted = target.textures.at(0);
    EXPECT_EQ(painted.width, 8u) << "baked at twice the size";
    ASSERT_TRUE(painted.livery_mask);
    EXPECT_EQ(painted.texels.pixels().at(0), 0xFF0000FFu);
}

}  // namespace
}  // namespace trov
