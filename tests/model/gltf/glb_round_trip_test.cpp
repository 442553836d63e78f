/*
 * Builds one layer with meshes, moving parts, colour sets and native JSON, exports it to GLB and
 * loads it again, then compares the result by field and by exporting it once more. Fixture owns
 * the data that its GlbLayer points to. Other tests change the exported JSON through edited, which
 * mends the container's lengths so that an error comes from the changed JSON and not from a broken
 * file. The rest write small documents through GlbFixture to check how load_glb_model finds
 * textures and which hierarchies and sizes it refuses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/color/rgba.h"
#include "model/gltf/export/glb_export.h"
#include "model/gltf/import/layered/glb_model_import.h"
#include "tests/model/gltf/glb_fixture.h"
#include "tests/support/format_error_of.h"

namespace trov {
namespace {

scene::Vertex vertex(float x, float y, float z, std::uint32_t colour) {
    scene::Vertex v;
    v.position = {x, y, z};
    v.normal = {0, 1, 0};
    v.uv = {x, z};
    v.colour = colour;
    return v;
}

scene::Primitive primitive(std::uint32_t first, std::int32_t texture, std::uint32_t flags) {
    scene::Primitive prim;
    prim.first = first;
    prim.count = 3;
    prim.texture = texture;
    prim.flags = flags;
    return prim;
}

// Two triangles share four vertices, one primitive each. The second pairs kVertexColor2x with the
// dim picture, texture 2, for which the export writes a brightened copy that has to lead back to
// the original.
scene::Mesh quad(const std::string& name, std::int32_t lod, std::int32_t node, float x) {
    scene::Mesh mesh;
    mesh.name = name;
    mesh.lod = lod;
    mesh.node = node;
    mesh.vertices = {vertex(x, 0, 0, pack_rgba(10, 20, 30, 128)), vertex(x + 1, 0, 0, 0xFFFFFFFF),
                     vertex(x + 1, 0, 1, 0xFF000000), vertex(x, 0, 1, pack_rgba(1, 2, 3, 4))};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    mesh.primitives = {primitive(0, 0, scene::kDoubleSided),
                       primitive(3, 2, scene::kVertexColor2x)};
    mesh.primitives[0].native_index = 1;
    mesh.primitives[1].material.enabled = true;
    mesh.primitives[1].material.shininess = 30;
    return mesh;
}

scene::Texture picture(const std::string& name, std::uint32_t width, std::uint32_t pixel) {
    scene::Texture texture;
    texture.name = name;
    texture.width = width;
    texture.height = 1;
    texture.texels = scene::Texels(std::vector<std::uint32_t>(width, pixel));
    return texture;
}

// The second shape has the same vertices in the same order, raised by 2 and in one colour, whose
// channels are 0.2, 0.4, 0.6 and 0.8 of 255.
zvm1::MovingParts::Piece piece(float x, bool morph) {
    const scene::Mesh mesh = quad("", 0, -1, x);
    zvm1::MovingParts::Piece out;
    out.vertices = mesh.vertices;
    out.indices = mesh.indices;
    out.primitives = {primitive(0, 1, 0)};
    if (morph) {
        out.morph_vertices = mesh.vertices;
        for (scene::Vertex& v : out.morph_vertices) {
            v.position[1] += 2;
            v.colour = pack_rgba(51, 102, 153, 204);
        }
    }
    return out;
}

/// A layer that reaches every part of the format.
struct Fixture {
    scene::Model model;
    zvm1::MovingParts parts;
    std::vector<zvm1::ClutSet> sets;
    // Two packets are offered, but the meshes use just number 1.
    course::NativeJson native{{R"({"packet":0})", R"({"packet":1})"}, R"({"layer":true})"};

    Fixture() {
        model.name = "crest";
        // Texture 1 is used in spite of its name: piece() draws with it. The last texture has no
        // pixels and must still keep its place.
        model.textures = {picture("road.png", 2, pack_rgba(90, 90, 90)),
                          picture("unused", 1, pack_rgba(1, 2, 3)),
                          picture("dim", 1, pack_rgba(64, 32, 16)), scene::Texture{}};
        model.textures[0].clamp_u = true;
        model.textures[0].nearest = true;
        model.meshes = {quad("near", 0, 3, 0), quad("far", 1, 3, 5)};
        model.meshes[1].transform[12] = 4;

        // The first animator turns 90 degrees a second, 4 s for a turn. The second runs through
        // frames 10 to 14 at 2 a second, 2 s in all.
        parts.animators = {{3, 90, 0, 0, 0}, {5, 2, 10, 10, 14}, {7, 0.5f, 0.25f, 0, 0}};
        zvm1::MovingParts::Draw spin;
        spin.animator = 0;
        spin.placed = 1;
        spin.transform[13] = 3;
        spin.pieces = {piece(0, false), piece(1, false)};
        zvm1::MovingParts::Draw flip;
        flip.animator = 1;
        // The base is the range's first frame, so the four pieces cover 10 to 13.
        flip.base = 10;
        for (int i = 0; i < 4; ++i) {
            flip.pieces.push_back(piece(static_cast<float>(i), false));
        }
        zvm1::MovingParts::Draw wave;
        wave.animator = 2;
        wave.morph = 0.5f;
        for (int i = 0; i < 3; ++i) {
            wave.pieces.push_back(piece(static_cast<float>(i), true));
        }
        parts.nodes = {{12, 0, {spin, flip}}, {13, 1, {wave}}};

        Tex1::ClutAnimation animation;
        animation.signal = 1;
        animation.mode = Tex1::ClutAnimation::kBackAndForth;
        // Two entries in two frames make the four colours below.
        animation.entries = 2;
        animation.entry_offset = 64;
        animation.frames = {{0x3F000000u, 128}, {0xBF800000u, 136}};
        animation.colors = {pack_rgba(255, 0, 0), pack_rgba(0, 255, 0), pack_rgba(0, 0, 255),
                            pack_rgba(9, 9, 9, 9)};
        ClutTextures::Record record;
        record.index = 1;
        record.width = 2;
        record.height = 1;
        record.tcc = 1;
        record.indices = {0, 1};
        record.palette[0] = pack_rgba(1, 1, 1);
        // Entry 0 keeps its palette colour; only entry 1 is tagged.
        record.tags.fill(ClutTextures::kFixedEntry);
        record.tags[1] = 1;
        sets.resize(1);
        sets[0].first = 2;
        sets[0].clut = ClutTextures({animation}, {record});
    }

    // The layer points into the fixture, which has to outlive it.
    GlbLayer layer() const { return {&model, "scenery", &parts, &sets, &native, native.layer}; }
};

constexpr GlbExportOptions kCourse = {-1, false, true, false};

TEST(GlbRoundTrip, ALayerComesBackAndExportsToTheSameFile) {
    const Fixture fixture;
    const Bytes file = export_glb_layers({fixture.layer()}, kCourse, {});

    zvm1::MovingParts parts;
    std::vector<zvm1::ClutSet> sets;
    GlbNative native;
    const scene::Model model =
        load_glb_model(file, "scenery", 4096, nullptr, &parts, &sets, &native);

    ASSERT_EQ(model.textures.size(), 4u);
    EXPECT_EQ(model.textures[0].name, "road.png");
    EXPECT_TRUE(model.textures[0].clamp_u && model.textures[0].nearest);
    EXPECT_EQ(model.textures[1].texels.pixels(), fixture.model.textures[1].texels.pixels());
    EXPECT_EQ(model.textures[2].texels.pixels(), fixture.model.textures[2].texels.pixels());
    EXPECT_EQ(model.textures[3].width, 0u);
    ASSERT_EQ(model.meshes.size(), 2u);
    EXPECT_EQ(model.meshes[1].lod, 1);
    EXPECT_EQ(model.meshes[1].node, 3);
    EXPECT_EQ(model.meshes[1].transform, fixture.model.meshes[1].transform);
    EXPECT_EQ(model.meshes[0].vertices, fixture.model.meshes[0].vertices);
    std::vector<scene::Primitive> renumbered = fixture.model.meshes[0].primitives;
    renumbered[0].native_index = 0;  // the first native object that the layer uses
    EXPECT_EQ(model.meshes[0].primitives, renumbered);
    EXPECT_EQ(parts.nodes.size(), 2u);
    EXPECT_EQ(parts.nodes[1].draws[0].pieces[2].morph_vertices,
              fixture.parts.nodes[1].draws[0].pieces[2].morph_vertices);
    EXPECT_EQ(parts.animators[1].speed, 2);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].clut.player.animations[0].colors,
              fixture.sets[0].clut.player.animations[0].colors);
    EXPECT_EQ(native.native.dump(), R"({"layer":true})");
    // Only packet 1 was in use, so one of the two comes back and the primitive's index goes from 1
    // to 0.
    ASSERT_EQ(native.materials.size(), 1u);

    // The native JSON is put together again from what was read, in the same order, because the new
    // native indices count within that list.
    course::NativeJson again;
    for (const json::Value& material : native.materials) {
        again.packets.push_back(material.dump());
    }
    again.layer = native.native.dump();
    const GlbLayer layer{&model, "scenery", &parts, &sets, &again, again.layer};
    // Equal bytes also cover the fields that are not compared one by one above.
    EXPECT_EQ(export_glb_layers({layer}, kCourse, {}), file);
}

TEST(GlbRoundTrip, WithoutPartsTheMovingPartsBecomeMeshes) {
    const Fixture fixture;
    const Bytes file = export_glb_layers({fixture.layer()}, kCourse, {});
    // With no place given for the moving parts, their pieces arrive as plain meshes beside the
    // model's own two.
    const scene::Model model =
        load_glb_model(file, "scenery", 4096, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(model.meshes.size(), 2 + fixture.parts.meshes().size());
    EXPECT_EQ(test::format_error_of(
                  [&] { load_glb_model(file, "track", 4096, nullptr, nullptr, nullptr, nullptr); }),
              "glTF: no layer \"track\"");
    // An empty name asks for no layer: in a layered file that gives no meshes, not an error.
    EXPECT_TRUE(load_glb_model(file, "", 4096, nullptr, nullptr, nullptr, nullptr).meshes.empty());
}

/// The exported document with `from` replaced by `to`, the chunk lengths mended.
Bytes edited(const Bytes& file, const std::string& from, const std::string& to) {
    const std::uint32_t length = read_u32(file, 12);
    std::string json(as_text(ByteSpan(file).subspan(20, length)));
    // Only the first match is replaced. If there is none, the check below reports it and replace
    // then throws, so a test cannot go on with an unchanged file.
    const std::size_t at = json.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    json.replace(at, from.size(), to);
    // The JSON chunk must stay a multiple of four bytes long: 101 characters are padded with
    // spaces to 104.
    json.resize((json.size() + 3) / 4 * 4, ' ');
    // The old header is kept for now. Its total length, at byte 8, is only known at the end and is
    // written there last.
    Bytes out(file.begin(), file.begin() + 12);
    const auto put = [&](std::uint32_t v) {
        for (int s = 0; s < 32; s += 8) {
            out.push_back(static_cast<std::uint8_t>(v >> s));
        }
    };
    put(static_cast<std::uint32_t>(json.size()));
    // The chunk type, which is the letters JSON in little-endian order.
    put(0x4E4F534A);
    out.insert(out.end(), json.begin(), json.end());
    out.insert(out.end(), file.begin() + 20 + length, file.end());
    const auto total = static_cast<std::uint32_t>(out.size());
    for (int s = 0; s < 4; ++s) {
        out[8 + s] = static_cast<std::uint8_t>(total >> (8 * s));
    }
    return out;
}

TEST(GlbRoundTrip, EditedAndHostileLayersFailWithTheirText) {
    const Fixture fixture;
    const Bytes file = export_glb_layers({fixture.layer()}, kCourse, {});
    // Gives the text of the error, or an empty string when the file loads.
    const auto fails = [](const Bytes& bytes) {
        return test::format_error_of([&] {
            zvm1::MovingParts parts;
            std::vector<zvm1::ClutSet> sets;
            load_glb_model(bytes, "scenery", 4096, nullptr, &parts, &sets, nullptr);
        });
    };
    // The unedited file loads, so the errors below come from the edits.
    EXPECT_EQ(fails(file), "");
    // The animators are 0 to 2, a draw may have 65,536 pieces and 1e999 is too large for a double,
    // so the first three edits are out of range. texts holds the expected errors in the same
    // order.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"("draw":{"animator":0,)", R"("draw":{"animator":3,)"},
        {R"("pieces":2}}})", R"("pieces":65537}}})"},
        {R"("speed":0.5,"start":0.25)", R"("speed":0.5,"start":1e999)"},
        {R"("words":2,)", R"("words":0,)"},
    };
    const std::vector<std::string> texts = {
        "glTF: a moving part's animator is missing",
        "glTF: bad moving part",
        "glTF: bad moving part",
        "glTF: a color animation's picture is missing or the wrong size",
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(fails(edited(file, cases[i].first, cases[i].second)), texts[i]) << i;
    }

    // The draws of the first moving node listed by the second one too.
    const std::string first = R"("name":"node12","children":[)";
    const std::string json(as_text(ByteSpan(file).subspan(20, read_u32(file, 12))));
    const std::size_t start = json.find(first) + first.size();
    // The children are the text up to the next closing bracket; they are numbers only, so no
    // bracket comes between.
    const std::string children = json.substr(start, json.find(']', start) - start);
    const std::string wave_node = R"("name":"node13","children":[)";
    const std::size_t wave_at = json.find(wave_node) + wave_node.size();
    const std::string wave_children = json.substr(wave_at, json.find(']', wave_at) - wave_at);
    // The second node's list is written again with the first one's draws at its end, which gives
    // those draws two parents.
    EXPECT_EQ(fails(edited(file, wave_node + wave_children + "]",
                           wave_node + wave_children + "," + children + "]")),
              "glTF: bad moving part");
}

TEST(GlbRoundTrip, AStretchedAnimationSlowsItsAnimator) {
    const Fixture fixture;
    const Bytes file = export_glb_layers({fixture.layer()}, kCourse, {});
    // The spin's period of 4 s is the longest; its keys end at 4.
    const Bytes stretched = edited(file, R"("max":[4]})", R"("max":[8]})");
    zvm1::MovingParts parts;
    load_glb_model(stretched, "scenery", 4096, nullptr, &parts, nullptr, nullptr);
    EXPECT_FLOAT_EQ(parts.animators[0].speed, 45);
    EXPECT_FLOAT_EQ(parts.animators[1].speed, 2);
}

/// Without layers the file's own textures are the model's, and a brightened copy that names the
/// texture it was made from leads back to it; one that names none is read and darkened again.
TEST(GlbRoundTrip, ALayerlessFileFindsTheTexturesItsCopiesCameFrom) {
    // 1.5 is cut to 1. A copy that names itself, texture 2, is treated like one that names none.
    for (const auto& [named, expected] : std::vector<std::pair<std::string, std::int32_t>>{
             {R"(,"texture":1)", 1}, {R"(,"texture":1.5)", 1}, {R"(,"texture":2)", 2}, {"", 2}}) {
        test::GlbFixture glb;
        const int position = glb.floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3", 3);
        std::string images;
        for (const std::uint32_t pixel :
             {pack_rgba(1, 2, 3), pack_rgba(4, 5, 6), pack_rgba(150, 100, 50)}) {
            images += (images.empty() ? "" : ",") + std::string(R"({"bufferView":)") +
                      std::to_string(glb.png(1, 1, {pixel})) + "}";
        }
        const Bytes file =
            glb.file(R"(,"scenes":[{"nodes":[0]}],"nodes":[{"mesh":0}],"meshes":[{"primitives":[)"
                     R"({"attributes":{"POSITION":)" +
                     std::to_string(position) +
                     R"(},"material":0}]}],"materials":[{"pbrMetallicRoughness":)"
                     R"({"baseColorTexture":{"index":2}}}],"textures":[{"source":0},{"source":1},)"
                     R"({"source":2,"extras":{"trov":{"texelScale":2)" +
                     named + R"(}}}],"images":[)" + images + "]");

        const scene::Model model =
            load_glb_model(file, "", 4096, nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(model.meshes.at(0).primitives.at(0).texture, expected) << named;
        // When the copy leads back to texture 1, it is left out and two textures remain. When it
        // does not, it stays as the third, and dividing by its texelScale of 2 makes 150, 100, 50
        // into 75, 50, 25.
        ASSERT_EQ(model.textures.size(), static_cast<std::size_t>(std::max(expected + 1, 2)));
        EXPECT_EQ(model.textures.back().texels.pixels().at(0),
                  expected == 2 ? pack_rgba(75, 50, 25) : pack_rgba(4, 5, 6))
            << named;
    }
}

TEST(GlbRoundTrip, LayersAskingForTooMuchAreRefused) {
    const auto fails = [](const std::string& members) {
        const Bytes file = test::GlbFixture().file(members);
        return test::format_error_of(
            [&] { load_glb_model(file, "a", 4096, nullptr, nullptr, nullptr, nullptr); });
    };
    // The document has no textures at all, so even the first one asked for is missing.
    EXPECT_EQ(fails(R"(,"scenes":[{"nodes":[0]}],"nodes":[{"extras":{"trov":{"layer":"a",)"
                    R"("firstTexture":0,"textures":2147483647}}}])"),
              "glTF: index out of range");
    // First and count add up to -1, so a check of the end alone would let this through.
    EXPECT_EQ(fails(R"(,"scenes":[{"nodes":[0]}],"nodes":[{"extras":{"trov":{"layer":"a",)"
                    R"("firstTexture":-2147483648,"textures":2147483647}}}])"),
              "glTF: index out of range");
    EXPECT_EQ(fails(R"(,"scenes":[{"nodes":[0]}],"nodes":[{"extras":{"trov":{"layer":"a",)"
                    R"("firstTexture":-1,"textures":0}}}])"),
              "")
        << "no textures asked for";
    std::string doubled = R"(,"scenes":[{"nodes":[0]}],"nodes":[{"children":[1],)"
                          R"("extras":{"trov":{"layer":"a","textures":[]}}})";
    // Each of these nodes lists the next one twice. With 39 of them in a row, a walk that followed
    // every entry would reach the last node 2^39 times.
    for (int n = 1; n < 40; ++n) {
        doubled += R"(,{"children":[)" + std::to_string(n + 1) + "," + std::to_string(n + 1) + "]}";
    }
    doubled += ",{}]";
    EXPECT_EQ(fails(doubled), "glTF: node hierarchy too deep");
    // A layer's child, or a root, listed twice would have its tree walked once per entry.
    EXPECT_EQ(fails(R"(,"scenes":[{"nodes":[0]}],"nodes":[{"children":[1,1],)"
                    R"("extras":{"trov":{"layer":"a","textures":[]}}},{}])"),
              "glTF: node hierarchy too deep");
    // Here no list repeats an entry, but both layers have node 2 as a child.
    EXPECT_EQ(fails(R"(,"scenes":[{"nodes":[0,1]}],"nodes":[{"children":[2],)"
                    R"("extras":{"trov":{"layer":"a","textures":[]}}},{"children":[2],)"
                    R"("extras":{"trov":{"layer":"a","textures":[]}}},{}])"),
              "glTF: node hierarchy too deep");
    const Bytes twice = test::GlbFixture().file(R"(,"scenes":[{"nodes":[0,0]}],"nodes":[{}])");
    EXPECT_EQ(test::format_error_of(
                  [&] { load_glb_model(twice, "", 4096, nullptr, nullptr, nullptr, nullptr); }),
              "glTF: node hierarchy too deep");
}

// Each draw may ask for 65,536 pieces; a layer's draws together for 2^20, so a file cannot make
// the import allocate pieces without end by adding draws.
TEST(GlbRoundTrip, ALayersDrawsShareOneBoundOnPieces) {
    const auto layer_with = [](const std::vector<int>& pieces) {
        std::string draws;
        std::string nodes;
        for (std::size_t d = 0; d < pieces.size(); ++d) {
            // Nodes 0 to 2 are the layer, its moving-parts group and the moving node, so draw d is
            // node d + 3.
            draws += (d == 0 ? "" : ",") + std::to_string(d + 3);
            // The pieces are just a number here: no child nodes back it up, so a few bytes of JSON
            // can ask for 65,536 of them.
            nodes += R"(,{"extras":{"trov":{"draw":{"animator":-1,"pieces":)" +
                     std::to_string(pieces[d]) + "}}}}";
        }
        return test::GlbFixture().file(
            R"(,"scenes":[{"nodes":[0]}],"nodes":[{"children":[1],)"
            R"("extras":{"trov":{"layer":"a","textures":[],"animators":[{"type":0}]}}},)"
            R"({"children":[2],"extras":{"trov":{"movingParts":true}}},)"
            R"({"children":[)" +
            draws + R"(],"extras":{"trov":{"node":7,"lod":0}}})" + nodes + "]");
    };
    const auto read = [](const Bytes& file, zvm1::MovingParts& parts) {
        load_glb_model(file, "a", 4096, nullptr, &parts, nullptr, nullptr);
    };

    // 16 times 65,536 is exactly 2^20, which is still allowed.
    const std::vector<int> full(16, 65536);
    zvm1::MovingParts parts;
    read(layer_with(full), parts);
    ASSERT_EQ(parts.nodes.size(), 1u);
    EXPECT_EQ(parts.nodes[0].draws.size(), 16u);
    EXPECT_EQ(parts.nodes[0].draws[15].pieces.size(), 65536u);

    // A seventeenth draw with a single piece goes over the shared limit, although the draw itself
    // is small.
    std::vector<int> one_more = full;
    one_more.push_back(1);
    EXPECT_EQ(test::format_error_of([&] { read(layer_with(one_more), parts); }),
              "glTF: bad moving part");
    // One draw alone is far below 2^20 here, but one piece over its own limit.
    EXPECT_EQ(test::format_error_of([&] { read(layer_with({65537}), parts); }),
              "glTF: bad moving part");
}

}  // namespace
}  // namespace trov
