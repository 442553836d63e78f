/*
 * Exports small models, moving parts and colour sets to GLB and checks mostly the JSON text that
 * comes out. json_of cuts the document out of the file for exact text checks; parse_glb and
 * load_glb serve where values in the binary chunk or a full read back matter. Node and texture
 * numbers follow the order in which a test adds its data, so reordering that data changes the
 * expected text. layered wraps moving parts in an otherwise empty scenery layer, and key_times
 * reads the key times of one animated node.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/color/rgba.h"
#include "model/gltf/export/glb_export.h"
#include "model/gltf/glb.h"
#include "model/gltf/glb_inspection.h"
#include "model/gltf/import/plain/glb_import.h"
#include "model/gltf/json_reading.h"

namespace trov {
namespace {

// A GLB starts with a 12-byte header, then the JSON chunk's length at byte 12, its type at 16 and
// its text at 20. The text is padded with spaces to a multiple of four, and they are removed so
// that a test can compare the end of the document.
std::string json_of(const Bytes& file) {
    const std::uint32_t length = read_u32(file, 12);
    std::string text(as_text(ByteSpan(file).subspan(20, length)));
    while (text.ends_with(' ')) {
        text.pop_back();
    }
    return text;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

scene::Mesh triangle_mesh(const std::string& name, std::int32_t lod, std::int32_t node) {
    scene::Mesh mesh;
    mesh.name = name;
    mesh.lod = lod;
    mesh.node = node;
    for (const float x : {0.0f, 1.0f, 0.0f}) {
        scene::Vertex v;
        // The loop gives x as 0, 1, 0. Only the third vertex finds two others already there and
        // gets y = 1; without that test the first would too, and the triangle would collapse.
        v.position = {x, x == 0 && mesh.vertices.size() == 2 ? 1.0f : 0.0f, 2};
        v.uv = {x, 0};
        mesh.vertices.push_back(v);
    }
    mesh.indices = {0, 1, 2};
    scene::Primitive prim;
    prim.count = 3;
    prim.texture = 0;
    mesh.primitives.push_back(prim);
    return mesh;
}

scene::Texture texture_of(const std::string& name, std::uint32_t pixel) {
    scene::Texture texture;
    texture.name = name;
    texture.width = 1;
    texture.height = 1;
    texture.texels = scene::Texels({pixel});
    return texture;
}

TEST(GlbExport, AnEmptyExportIsAHeaderAndTheScene) {
    const Bytes file = export_glb_layers({}, {}, {});
    const std::string json = json_of(file);
    // Nothing follows the JSON chunk: without binary data no second chunk is written.
    EXPECT_EQ(file.size(), 20 + read_u32(file, 12));
    EXPECT_EQ(json.substr(json.find(",\"scene\"")),
              ",\"scene\":0,\"scenes\":[{\"name\":\"\",\"nodes\":[]}]}");
    EXPECT_TRUE(json.starts_with(R"({"asset":{"version":"2.0","generator":)"));
}

TEST(GlbExport, OneModelReadsBackThroughTheImport) {
    scene::Model model;
    model.name = "car";
    model.textures = {texture_of("paint.png", pack_rgba(10, 20, 30))};
    model.meshes = {triangle_mesh("body", 0, -1), triangle_mesh("far", 1, 5),
                    triangle_mesh("near", 0, 5)};
    const Bytes file = export_glb(model, {});
    const std::string json = json_of(file);

    // LOD 0 and node -1 are left out of the extras, so body has none, near has only its node and
    // far has both.
    EXPECT_TRUE(contains(json, R"({"name":"body","mesh":0})"));
    EXPECT_TRUE(contains(json, R"({"name":"far","mesh":1,"extras":{"trov":{"lod":1,"node":5}}})"));
    EXPECT_TRUE(contains(json, R"({"name":"near","mesh":2,"extras":{"trov":{"node":5}}})"));
    // Meshes take nodes 0 to 2 and the LOD groups follow as 3 and 4. LOD 0 holds body and near,
    // hence 0 and 2.
    EXPECT_TRUE(contains(json, R"({"name":"LOD 0","children":[0,2]})"));
    EXPECT_TRUE(contains(json, R"("scenes":[{"name":"car","nodes":[3,4]}])"));
    EXPECT_TRUE(contains(json, R"({"name":"paint_png","bufferView":0,"mimeType":"image/png"})"));
    // Equal primitives share one material.
    EXPECT_TRUE(contains(json, R"("materials":[{"name":"mat_tex0",)"));
    EXPECT_FALSE(contains(json, "mat_tex0_2"));
    EXPECT_FALSE(contains(json, R"("layer")"));

    const scene::Model back = load_glb(file, {}, "back");
    // The plain import joins the three triangles of both LODs into one mesh of 9 indices. The
    // exported picture is found at 1, not 0.
    EXPECT_EQ(back.meshes[0].indices.size(), 9u);
    EXPECT_FLOAT_EQ(back.meshes[0].vertices[1].position[0], 1);
    EXPECT_FLOAT_EQ(back.meshes[0].vertices[1].position[2], 2);
    EXPECT_EQ(back.textures[1].texels.pixels()[0], pack_rgba(10, 20, 30));

    GlbExportOptions far;
    // With one LOD chosen, far is the only node and stands directly in the scene, without a group.
    far.lod = 1;
    const std::string one_lod = json_of(export_glb(model, far));
    EXPECT_TRUE(contains(one_lod, R"("scenes":[{"name":"car","nodes":[0]}])"));
    EXPECT_FALSE(contains(one_lod, "LOD"));
}

TEST(GlbExport, ImagesGetUniqueNamesAndSamplersAreShared) {
    scene::Model model;
    // The second and third a become a (2) and a (3). The fourth's own name is then taken, so it
    // becomes a (2) (2), and the empty name is replaced by one made from the index, tex4.
    for (const char* name : {"a", "a", "a", "a (2)", ""}) {
        model.textures.push_back(texture_of(name, 0));
    }
    model.textures.push_back(scene::Texture{});  // no pixels
    // 0 to 15 are the 16 combinations of the four settings. 16 has none of those bits and repeats
    // 0, so textures 22 and 6 must share a sampler.
    for (int flags = 0; flags < 17; ++flags) {
        scene::Texture t = texture_of("s", 0);
        t.clamp_u = flags & 1;
        t.clamp_v = flags & 2;
        t.nearest = flags & 4;
        t.no_mips = flags & 8;
        model.textures.push_back(t);
    }
    const std::string json = json_of(export_glb(model, {}));
    for (const char* name : {R"x("name":"a",)x", R"x("name":"a (2)",)x", R"x("name":"a (3)",)x",
                             R"x("name":"a (2) (2)",)x", R"x("name":"tex4",)x"}) {
        EXPECT_TRUE(contains(json, name)) << name;
    }
    // The texture without pixels still gets an image, marked empty, so the textures after it keep
    // their numbers.
    EXPECT_TRUE(contains(json, R"("name":"tex5","bufferView":5,"mimeType":"image/png",)"
                               R"("extras":{"trov":{"empty":true}}})"));
    const Glb glb = parse_glb(export_glb(model, {}));
    EXPECT_EQ(glb.json["samplers"].items.size(), 16u);
    EXPECT_EQ(glb.json["textures"][22]["sampler"].number,
              glb.json["textures"][6]["sampler"].number);
}

TEST(GlbExport, MaterialsNameTheirPartAndBrightenHalfScaleTextures) {
    scene::Model model;
    // A brightest channel of 128 still leaves room for a copy: 255 / 128 = 1.9921875, the
    // texelScale expected below. 129 is just too bright.
    model.textures = {texture_of("dim", pack_rgba(128, 64, 0, 7)),
                      texture_of("bright", pack_rgba(129, 0, 0))};
    scene::Mesh mesh = triangle_mesh("m", 0, -1);
    scene::Primitive lamp = mesh.primitives[0];
    lamp.flags = scene::kAlphaBlend;
    lamp.material.enabled = true;
    lamp.material.emission = {1, 1, 1};
    scene::Primitive dim = mesh.primitives[0];
    dim.flags = scene::kVertexColor2x;
    scene::Primitive bright = dim;
    bright.texture = 1;
    scene::Primitive plain = mesh.primitives[0];
    // Only textures 0 and 1 exist, so 9 counts as none and the material is named plain.
    plain.texture = 9;
    plain.flags = scene::kUnlit | scene::kAlphaTest;
    mesh.primitives = {lamp, dim, bright, plain};
    model.meshes = {mesh};
    const std::string json = json_of(export_glb(model, {}));

    EXPECT_TRUE(contains(json, R"({"name":"lamp_tex0_blend",)"));
    EXPECT_TRUE(contains(json, R"("emissiveFactor":[1,1,1])"));
    // The dim texture gets a brightened copy, glTF texture 2; the bright one cannot have one.
    EXPECT_TRUE(contains(json, R"({"name":"mat_tex2",)"));
    EXPECT_TRUE(contains(json, R"("texelScale":1.9921875)"));
    EXPECT_TRUE(contains(json, R"({"source":2,"sampler":0,"extras":{"trov":{"texture":0,)"));
    EXPECT_TRUE(contains(json, R"({"name":"dim seen",)"));
    EXPECT_TRUE(contains(json, R"({"name":"mat_tex1",)"));
    EXPECT_TRUE(contains(json, R"({"name":"mat_plain_cutout","pbrMetallicRoughness":)"
                               R"({"metallicFactor":0,"roughnessFactor":1},"alphaMode":"MASK",)"
                               R"("extensions":{"KHR_materials_unlit":{}},)"));
    EXPECT_TRUE(contains(json, R"("extensionsUsed":["KHR_materials_unlit"])"));
}

zvm1::MovingParts::Piece piece_at(float x) {
    const scene::Mesh mesh = triangle_mesh("", 0, -1);
    zvm1::MovingParts::Piece piece;
    piece.vertices = mesh.vertices;
    for (scene::Vertex& v : piece.vertices) {
        v.position[0] += x;
    }
    piece.indices = mesh.indices;
    piece.primitives = mesh.primitives;
    return piece;
}

// Puts one draw on node 7 with the given number of pieces. The frame range 10 to 14 matters to the
// flipbook: with a base of 10, its four pieces stand for frames 10 to 13.
zvm1::MovingParts moving(std::uint16_t type, float speed, float start, std::size_t pieces) {
    zvm1::MovingParts parts;
    parts.animators.push_back({type, speed, start, 10, 14});
    zvm1::MovingParts::Draw draw;
    draw.animator = 0;
    draw.base = 10;
    for (std::size_t i = 0; i < pieces; ++i) {
        draw.pieces.push_back(piece_at(static_cast<float>(i)));
    }
    parts.nodes.push_back({7, 0, {draw}});
    return parts;
}

Bytes layered(const zvm1::MovingParts& parts) {
    scene::Model model;
    model.name = "scenery";
    GlbLayer layer;
    layer.model = &model;
    layer.name = "scenery";
    layer.moving_parts = &parts;
    return export_glb_layers({layer}, {-1, false, true, false}, {});
}

/// The times of the animation channel for `path` on node `node`.
std::vector<float> key_times(const Bytes& file, int node, const std::string& path) {
    const Glb glb = parse_glb(file);
    const json::Value& animation = glb.json["animations"][0];
    for (const json::Value& channel : animation["channels"].items) {
        if (gltf::integer_of(channel["target"]["node"]) != node ||
            gltf::text_of(channel["target"]["path"]) != path) {
            continue;
        }
        // A channel names its sampler, and the sampler's input is the accessor that holds the
        // times.
        const json::Value& sampler =
            animation["samplers"][static_cast<std::size_t>(gltf::integer_of(channel["sampler"]))];
        const Glb::Accessor input = glb.accessor(gltf::integer_of(sampler["input"]));
        std::vector<float> times;
        for (std::size_t i = 0; i < input.count; ++i) {
            times.push_back(*gltf::read_float(input, i, 0));
        }
        return times;
    }
    return {};
}

TEST(GlbExport, SpinsFlipbooksAndWavesAreAnimated) {
    const Bytes spin = layered(moving(3, 90, 0, 1));
    const std::string spin_json = json_of(spin);
    EXPECT_TRUE(
        contains(spin_json, R"({"name":"node7 draw 0 turn","rotation":[0,0,0,1],"mesh":0,)"));
    EXPECT_TRUE(
        contains(spin_json, R"(,"animators":[{"kind":"spinY","type":3,"speed":90,"start":0}])"));
    // 90 degrees a second is a turn in 4 s, with a key every 45 degrees. Rotations are
    // interpolated the short way round, so keys a full turn apart would show no motion.
    EXPECT_EQ(key_times(spin, 0, "rotation"),
              (std::vector<float>{0, 0.5f, 1, 1.5f, 2, 2.5f, 3, 3.5f, 4}));

    const Bytes flip = layered(moving(5, 2, 10, 4));
    const std::string flip_json = json_of(flip);
    EXPECT_TRUE(contains(flip_json, R"({"name":"node7 draw 0 chunk 0","mesh":0,"extras")"));
    EXPECT_TRUE(contains(flip_json, R"({"name":"node7 draw 0 chunk 1","mesh":1,"scale":[0,0,0],)"));
    // Four frames at 2 a second take 2 s. A piece shows while its frame is the nearest one, so the
    // first disappears half a frame in, at 0.25 s, and returns half a frame before the end, at
    // 1.75 s.
    EXPECT_EQ(key_times(flip, 0, "scale"), (std::vector<float>{0, 0.25f, 1.75f, 2}));

    // A wave of three pieces at phase 0.5 shows the middle one half way.
    const Bytes wave = layered(moving(7, 0.5f, 0.5f, 3));
    const std::string wave_json = json_of(wave);
    EXPECT_TRUE(contains(wave_json, R"("name":"node7 draw 0 chunk 0","mesh":0,"scale":[0,0,0],)"));
    EXPECT_TRUE(contains(wave_json, R"("name":"node7 draw 0 chunk 1","mesh":1,"extras")"));
    // Its pieces have no second shape, so no morph target and no weights.
    EXPECT_FALSE(contains(wave_json, "weights"));
}

TEST(GlbExport, RunawayMotionKeepsItsTimeZeroPose) {
    // A slow partner makes the exported time a minute; the fast spin would need 10^32 keys.
    zvm1::MovingParts fast = moving(3, 1e30f, 0, 1);
    // At 1 degree a second a turn takes 360 s, more than the minute that is exported. No draw uses
    // this animator, yet it counts for the length.
    fast.animators.push_back({3, 1, 0, 0, 0});
    const std::vector<zvm1::MovingParts> cases = {
        fast,
        moving(5, 2, std::numeric_limits<float>::infinity(), 4),
        // A frame number beyond 32 bits: one frame more is lost in its rounding, so its steps
        // would never get through the minute.
        moving(5, 2, 1e22f, 4),
        moving(7, std::numeric_limits<float>::infinity(), 0.5f, 3),
    };
    for (const zvm1::MovingParts& parts : cases) {
        const std::string json = json_of(layered(parts));
        EXPECT_TRUE(contains(json, "node7 draw 0")) << json.substr(0, 200);
        EXPECT_FALSE(contains(json, "\"animations\"")) << parts.animators[0].type;
    }
}

TEST(GlbExport, ColourSetsAndBlobs) {
    Tex1::ClutAnimation animation;
    animation.entries = 16;
    animation.frames.resize(4);
    // Four frames of 16 entries need 64 colours.
    animation.colors.assign(64, pack_rgba(1, 2, 3));
    ClutTextures::Record record;
    record.index = 0;
    record.width = 1;
    record.height = 1;
    record.indices = {0};
    record.tags.fill(-1);
    std::vector<zvm1::ClutSet> sets(1);
    sets[0].first = 2;
    sets[0].clut = ClutTextures({animation}, {record});
    scene::Model model;
    GlbLayer layer;
    layer.model = &model;
    layer.name = "sky";
    layer.clut_sets = &sets;
    const Bytes data = {1, 2, 3, 4};
    const Bytes file = export_glb_layers({layer}, {}, {{"slot 3", data}});
    const std::string json = json_of(file);

    // The floats nearest to 0.8 and 0.2, written with nine digits so that they read back exactly.
    EXPECT_TRUE(contains(json, R"(,"min":[0,0,0],"max":[0.800000012,0.200000003,0])"));
    EXPECT_TRUE(contains(json, R"({"name":"sky colors 0.0","mesh":0,"extras":{"trov":{"colors")"));
    EXPECT_TRUE(contains(json, R"({"name":"colors_tex0",)"));
    EXPECT_TRUE(contains(json, R"(,"colorSets":[{"firstTexture":2,"animations":[{"group":0,)"));
    EXPECT_TRUE(
        contains(json, R"("name":"color animations","translation":[0,-20,0],"children":[0])"));
    // The nodes for the colours and the blob add no layers of their own.
    EXPECT_EQ(glb_layers(file), (std::vector<std::string>{"sky"}));
    const GlbBlobs blobs = glb_blobs(file);
    ASSERT_EQ(blobs.size(), 1u);
    EXPECT_EQ(blobs[0].first, "slot 3");
    EXPECT_EQ(blobs[0].second, data);
}

}  // namespace
}  // namespace trov
