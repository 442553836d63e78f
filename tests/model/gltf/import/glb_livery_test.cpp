#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/color/rgba.h"
#include "model/gltf/import/plain/glb_import.h"
#include "model/gltf/import/plain/glb_livery.h"
#include "model/texture/pack/pack.h"
#include "tests/model/gltf/glb_fixture.h"
#include "tests/support/temp_dir.h"

namespace trov {
namespace {

using test::GlbFixture;

/// Three triangles: a painted part with UVs and no texture, a chrome part, and a textured part
/// whose material is painted too. `uvs` are the UVs of every vertex.
Bytes car(const std::vector<float>& uvs, const std::string& painted_extra = "") {
    GlbFixture glb;
    const int position = glb.floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3", 3);
    const int uv = glb.floats(uvs, "VEC2", 2);
    const int png = glb.png(2, 1, {pack_rgba(200, 200, 200), pack_rgba(100, 100, 100)});
    const auto primitive = [&](int material) {
        return R"({"attributes":{"POSITION":)" + std::to_string(position) + R"(,"TEXCOORD_0":)" +
               std::to_string(uv) + R"(},"material":)" + std::to_string(material) + "}";
    };
    return glb.file(
        R"(,"nodes":[{"mesh":0}],"meshes":[{"primitives":[)" + primitive(0) + "," + primitive(1) +
        "," + primitive(2) + "," + primitive(3) + R"(]}],"materials":[{"name":"paint")" +
        painted_extra +
        R"(},{"name":"chrome"},)"
        R"({"name":"body decals","pbrMetallicRoughness":{"baseColorTexture":{"index":0}}},)"
        R"({"name":"sticker","pbrMetallicRoughness":{"baseColorTexture":{"index":0},)"
        R"("baseColorFactor":[0.5,0.5,0.5,1]}}],)"
        R"("textures":[{"source":0}],"images":[{"bufferView":)" +
        std::to_string(png) + R"(,"name":"decals"}])");
}

TEST(GlbLivery, TexturesALiveryMayReplace) {
    const auto textures = glb_livery_textures(car({0, 0, 1, 0, 0, 1}), Rgb{1, 0, 0}, 8192);
    ASSERT_EQ(textures.size(), 2u);

    const GlbLiveryTexture& plain = textures[0];
    EXPECT_TRUE(plain.untextured);
    EXPECT_TRUE(plain.painted);
    EXPECT_EQ(plain.name, "paint");
    EXPECT_EQ(plain.width, 1u);
    EXPECT_EQ(plain.texels, (std::vector<std::uint32_t>{pack_rgba(255, 0, 0)}));
    ASSERT_EQ(plain.triangles.size(), 1u);
    EXPECT_FLOAT_EQ(plain.triangles[0].ub, 1);
    EXPECT_FLOAT_EQ(plain.triangles[0].nz, -3);

    // Both decal parts share the picture; the painted one leads the group and tints it red.
    const GlbLiveryTexture& decals = textures[1];
    EXPECT_FALSE(decals.untextured);
    EXPECT_EQ(decals.name, "decals");
    EXPECT_EQ(
        decals.key,
        texture_pack::key_of(
            2, 1,
            std::vector<std::uint32_t>{pack_rgba(200, 200, 200), pack_rgba(100, 100, 100)}.data()));
    EXPECT_EQ(decals.texels[0], pack_rgba(200, 0, 0));
    EXPECT_EQ(decals.triangles.size(), 2u);
}

TEST(GlbLivery, UntexturedPaintWithoutUvAreaIsDropped) {
    const auto textures = glb_livery_textures(car({0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}), {}, 8192);
    ASSERT_EQ(textures.size(), 1u);
    EXPECT_EQ(textures[0].name, "decals");
}

TEST(GlbLivery, APackPaintsItsPictureIntoTheGroupsItKnows) {
    const std::vector<std::uint32_t> decal = {pack_rgba(200, 200, 200), pack_rgba(100, 100, 100)};
    const std::uint64_t key = texture_pack::key_of(2, 1, decal.data());
    test::TempDir dir;
    texture_pack::Pack pack;
    pack.add_file(
        key,
        dir.write("livery.png", video::encode_png(2, 1,
                                                  std::vector<std::uint32_t>{
                                                      pack_rgba(0, 0, 255), pack_rgba(0, 0, 255)})),
        "mod", 1);
    GlbOptions options;
    options.livery_pack = &pack;
    options.body_colour = Rgb{1, 0, 0};
    options.livery_colour = Rgb{1, 0, 0};
    const scene::Model model = load_glb(car({0, 0, 1, 0, 0, 1}), options, "car");

    const scene::Mesh& body = model.meshes[0];
    // The painted decal part and the half-grey one get a texture each; the plain paint and the
    // chrome keep theirs.
    EXPECT_EQ(body.primitives[0].texture, 0);
    EXPECT_EQ(body.primitives[1].texture, 0);
    ASSERT_EQ(model.textures.size(), 4u);
    EXPECT_EQ(body.primitives[2].texture, 2);
    EXPECT_EQ(body.primitives[3].texture, 3);
    EXPECT_TRUE(model.textures[2].livery_mask);
    EXPECT_EQ(model.textures[2].texels.pixels()[0], pack_rgba(0, 0, 255));
    // The paint colour now lies in the texture, so the vertices lose it.
    EXPECT_EQ(body.vertices[6].colour, pack_rgba(255, 255, 255));
    EXPECT_EQ(body.vertices[0].colour, pack_rgba(255, 0, 0));

    // A pack without pictures for this car changes nothing.
    texture_pack::Pack empty;
    options.livery_pack = &empty;
    const scene::Model unchanged = load_glb(car({0, 0, 1, 0, 0, 1}), options, "car");
    EXPECT_EQ(unchanged.textures.size(), 2u);
    EXPECT_EQ(unchanged.meshes[0].vertices[6].colour, pack_rgba(255, 0, 0));
}

}  // namespace
}  // namespace trov
