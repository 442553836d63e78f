#include <string>

#include "core/byte_writer.h"
#include "fuzz/reader.h"
#include "model/gltf/glb.h"
#include "model/gltf/json_reading.h"
#include "model/gltf/node_matrix.h"
#include "model/gltf/texture_reading.h"

namespace trov::fuzz {
namespace {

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
    bin.u16(0);
    std::string padded = json;
    while (padded.size() % 4 != 0) {
        padded += ' ';
    }
    ByteWriter out;
    out.u32(0x46546C67);
    out.u32(2);
    out.u32(static_cast<std::uint32_t>(12 + 8 + padded.size() + 8 + bin.size()));
    out.u32(static_cast<std::uint32_t>(padded.size()));
    out.u32(0x4E4F534A);
    out.text(padded);
    out.u32(static_cast<std::uint32_t>(bin.size()));
    out.u32(0x004E4942);
    out.bytes(bin.data());
    return out.take();
}

const Registration kReaders({
    {"glb", read_glb, [](const Disc&) { return std::vector<Bytes>{triangle_glb()}; }},
});

}  // namespace
}  // namespace trov::fuzz
