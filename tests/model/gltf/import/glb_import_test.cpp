/*
 * Imports small glTF files built in memory and checks the scene that comes out, or the text of the
 * refusal. A fixture takes vertex data, indices and pictures first and hands back their numbers;
 * the tests paste those into JSON members for file(), which can be called again with other members
 * over the same data. Material tests take the shorter way of one triangle around a material text.
 * The tests go through load_glb, and the one on required extensions also runs load_glb_model,
 * because both readers must refuse with the same words.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/color/rgba.h"
#include "model/gltf/import/layered/glb_model_import.h"
#include "model/gltf/import/plain/glb_import.h"
#include "tests/model/gltf/glb_fixture.h"
#include "tests/support/format_error_of.h"

namespace trov {
namespace {

using test::GlbFixture;
using test::one_triangle;

scene::Model imported(const Bytes& file, const GlbOptions& options = {}) {
    return load_glb(file, options, "car");
}

TEST(GlbImport, PaintedMaterialTakesTheBodyColour) {
    GlbOptions options;
    options.body_colour = Rgb{0.1f, 0.2f, 0.3f};
    const scene::Model model =
        imported(one_triangle(R"({"name":"Car_Body_Red","pbrMetallicRoughness":)"
                              R"({"baseColorFactor":[1,1,1,0.5]}})"),
                 options);

    ASSERT_EQ(model.meshes.size(), 1u);
    EXPECT_EQ(model.name, "car");
    EXPECT_EQ(model.meshes[0].name, "body");
    ASSERT_EQ(model.textures.size(), 1u);
    EXPECT_EQ(model.textures[0].name, "white");
    // The body colour replaces the material's white, times 255 and rounded: 25.5 to 26, 51, and
    // 76.5 to 77. Alpha still comes from the material's own 0.5, which gives 128.
    EXPECT_EQ(model.meshes[0].vertices[0].colour, pack_rgba(26, 51, 77, 128));
    const scene::Primitive& prim = model.meshes[0].primitives.at(0);
    EXPECT_TRUE(prim.has(scene::kPaint));
    EXPECT_FLOAT_EQ(prim.material.specular[0], 0.55f);
    EXPECT_FLOAT_EQ(prim.material.shininess, 24);
    EXPECT_EQ(prim.texture, 0);
    // The scene is turned half a turn: x changes sign.
    EXPECT_FLOAT_EQ(model.meshes[0].vertices[1].position[0], -1);
}

TEST(GlbImport, BlendingAndAlphaTestFollowTheMaterial) {
    // alpha_ref is the threshold of the alpha test and is -1 in the rows without kAlphaTest.
    struct Case {
        std::string material;
        std::uint32_t flags;
        float alpha_ref;
    };
    // GLASS blends because of its alpha of 0.5, even though the first row says OPAQUE; at alpha 1
    // it keeps just kGlass. A mask with no cutoff gets 0.5, and a cutoff of 1.5 is held to 1. In
    // the last row the file's own add flag takes the place of the blending that BLEND would ask
    // for.
    const std::vector<Case> cases = {
        {R"({"name":"GLASS","alphaMode":"OPAQUE","pbrMetallicRoughness":{"baseColorFactor":[1,1,1,0.5]}})",
         scene::kAlphaBlend | scene::kNoDepthWrite | scene::kGlass, -1},
        {R"({"name":"GLASS","pbrMetallicRoughness":{"baseColorFactor":[1,1,1,1]}})", scene::kGlass,
         -1},
        {R"({"alphaMode":"MASK"})", scene::kAlphaTest, 0.5f},
        {R"({"alphaMode":"MASK","alphaCutoff":1.5,"doubleSided":true})",
         scene::kAlphaTest | scene::kDoubleSided, 1},
        {R"({"extensions":{"KHR_materials_unlit":{}}})", scene::kUnlit, -1},
        {R"({"alphaMode":"BLEND","extras":{"trov":{"flags":["add","paint"]}}})",
         scene::kAdd | scene::kPaint, -1},
    };
    for (const Case& c : cases) {
        // Copied, not bound by reference: the model is a temporary that is gone after this line.
        const scene::Primitive prim = imported(one_triangle(c.material)).meshes[0].primitives[0];
        EXPECT_EQ(prim.flags, c.flags) << c.material;
        EXPECT_FLOAT_EQ(prim.alpha_ref, c.alpha_ref) << c.material;
    }
}

TEST(GlbImport, MirroringNodeSwapsTheWindingAndNormalsAreMadeWhenMissing) {
    GlbFixture glb;
    const int position = glb.floats({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 5, 5, 5}, "VEC3", 3);
    const int index = glb.indices({0, 1, 2, 0, 2, 3});
    const std::string mesh = R"(,"meshes":[{"primitives":[{"attributes":{"POSITION":)" +
                             std::to_string(position) + R"(},"indices":)" + std::to_string(index) +
                             "}]}]";
    const scene::Model plain = imported(glb.file(R"(,"nodes":[{"mesh":0}])" + mesh));
    // A negative scale on one axis mirrors the shape, so the last two corners of each triangle
    // trade places, 0 1 2 becoming 0 2 1, to keep the front side in front.
    const scene::Model mirrored =
        imported(glb.file(R"(,"nodes":[{"mesh":0,"scale":[-1,1,1]}])" + mesh));

    EXPECT_EQ(plain.meshes[0].indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(mirrored.meshes[0].indices, (std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2}));
    // Counter-clockwise in +z before the turn, so -z after it.
    EXPECT_EQ(plain.meshes[0].vertices[2].normal, (scene::Float3{0, 0, -1}));
    // A vertex no triangle uses keeps no normal.
    EXPECT_EQ(plain.meshes[0].vertices[4].normal, (scene::Float3{0, 0, 0}));
}

TEST(GlbImport, VertexColoursAndZeroScaleNodes) {
    GlbFixture glb;
    const int position = glb.floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3", 3);
    // Three components, so the importer has to supply the alpha: it comes out as 255, and 0.5 as
    // 128.
    const int colour = glb.floats({1, 0.5f, 0, 1, 0.5f, 0, 1, 0.5f, 0}, "VEC3", 3);
    const std::string attributes = R"({"attributes":{"POSITION":)" + std::to_string(position) +
                                   R"(,"COLOR_0":)" + std::to_string(colour) + "}}";
    // Node 2 is both a root and a child of node 1, whose scale is zero on all axes. A node reached
    // twice is refused, so this file could not load if node 1's children were walked too. Node 2
    // still has a size on one axis and counts, which makes 3 + 3 indices.
    const scene::Model model = imported(
        glb.file(R"(,"scenes":[{"nodes":[0,1,2]}],"nodes":[{"mesh":0},)"
                 R"({"mesh":0,"scale":[0,0,0],"children":[2]},{"mesh":0,"scale":[0,0,0.0001]}],)"
                 R"("meshes":[{"primitives":[)" +
                 attributes + "]}]"));
    // The node with no size is left out, its child still comes as a root of its own.
    EXPECT_EQ(model.meshes[0].indices.size(), 6u);
    EXPECT_EQ(model.meshes[0].vertices[0].colour, pack_rgba(255, 128, 0, 255));
}

TEST(GlbImport, PicturesAreDecodedOncePerImageAndOnlyFromEmbeddedPng) {
    GlbFixture glb;
    const int position = glb.floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3", 3);
    const int uv = glb.floats({0, 0, 1, 0, 0, 1}, "VEC2", 2);
    const int png = glb.png(1, 1, {pack_rgba(10, 20, 30)});
    const int jpeg = glb.view(as_bytes("not really a jpeg"));
    const auto primitive = [&](int material) {
        return R"({"attributes":{"POSITION":)" + std::to_string(position) + R"(,"TEXCOORD_0":)" +
               std::to_string(uv) + R"(},"material":)" + std::to_string(material) + "}";
    };
    const auto textured = [](int texture, const std::string& extra) {
        return R"({"pbrMetallicRoughness":{"baseColorTexture":{"index":)" +
               std::to_string(texture) + "}}" + extra + "}";
    };
    // An empty flag list is enough to mark the material as one of ours.
    const std::string trov = R"(,"extras":{"trov":{"flags":[]}})";
    // Materials 0 and 2 use texture 0, 1 and 3 use texture 1 with its clamping sampler, and 4 uses
    // the image that is not a PNG. Textures 0 and 1 share one picture.
    const Bytes file = glb.file(
        R"(,"nodes":[{"mesh":0}],"meshes":[{"primitives":[)" + primitive(0) + "," + primitive(1) +
        "," + primitive(2) + "," + primitive(3) + "," + primitive(4) + "]}]" + R"(,"materials":[)" +
        textured(0, "") + "," + textured(1, "") + "," + textured(0, trov) + "," +
        textured(1, trov) + "," + textured(2, "") + "]" + R"(,"samplers":[{"wrapS":33071}])" +
        R"(,"textures":[{"source":0},{"source":0,"sampler":0},{"source":1}])" +
        R"(,"images":[{"bufferView":)" + std::to_string(png) + R"(,"name":"decal"},)" +
        R"({"bufferView":)" + std::to_string(jpeg) + R"(,"mimeType":"image/jpeg"}])");

    const scene::Model model = imported(file);
    std::vector<std::int32_t> textures;
    for (const scene::Primitive& prim : model.meshes[0].primitives) {
        textures.push_back(prim.texture);
    }
    // Plain materials share the image's texture; ours keep one each, with their own sampler.
    EXPECT_EQ(textures, (std::vector<std::int32_t>{1, 1, 2, 3, 0}));
    // Slot 0, one slot shared by the two plain materials, and one for each of the two marked ones.
    // The image that is not a PNG adds none: its primitive falls back to slot 0.
    ASSERT_EQ(model.textures.size(), 4u);
    EXPECT_EQ(model.textures[1].name, "decal");
    EXPECT_FALSE(model.textures[2].clamp_u);
    EXPECT_TRUE(model.textures[3].clamp_u);
}

TEST(GlbImport, ReflectionLayerForChromeUnlessTheFileHasReflections) {
    GlbOptions options;
    options.environment_layer = true;
    const scene::Model chrome = imported(one_triangle(R"({"name":"Chrome trim"})"), options);
    ASSERT_EQ(chrome.meshes.size(), 2u);
    const scene::Mesh& env = chrome.meshes[1];
    // The layer is a second mesh over the one triangle, with a colour of its own and no texture.
    EXPECT_EQ(env.name, "body_env");
    EXPECT_EQ(env.indices.size(), 3u);
    EXPECT_EQ(env.vertices[0].colour, pack_rgba(115, 115, 115, 255));
    EXPECT_EQ(env.primitives[0].texture, -1);
    EXPECT_EQ(env.primitives[0].flags, 0x72u);

    // Two materials in one string. The second one's environmentMap flag turns the added layer off
    // for the whole model, the chrome of the first included.
    const std::string two =
        R"({"name":"Chrome trim"},{"extras":{"trov":{"flags":["environmentMap"]}}})";
    const scene::Model has_own = imported(one_triangle(two), options);
    EXPECT_EQ(has_own.meshes.size(), 1u);
}

TEST(GlbImport, HostileFilesFailWithTheirTextOrLoad) {
    GlbFixture glb;
    const int position = glb.floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3", 3);
    const int short_normal = glb.floats({0, 0, 1}, "VEC3", 3);
    const int big_index = glb.float_indices({0, 1, 4294967296.0f});
    const std::string mesh = R"(,"meshes":[{"primitives":[{"attributes":{"POSITION":)" +
                             std::to_string(position) + "}}]}]";
    const auto fails = [](const Bytes& file) {
        return test::format_error_of([&] { load_glb(file, {}, "x"); });
    };

    // Each node lists the next one twice: 2^40 visits if a node could be reached twice.
    std::string doubled = R"(,"nodes":[)";
    // Nodes 0 to 39 each name their successor twice, and node 40, added after the loop, holds the
    // mesh.
    for (int n = 0; n < 40; ++n) {
        doubled += R"({"children":[)" + std::to_string(n + 1) + "," + std::to_string(n + 1) + "]},";
    }
    doubled += R"({"mesh":0}])";
    EXPECT_EQ(fails(glb.file(R"(,"scenes":[{"nodes":[0]}])" + doubled + mesh)),
              "glTF: node hierarchy too deep");
    // Two nodes that are each other's child. The walk must end, and it reports the loop with the
    // same text as a shared child.
    EXPECT_EQ(fails(glb.file(R"(,"nodes":[{"children":[1]},{"children":[0],"mesh":0}])" + mesh)),
              "glTF: node hierarchy too deep");
    // A root listed twice: every entry would walk the root's whole tree again.
    EXPECT_EQ(fails(glb.file(R"(,"scenes":[{"nodes":[0,0]}],"nodes":[{"mesh":0}])" + mesh)),
              "glTF: node hierarchy too deep");
    // A scene with an empty root list shows nothing; the nodes are not used as roots in its place.
    EXPECT_EQ(fails(glb.file(R"(,"scenes":[{"nodes":[]}],"nodes":[{"mesh":0}])" + mesh)),
              "glTF: no triangles");
    EXPECT_EQ(fails(glb.file(R"(,"nodes":[{"mesh":0}],"meshes":[{"primitives":[{"attributes":)"
                             R"({"POSITION":)" +
                             std::to_string(position) + R"(},"indices":)" +
                             std::to_string(big_index) + "}]}]")),
              "glTF: index out of range");

    // A NORMAL with fewer elements than POSITION: the rest read as absent and get made.
    const scene::Model short_one =
        load_glb(glb.file(R"(,"nodes":[{"mesh":0}],"meshes":[{"primitives":[{"attributes":)"
                          R"({"POSITION":)" +
                          std::to_string(position) + R"(,"NORMAL":)" +
                          std::to_string(short_normal) + "}}]}]"),
                 {}, "x");
    // The one normal in the file, (0, 0, 1), is turned with the scene to (-0, 0, -1). Vertex 2 has
    // no entry and gets its triangle's normal, which comes out the same.
    EXPECT_EQ(short_one.meshes[0].vertices[0].normal, (scene::Float3{-0.0f, 0, -1}));
    EXPECT_EQ(short_one.meshes[0].vertices[2].normal, (scene::Float3{0, 0, -1}));

    // A picture header that claims 65535 x 65535.
    Bytes png = video::encode_png(1, 1, std::vector<std::uint32_t>{0});
    // Width and height lie at 16 and 20 as big-endian numbers, after the 8-byte signature and the
    // 8 bytes of the first chunk's length and type. Setting 00 00 FF FF makes each 65535. The
    // checksum is not updated, and the failure still names the size.
    for (const std::size_t at : {16u, 20u}) {
        png[at] = 0;
        png[at + 1] = 0;
        png[at + 2] = 0xFF;
        png[at + 3] = 0xFF;
    }
    GlbFixture pictured;
    const int p2 = pictured.floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3", 3);
    const int big = pictured.view(png);
    EXPECT_EQ(fails(pictured.file(
                  R"(,"nodes":[{"mesh":0}],"meshes":[{"primitives":[{"attributes":{"POSITION":)" +
                  std::to_string(p2) +
                  R"(},"material":0}]}],"materials":[{"pbrMetallicRoughness":)"
                  R"({"baseColorTexture":{"index":0}}}],"textures":[{"source":0}],)"
                  R"("images":[{"bufferView":)" +
                  std::to_string(big) + "}]")),
              "PNG: bad size");
}

// A file that needs what the readers do not take is refused by name, by both readers; one that
// only uses an extension, or needs one that is taken, loads.
TEST(GlbImport, RequiredExtensionsAndCompressedMeshesAreRefusedByName) {
    GlbFixture glb;
    const int position = glb.floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3", 3);
    const std::string nodes = R"(,"nodes":[{"mesh":0}])";
    const auto mesh = [&](const std::string& primitive_extra) {
        return R"(,"meshes":[{"primitives":[{"attributes":{"POSITION":)" +
               std::to_string(position) + "}" + primitive_extra + "}]}]";
    };
    // An empty failure means that the file has to load.
    struct Case {
        std::string members;
        std::string failure;
    };
    // KHR_texture_transform is refused in extensionsRequired and passes in extensionsUsed. The two
    // compressions have a text of their own. The Draco entry in the last row loads because its
    // accessors still have plain data in a view.
    const std::vector<Case> cases = {
        {nodes + mesh("") + R"(,"extensionsRequired":["KHR_texture_transform"])",
         "glTF: needs the extension KHR_texture_transform, which is not supported"},
        {nodes + mesh("") + R"(,"extensionsRequired":["KHR_draco_mesh_compression"])",
         "glTF: compressed with KHR_draco_mesh_compression, which is not supported"},
        {nodes + mesh("") + R"(,"extensionsRequired":["EXT_meshopt_compression"])",
         "glTF: compressed with EXT_meshopt_compression, which is not supported"},
        {nodes + mesh("") + R"(,"extensionsRequired":["KHR_materials_unlit"])", ""},
        {nodes + mesh("") + R"(,"extensionsUsed":["KHR_texture_transform"])", ""},
        {nodes + mesh(R"(,"extensions":{"KHR_draco_mesh_compression":{}})"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        const Bytes file = glb.file(c.members);
        EXPECT_EQ(test::format_error_of([&] { load_glb(file, {}, "x"); }), c.failure);
        EXPECT_EQ(test::format_error_of(
                      [&] { load_glb_model(file, "", 4096, nullptr, nullptr, nullptr, nullptr); }),
                  c.failure);
    }

    // A Draco primitive whose accessors have no buffer view: its data lies only compressed.
    gltf::Writer writer;
    const Bytes compressed(12, 0);
    // This becomes view 0, which the extension below names; the accessors name none.
    writer.view(compressed.data(), compressed.size(), 0);
    // extensionsRequired is absent, so the refusal rests on the primitive itself. An accessor
    // without a view otherwise reads as zeros, and the triangle would collapse to a point instead
    // of failing.
    const Bytes draco = gltf::write_glb(
        R"({"asset":{"version":"2.0"},"scenes":[{"nodes":[0]}],"nodes":[{"mesh":0}],"meshes":[{)"
        R"("primitives":[{)"
        R"("attributes":{"POSITION":0},"indices":1,"extensions":{"KHR_draco_mesh_compression":)"
        R"({"bufferView":0,"attributes":{"POSITION":0}}}}]}],"accessors":[{"type":"VEC3",)"
        R"("componentType":5126,"count":3},{"type":"SCALAR","componentType":5125,"count":3}],)"
        R"("bufferViews":[)" +
            writer.views + R"(],"buffers":[{"byteLength":12}]})",
        writer);
    const char* refused =
        "glTF: compressed with KHR_draco_mesh_compression, which is not supported";
    EXPECT_EQ(test::format_error_of([&] { load_glb(draco, {}, "x"); }), refused);
    EXPECT_EQ(test::format_error_of(
                  [&] { load_glb_model(draco, "", 4096, nullptr, nullptr, nullptr, nullptr); }),
              refused);
}

// One small mesh shown by many nodes: every node adds its own copy of the vertices, so the bound
// is checked before each copy is made, for vertices and for triangles alike.
TEST(GlbImport, AMeshShownByManyNodesStopsAtTheVertexBound) {
    GlbFixture glb;
    const int position = glb.floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3", 3);
    // Sixty times index 0 gives twenty triangles on the first vertex, which add to the triangle
    // count but not to the vertices.
    const int many_triangles = glb.indices(std::vector<std::uint32_t>(60, 0));
    // Writes count separate nodes that show one mesh. Listing one node many times would not do,
    // because a root met twice is refused.
    const auto nodes = [](int count, int mesh) {
        std::string roots;
        std::string list;
        for (int n = 0; n < count; ++n) {
            roots += (n == 0 ? "" : ",") + std::to_string(n);
            list += (n == 0 ? "" : ",") + std::string(R"({"mesh":)") + std::to_string(mesh) + "}";
        }
        return R"(,"scenes":[{"nodes":[)" + roots + R"(]}],"nodes":[)" + list + "]";
    };
    const std::string meshes =
        R"(,"meshes":[{"primitives":[{"attributes":{"POSITION":)" + std::to_string(position) +
        R"(}}]},{"primitives":[{"attributes":{"POSITION":)" + std::to_string(position) +
        R"(},"indices":)" + std::to_string(many_triangles) + "}]}]";
    const auto load_with = [&](const Bytes& file, std::size_t bound) {
        GlbOptions options;
        options.max_vertices = bound;
        return load_glb(file, options, "x");
    };

    const Bytes thousand = glb.file(nodes(1000, 0) + meshes);
    // 1000 * 3 = 3000 vertices meet the bound exactly and pass; a bound one lower is refused.
    EXPECT_EQ(load_with(thousand, 3000).meshes[0].vertices.size(), 3000u);
    EXPECT_EQ(test::format_error_of([&] { load_with(thousand, 2999); }),
              "glTF: more than 2999 vertices");
    // The separate type lets a caller tell a file that is too large from one that is broken.
    EXPECT_THROW(load_with(thousand, 2999), GlbTooLarge);

    // Three vertices carrying twenty triangles: the second copy passes the triangle bound.
    const Bytes dense = glb.file(nodes(2, 1) + meshes);
    // Two copies make 120 indices, forty triangles on six vertices. A bound of 20 lets them
    // through and 19 does not, so there may be more triangles than the bound, but not without
    // limit, and the failure still speaks of vertices.
    EXPECT_EQ(load_with(dense, 20).meshes[0].indices.size(), 120u);
    EXPECT_EQ(test::format_error_of([&] { load_with(dense, 19); }), "glTF: more than 19 vertices");
}

}  // namespace
}  // namespace trov
