/*
 * Feeds GLB files to the low-level parser and to the importers built on it. One reader walks
 * views, accessors, nodes and samplers directly, another calls the importers as whole operations,
 * and a third runs the layer import alone. Independent steps are contained with attempt, so that
 * one broken part does not hide the rest of the file. The seeds are a container written by hand, a
 * textured scene made with the writer and a layer made by the exporter.
 */
#include <string>

#include "core/bytes/byte_writer.h"
#include "fuzz/reader.h"
#include "model/gltf/export/glb_export.h"
#include "model/gltf/gl_codes.h"
#include "model/gltf/glb.h"
#include "model/gltf/glb_inspection.h"
#include "model/gltf/glb_reencode.h"
#include "model/gltf/glb_writer.h"
#include "model/gltf/import/layered/glb_model_import.h"
#include "model/gltf/import/node_matrix.h"
#include "model/gltf/import/plain/glb_import.h"
#include "model/gltf/import/plain/glb_livery.h"
#include "model/gltf/import/texture_reading.h"
#include "model/gltf/json_reading.h"
#include "video/png.h"

namespace trov::fuzz {
namespace {

// Reads each component as a float and each element as an index, whatever the accessor holds. The
// index read has an attempt per element, because floats are no valid indices and the first one
// could otherwise end the loop.
void read_accessor(const Glb& glb, int index) {
    const Glb::Accessor accessor = glb.accessor(index);
    for (std::size_t i = 0; i < accessor.count; ++i) {
        for (std::size_t c = 0; c < accessor.components; ++c) {
            (void)gltf::read_float(accessor, i, c);
        }
        attempt([&] { gltf::read_index(accessor, i); });
    }
}

void read_glb(ByteSpan bytes) {
    const Glb glb = parse_glb(bytes);
    const std::size_t views = gltf::entry_count(glb.json["bufferViews"]);
    // Each view is tried alone, so that a bad range in one does not stop the others; the accessors
    // below are treated alike.
    for (std::size_t i = 0; i < views; ++i) {
        attempt([&] { glb.view(static_cast<int>(i)); });
    }
    const std::size_t accessors = gltf::entry_count(glb.json["accessors"]);
    for (std::size_t i = 0; i < accessors; ++i) {
        attempt([&] { read_accessor(glb, static_cast<int>(i)); });
    }
    for (const json::Value& node : glb.json["nodes"].items) {
        (void)gltf::node_matrix(node);
    }
    for (const json::Value& sampler : glb.json["samplers"].items) {
        scene::Texture texture;
        gltf::read_sampler(sampler, texture);
    }
}

/// A triangle: three float positions and three short indices.
Bytes triangle_glb() {
    // The first view is 9 floats of 4 bytes, 36 in all, and the second starts there with 3 indices
    // of 2 bytes. 5126 and 5123 are glTF's codes for float and unsigned short.
    const std::string json =
        R"({"asset":{"version":"2.0"},"nodes":[{"mesh":0,"translation":[1,2,3]}],)"
        R"("bufferViews":[{"byteLength":36},{"byteOffset":36,"byteLength":6}],)"
        R"("accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3"},)"
        R"({"bufferView":1,"componentType":5123,"count":3,"type":"SCALAR"}],)"
        R"("samplers":[{"wrapS":33071}]})";
    ByteWriter bin;
    for (const float value : {0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f}) {
        bin.f32(value);
    }
    for (const std::uint16_t index : {0, 1, 2}) {
        bin.u16(index);
    }
    // Positions and indices take 42 bytes; two more make 44, as the length of a GLB chunk must be
    // a multiple of four.
    bin.u16(0);
    std::string padded = json;
    // The JSON chunk is padded with spaces, which a JSON parser skips: 10 characters would become
    // 12.
    while (padded.size() % 4 != 0) {
        padded += ' ';
    }
    ByteWriter out;
    out.u32(gltf::kMagic);
    out.u32(2);
    // The total counts the 12-byte file header and an 8-byte header before each of the two chunks.
    // With 44 bytes of binary data it is 72 plus the padded JSON.
    out.u32(static_cast<std::uint32_t>(12 + 8 + padded.size() + 8 + bin.size()));
    out.u32(static_cast<std::uint32_t>(padded.size()));
    out.u32(gltf::kJsonChunk);
    out.text(padded);
    out.u32(static_cast<std::uint32_t>(bin.size()));
    out.u32(gltf::kBinChunk);
    out.bytes(bin.data());
    return out.take();
}

// Passed to the importers as the limit on a picture's side, which keeps down the cost of one
// input.
constexpr std::uint32_t kSide = 256;

/// Each layer of a course or scene file read back with everything it carries, then the nodes
/// outside any layer, as the course import and the road reflection read them.
void import_layers(ByteSpan bytes) {
    for (const std::string& layer : glb_layers(bytes)) {
        // These are fresh for each layer, so nothing read from one is carried into the next.
        std::vector<std::vector<GlbSurface>> surfaces;
        zvm1::MovingParts parts;
        std::vector<zvm1::ClutSet> sets;
        GlbNative native;
        attempt(
            [&] { (void)load_glb_model(bytes, layer, kSide, &surfaces, &parts, &sets, &native); });
    }
    attempt([&] { (void)load_glb_model(bytes, "", kSide, nullptr, nullptr, nullptr, nullptr); });
}

/// Everything that imports a mod's or a player's file, as those callers call it.
void import_glb(ByteSpan bytes) {
    (void)glb_image_warnings(bytes);
    attempt([&] {
        GlbOptions options;
        options.environment_layer = true;
        options.body_colour = Rgb{0.5f, 0.25f, 1};
        options.max_side = kSide;
        (void)load_glb(bytes, options, "fuzz");
    });
    attempt([&] { (void)glb_livery_textures(bytes, std::nullopt, kSide); });
    attempt([&] { (void)reencode_glb_images(bytes, kSide); });
    attempt([&] { import_layers(bytes); });
    attempt([&] { (void)glb_blobs(bytes); });
}

/// A painted, textured triangle in a layered scene.
Bytes painted_glb() {
    gltf::Writer writer;
    const float positions[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const float uvs[] = {0, 0, 1, 0, 0, 1};
    const int position = writer.accessor(
        writer.view(positions, sizeof positions, gltf::kArrayBuffer), gltf::kFloat, 3, "VEC3", "");
    const int uv = writer.accessor(writer.view(uvs, sizeof uvs, gltf::kArrayBuffer), gltf::kFloat,
                                   3, "VEC2", "");
    const Bytes png = video::encode_png(2, 2, std::vector<std::uint32_t>(4, 0xFF8040C0u));
    const int picture = writer.view(png.data(), png.size(), 0);
    // The writer collects its views and accessors as JSON text, and its binary data grows with
    // them, so this text can be put together only after the last of them is added.
    const std::string json =
        R"({"asset":{"version":"2.0"},"scenes":[{"nodes":[0]}],"nodes":[{"mesh":0,)"
        R"("extras":{"trov":{"layer":"scenery","blobs":[{"name":"slot 2","data":"AAEC"}]}}}],)"
        R"("meshes":[{"primitives":[{"attributes":{"POSITION":)" +
        std::to_string(position) + R"(,"TEXCOORD_0":)" + std::to_string(uv) +
        R"(},"material":0}]}],"materials":[{"name":"body","pbrMetallicRoughness":)"
        R"({"baseColorTexture":{"index":0}}}],"textures":[{"source":0}],)"
        R"("images":[{"bufferView":)" +
        std::to_string(picture) + R"(}],"bufferViews":[)" + writer.views + R"(],"accessors":[)" +
        writer.accessors + R"(],"buffers":[{"byteLength":)" + std::to_string(writer.bin.size()) +
        "}]}";
    return gltf::write_glb(json, writer);
}

/// A layer of our own export with a spinning part, a flipbook and a colour set.
Bytes layered_glb() {
    scene::Model model;
    model.name = "scenery";
    scene::Mesh mesh;
    mesh.name = "ground";
    for (const float x : {0.0f, 1.0f, 0.0f}) {
        scene::Vertex v;
        // The test for an empty mesh tells the third corner from the first, as both have x = 0.
        // The corners come out as (0, 0, 0), (1, 0, 0) and (0, 0, 1).
        v.position = {x, 0, x == 0 && !mesh.vertices.empty() ? 1.0f : 0.0f};
        mesh.vertices.push_back(v);
    }
    mesh.indices = {0, 1, 2};
    scene::Primitive prim;
    prim.count = 3;
    prim.texture = 0;
    mesh.primitives = {prim};
    model.meshes = {mesh};
    scene::Texture texture;
    texture.width = 1;
    texture.height = 1;
    texture.texels = scene::Texels({0xFF204060u});
    model.textures = {texture};

    zvm1::MovingParts parts;
    parts.animators = {{3, 90, 0, 0, 0}, {5, 2, 0, 0, 2}};
    zvm1::MovingParts::Piece piece{mesh.vertices, {}, mesh.indices, mesh.primitives};
    zvm1::MovingParts::Draw spin;
    // The draws name their animators by place in the list above: 0 for the spinning part and 1 for
    // the flipbook, which has two pieces to switch between.
    spin.animator = 0;
    spin.pieces = {piece};
    zvm1::MovingParts::Draw flip;
    flip.animator = 1;
    flip.pieces = {piece, piece};
    parts.nodes = {{4, 0, {spin, flip}}};

    Tex1::ClutAnimation animation;
    animation.entries = 1;
    animation.frames = {{0x3F800000u, 0}};
    animation.colors = {0xFF0000FFu};
    ClutTextures::Record record;
    record.width = 1;
    record.height = 1;
    // The single pixel uses entry 0, the only entry that the animation has a colour for.
    record.indices = {0};
    record.tags.fill(ClutTextures::kFixedEntry);
    std::vector<zvm1::ClutSet> sets(1);
    sets[0].clut = ClutTextures({animation}, {record});

    const Bytes blob = {1, 2, 3};
    // The layer holds pointers to these locals, so they must stay alive and in place until the
    // export returns.
    const GlbLayer layer{&model, "scenery", &parts, &sets, nullptr, ""};
    return export_glb_layers({layer}, {-1, false, true, false}, {{"slot 2", blob}});
}

std::vector<Bytes> import_seeds(const Disc&) {
    return {triangle_glb(), painted_glb(), layered_glb()};
}

const Registration kReaders({
    {"glb", read_glb, [](const Disc&) { return std::vector<Bytes>{triangle_glb()}; }},
    {"load_glb", import_glb, import_seeds},
    {"load_glb_model", [](ByteSpan bytes) { attempt([&] { import_layers(bytes); }); },
     import_seeds},
});

}  // namespace
}  // namespace trov::fuzz
