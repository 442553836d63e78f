/*
 * Builds binary glTF files in memory and checks what parse_glb makes of them, good or broken. The
 * helpers stack up: one writes a 32-bit number, the next a chunk, the next a whole file around a
 * JSON text, so a test states only the part it is about. Failures are compared as text, where an
 * empty string means that nothing was thrown. The last tests call the readers for numbers,
 * samplers, texels and node matrices directly, with no file around them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/bytes/format_error.h"
#include "model/gltf/glb.h"
#include "model/gltf/import/node_matrix.h"
#include "model/gltf/import/texture_reading.h"
#include "model/gltf/json_reading.h"

namespace trov {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low byte first whatever the host's own byte order: 0x46546C67 goes out as 67 6C 54
// 46.
void put_u32(Bytes& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// The length field holds the body's size before padding, so a 3-byte body says 3 and is followed
// by one pad byte. The loop looks at the size of the whole output, which works because the header
// is 12 bytes and this function leaves each chunk on a multiple of four.
void put_chunk(Bytes& out, std::uint32_t type, const Bytes& body, std::uint8_t pad) {
    put_u32(out, static_cast<std::uint32_t>(body.size()));
    put_u32(out, type);
    out.insert(out.end(), body.begin(), body.end());
    while (out.size() % 4 != 0) {
        out.push_back(pad);
    }
}

Bytes header(std::uint32_t version = 2) {
    Bytes out;
    put_u32(out, 0x46546C67);
    put_u32(out, version);
    put_u32(out, 0);
    return out;
}

Bytes text_bytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

Bytes glb_of(const std::string& json, const Bytes& bin = {}) {
    Bytes out = header();
    put_chunk(out, 0x4E4F534A, text_bytes(json), ' ');
    if (!bin.empty()) {
        put_chunk(out, 0x004E4942, bin, 0);
    }
    return out;
}

Bytes floats(std::initializer_list<float> values) {
    Bytes out;
    for (const float value : values) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        put_u32(out, bits);
    }
    return out;
}

// Catches FormatError alone: another kind of exception leaves the helper and fails the test, so it
// cannot pass for a refusal.
template <typename Step>
std::string failure_of(Step step) {
    try {
        step();
    } catch (const FormatError& error) {
        return error.what();
    }
    return "";
}

Bytes with_chunk(Bytes out, std::uint32_t type, const std::string& body) {
    put_chunk(out, type, text_bytes(body), ' ');
    return out;
}

constexpr std::uint32_t kJson = 0x4E4F534A;
constexpr std::uint32_t kBin = 0x004E4942;

TEST(Glb, RefusesBrokenContainers) {
    Bytes short_file = header();
    // The file header and one chunk header take 12 + 8 = 20 bytes, so 19 is one byte short of
    // holding both.
    short_file.resize(19);
    Bytes old_version = with_chunk(header(1), kJson, "{}");
    Bytes truncated = header();
    // The chunk claims 100 bytes, but only the 4 written last follow it.
    put_u32(truncated, 100);
    put_u32(truncated, kJson);
    put_u32(truncated, 0);
    const struct {
        Bytes bytes;
        const char* text;
    } cases[] = {
        {short_file, "not a binary glTF (.glb) file"},
        {old_version, "glTF: only version 2 is supported"},
        {with_chunk(header(), kBin, ""), "glTF: no JSON chunk"},
        {with_chunk(header(), kJson, "[]"), "glTF: no JSON chunk"},
        {truncated, "glTF: truncated chunk"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(failure_of([&] { parse_glb(row.bytes); }), row.text);
    }
}

TEST(Glb, WalksChunksWithPaddingAndKeepsTheLastOfEach) {
    // The 7-byte text gets one pad byte that its length does not count, so the parser has to round
    // up to 8 to find the next chunk.
    Bytes bytes = with_chunk(header(), kJson, R"({"a":1})");
    bytes = with_chunk(bytes, 0x12345678, "skip");
    bytes = with_chunk(bytes, kJson, R"({"b":2})");
    put_chunk(bytes, kBin, {1, 2, 3}, 0);
    bytes[8] = 0xFF;  // the declared total length is not read
    const Glb glb = parse_glb(bytes);
    EXPECT_FALSE(glb.json.has("a"));
    EXPECT_EQ(glb.json["b"].number, 2);
    ASSERT_EQ(glb.bin.size(), 3u);
    EXPECT_EQ(glb.bin[2], 3);
}

TEST(Glb, ChecksViewsAndSizes) {
    const Bytes bin(16, 7);
    // Puts the given text in as the only buffer view over the 16 bytes. Parsing and the view call
    // both sit inside failure_of, so a refusal from either is seen.
    const auto view_failure = [&](const std::string& view) {
        const Bytes bytes = glb_of(R"({"bufferViews":[)" + view + "]}", bin);
        return failure_of([&] { parse_glb(bytes).view(0); });
    };
    EXPECT_EQ(view_failure(R"({"byteOffset":2.5})"), "glTF: bad buffer view offset");
    EXPECT_EQ(view_failure(R"({"byteOffset":-1})"), "glTF: bad buffer view offset");
    // The string "4" is not taken as a number and the offset falls back to 0. Were it read as 4,
    // the view would end at 20 and fail in the 16-byte buffer.
    EXPECT_EQ(view_failure(R"({"byteOffset":"4","byteLength":16})"), "");
    EXPECT_EQ(view_failure(R"({"byteOffset":4,"byteLength":13})"), "glTF: bad buffer view length");
    EXPECT_EQ(view_failure(R"({"buffer":1})"), "glTF: only the GLB binary buffer is supported");
    EXPECT_EQ(view_failure(R"({"buffer":"1"})"), "");
    // 2^32 does not fit a 32-bit integer, so it falls back to buffer 0, like the string above.
    EXPECT_EQ(view_failure(R"({"buffer":4294967296})"), "");
    EXPECT_EQ(view_failure("7"), "glTF: missing buffer view");
    // A view compressed into another buffer is named as compressed.
    EXPECT_EQ(view_failure(R"({"buffer":1,"extensions":{"EXT_meshopt_compression":{"buffer":0}}})"),
              "glTF: compressed with EXT_meshopt_compression, which is not supported");
    // A buffer of a data URI is not the binary chunk, whether the file has one or not.
    for (const Bytes& chunk : {Bytes{}, bin}) {
        const Bytes data_uri = glb_of(R"({"buffers":[{"uri":"data:application/octet-stream;)"
                                      R"(base64,AAAAAAAAAAAAAAAAAAAAAA==","byteLength":16}],)"
                                      R"("bufferViews":[{"byteLength":16}]})",
                                      chunk);
        EXPECT_EQ(failure_of([&] { parse_glb(data_uri).view(0); }),
                  "glTF: only the GLB binary buffer is supported");
    }

    const Bytes bytes = glb_of(R"({"bufferViews":[{"byteOffset":4,"byteLength":8}]})", bin);
    const Glb glb = parse_glb(bytes);
    EXPECT_EQ(glb.view(0).size(), 8u);
    // The view points into glb.bin and is no copy, so it is good only as long as the bytes behind
    // glb.bin are.
    EXPECT_EQ(glb.view(0).data(), glb.bin.data() + 4);
    EXPECT_EQ(failure_of([&] { glb.view(-1); }), "glTF: missing buffer view");
}

/// An accessor's text with "bufferView":0 added when it is an object.
std::string in_view_0(const std::string& accessor) {
    // Drops the opening brace and writes its own with the view in front: {"type":"MAT4"} becomes
    // {"bufferView":0,"type":"MAT4"}. The object needs at least one member, or a comma would be
    // left before the closing brace.
    return accessor.starts_with('{') ? R"({"bufferView":0,)" + accessor.substr(1) : accessor;
}

std::string accessor_failure(const std::string& accessor, const std::string& stride = "0") {
    const Bytes bytes = glb_of(R"({"bufferViews":[{"byteLength":44,"byteStride":)" + stride +
                                   R"(}],"accessors":[)" + in_view_0(accessor) + "]}",
                               Bytes(44, 0));
    return failure_of([&] { parse_glb(bytes).accessor(0); });
}

TEST(Glb, ChecksAccessors) {
    const std::string vec3 = R"({"type":"VEC3","componentType":5126,)";
    EXPECT_EQ(accessor_failure("1"), "glTF: missing accessor");
    EXPECT_EQ(accessor_failure(R"({"type":"VEC3","sparse":null})"),
              "glTF: sparse accessors are not supported");
    EXPECT_EQ(accessor_failure(R"({"type":"MAT4"})"), "glTF: unsupported accessor type MAT4");
    EXPECT_EQ(accessor_failure(R"({"type":"SCALAR"})", "253"), "glTF: bad byte stride");
    EXPECT_EQ(accessor_failure(R"({"type":"SCALAR"})", "252"), "");
    // 8 + 3 * 12 = 44 stops right at the view's end; an offset of 9 would need a 45th byte.
    EXPECT_EQ(accessor_failure(vec3 + R"("count":3,"byteOffset":8})"), "");
    EXPECT_EQ(accessor_failure(vec3 + R"("count":3,"byteOffset":9})"),
              "glTF: accessor out of range");
    // With a stride of 16 the last element starts at 32 and ends at 44. A full stride is not asked
    // for after it, since 3 * 16 = 48 would not fit.
    EXPECT_EQ(accessor_failure(vec3 + R"("count":3})", "16"), "");
    EXPECT_EQ(accessor_failure(vec3 + R"("count":3,"byteOffset":1})", "16"),
              "glTF: accessor out of range");
    EXPECT_EQ(accessor_failure(vec3 + R"("count":0,"byteOffset":44})"), "");
    // 45 is above the 44 bytes of the binary chunk, so the failure names the count and not the
    // range.
    EXPECT_EQ(accessor_failure(vec3 + R"("count":45})"), "glTF: bad accessor count");
}

TEST(Glb, ReadsComponentsAndIndices) {
    Bytes bin = floats({1.5f, -2, 4294967296.0f, INFINITY});
    bin.insert(bin.end(), {0x80, 0xFF, 0x7F, 0x00});
    const Bytes file = glb_of(R"({
        "bufferViews":[{"byteLength":16},{"byteOffset":16,"byteLength":4}],
        "accessors":[
            {"type":"VEC2","componentType":5126,"count":2,"bufferView":0},
            {"type":"SCALAR","componentType":5126,"count":4,"bufferView":0},
            {"type":"SCALAR","componentType":5120,"normalized":true,"count":4,"bufferView":1},
            {"type":"SCALAR","componentType":5124,"count":4,"bufferView":1}]})",
                              bin);
    const Glb glb = parse_glb(file);
    const auto pairs = glb.accessor(0);
    EXPECT_EQ(gltf::read_float(pairs, 0, 1), -2.0f);
    // A component the type does not have reads as 0, while an element past the count gives
    // nullopt.
    EXPECT_EQ(gltf::read_float(pairs, 0, 2), 0.0f);
    EXPECT_EQ(gltf::read_float(pairs, 2, 0), std::nullopt);

    const auto indices = glb.accessor(1);
    // Float indices are cut to whole numbers, 1.5 to 1, and a negative one becomes 0. 2^32 and
    // infinity do not fit 32 bits and throw.
    EXPECT_EQ(gltf::read_index(indices, 0), 1u);
    EXPECT_EQ(gltf::read_index(indices, 1), 0u);
    EXPECT_EQ(failure_of([&] { gltf::read_index(indices, 2); }), "glTF: index out of range");
    EXPECT_EQ(failure_of([&] { gltf::read_index(indices, 3); }), "glTF: index out of range");

    const auto signed_bytes = glb.accessor(2);
    // The byte 0x80 is -128, and -128 / 127 would be just below -1, so the result is clamped.
    EXPECT_EQ(gltf::read_float(signed_bytes, 0, 0), -1.0f);
    EXPECT_EQ(gltf::read_float(signed_bytes, 1, 0), -1.0f / 127);
    EXPECT_EQ(gltf::read_float(signed_bytes, 2, 0), 1.0f);
    // Component type 5124 raises no failure; its values read as 0, here in place of the byte 0x7F.
    EXPECT_EQ(gltf::read_float(glb.accessor(3), 2, 0), 0.0f);
}

// An accessor without a buffer view is all zeros, not another view's bytes; its count is held to
// the size of the binary chunk.
TEST(Glb, AnAccessorWithoutAViewReadsZeros) {
    const Bytes file = glb_of(R"({"bufferViews":[{"byteLength":16}],"accessors":[
            {"type":"VEC4","componentType":5126,"count":16},
            {"type":"SCALAR","componentType":5125,"count":17}]})",
                              floats({1, 2, 3, 4}));
    const Glb glb = parse_glb(file);
    const Glb::Accessor zeros = glb.accessor(0);
    EXPECT_EQ(zeros.count, 16u);
    for (std::size_t c = 0; c < 4; ++c) {
        EXPECT_EQ(gltf::read_float(zeros, 15, c), 0.0f);
    }
    EXPECT_EQ(gltf::read_float(zeros, 16, 0), std::nullopt);
    EXPECT_EQ(failure_of([&] { glb.accessor(1); }), "glTF: bad accessor count");
}

TEST(GltfReading, IntegersFollowTheThirtyTwoBitRange) {
    const auto of = [](const char* text) { return gltf::integer_of(json::Value::parse(text), 9); };
    EXPECT_EQ(of("-2147483648"), -2147483648);
    EXPECT_EQ(of("2147483647"), 2147483647);
    // The range is tested before the fraction is cut off; otherwise this would become 2147483647.
    EXPECT_EQ(of("2147483647.5"), 9);
    EXPECT_EQ(of("-3.7"), -3);
    EXPECT_EQ(of("2147483648"), 9);
    EXPECT_EQ(of("\"5\""), 9);
    EXPECT_EQ(of("true"), 9);
    EXPECT_EQ(gltf::float_of(json::Value::parse("-1e300")), -INFINITY);
    EXPECT_EQ(gltf::float_of(json::Value::parse("null"), 4), 4);
}

TEST(GltfTextures, SamplerSetsAndClearsFlags) {
    scene::Texture texture;
    texture.clamp_u = true;
    // An empty JSON value leaves flags set earlier as they were, while the sampler below clears
    // clamp_u through its wrapS.
    gltf::read_sampler(json::Value{}, texture);
    EXPECT_TRUE(texture.clamp_u);
    gltf::read_sampler(
        json::Value::parse(R"({"wrapS":10497,"wrapT":33071,"magFilter":9728,"minFilter":9729})"),
        texture);
    EXPECT_FALSE(texture.clamp_u);
    EXPECT_TRUE(texture.clamp_v);
    EXPECT_TRUE(texture.nearest);
    EXPECT_TRUE(texture.no_mips);
}

TEST(GltfTextures, UnscaleRoundsHalvesUpAndLeavesSharedPixels) {
    scene::Texture texture;
    texture.width = 1;
    texture.height = 1;
    texture.texels = scene::Texels({0x4DFFC865u});  // (101, 200, 255, 77)
    const scene::Texture shared = texture;
    gltf::unscale(texture, 2);
    // 50.5 rounds to 51 and 127.5 to 128; alpha is not divided.
    EXPECT_EQ(texture.texels.pixels()[0], 0x4D806433u);  // (51, 100, 128, 77)
    EXPECT_EQ(shared.texels.pixels()[0], 0x4DFFC865u);

    for (const float scale : {0.0f, -2.0f, NAN, INFINITY}) {
        scene::Texture same = shared;
        gltf::unscale(same, scale);
        EXPECT_EQ(same.texels.pixels()[0], 0x4DFFC865u) << scale;
    }
}

TEST(GltfNodes, MatrixOrTranslationRotationScale) {
    const auto m = gltf::node_matrix(json::Value::parse(
        R"({"translation":[1,2,3],"rotation":[0,0,0.70710678,0.70710678],"scale":[2,3,4]})"));
    // Column by column: scale comes first, then a quarter turn about z, then the move. The x axis
    // of length 2 ends up along y as (0, 2, 0), the y axis of length 3 along -x, and the
    // translation fills elements 12 to 14.
    const scene::Matrix expected = {0, 2, 0, 0, -3, 0, 0, 0, 0, 0, 4, 0, 1, 2, 3, 1};
    for (std::size_t i = 0; i < 16; ++i) {
        EXPECT_NEAR(m[i], expected[i], 1e-5) << i;
    }
    const auto listed = gltf::node_matrix(json::Value::parse(
        R"({"matrix":[1,0,0,0,0,1,0,0,0,0,1,0,5,6,7,1],"translation":[9,9,9]})"));
    EXPECT_EQ(listed[12], 5);
    const auto ill_sized = gltf::node_matrix(
        json::Value::parse(R"({"matrix":[1],"translation":[1,2],"scale":[2,2,2]})"));
    // Members of the wrong size are passed over one by one: the one-number matrix and the
    // two-number translation are dropped, and the scale still counts.
    EXPECT_EQ(ill_sized[0], 2);
    EXPECT_EQ(ill_sized[12], 0);
}

}  // namespace
}  // namespace trov
