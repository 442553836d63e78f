/*
 * Checks the way from a scene back to the console's course format. The first tests cover the small
 * steps: picture sides, alpha and colour scales, resampling, palettes and the packing of triangles
 * into strips. The later ones run native_source, which combines a model with its JSON records into
 * chunks, node programs and texture slots, and state_ops, which writes only changes of draw state.
 * The last test breaks a minimal model or its records one piece at a time to pin the error texts.
 */
#include <gmock/gmock.h>

#include "core/color/rgba.h"
#include "core/documents/json.h"
#include "model/course/import/course_native_source.h"
#include "model/course/import/course_packets.h"
#include "model/course/import/course_program_ops.h"
#include "model/course/import/course_quantize.h"
#include "model/course/import/course_texture_edit.h"
#include "model/mesh/ops.h"
#include "tests/support/format_error_of.h"

namespace trov::course {
namespace {

using test::format_error_of;

TEST(CourseImport, SidesAlphasAndChannelsOfTheConsole) {
    // Sides come out as powers of two from 1 to 1024: 640 drops to 512, and 4000 stops at the
    // upper limit.
    const std::pair<std::uint32_t, std::uint32_t> sides[] = {
        {0, 1}, {1, 1}, {3, 2}, {640, 512}, {4000, 1024}};
    for (const auto& [length, side] : sides) {
        EXPECT_EQ(ps2_side(length), side) << length;
    }
    // Each pair is alpha * 128 / 255 with the fraction dropped: 127 gives 63.7 and so 63, while
    // 255 reaches 128 exactly.
    const std::pair<int, int> alphas[] = {{255, 128}, {0, 0},    {1, 0},
                                          {127, 63},  {128, 64}, {254, 127}};
    for (const auto& [alpha, gs] : alphas) {
        EXPECT_EQ(gs_alpha(static_cast<std::uint8_t>(alpha)), gs) << alpha;
    }
    EXPECT_EQ(console_channel(255), 128);
    EXPECT_EQ(console_channel(0), 0);
    for (int n = 0; n <= 128; ++n) {
        // Expands n from 0..128 to 0..255, and console_channel must bring each value back. It has
        // to round for that: 65 becomes 129, which scales back to 64.75, and dropping the fraction
        // would give 64.
        const auto expanded = static_cast<std::uint8_t>((n * 255 + 64) >> 7);
        EXPECT_EQ(console_channel(expanded), n);
    }
}

TEST(CourseImport, ResamplingWeighsByAlphaAndQuantisingKeepsFewColours) {
    // Colour is weighed by alpha, so the clear blue adds nothing to the red; alpha itself is a
    // plain mean, 127.5 rounded up to 128.
    const std::vector<std::uint32_t> two = {pack_rgba(255, 0, 0, 255), pack_rgba(0, 0, 255, 0)};
    EXPECT_EQ(resample(two, 2, 1, 1, 1), std::vector<std::uint32_t>{pack_rgba(255, 0, 0, 128)});
    // With no alpha at all there are no weights to divide by, so the colours are averaged evenly:
    // 200 / 2 and 100 / 2.
    const std::vector<std::uint32_t> clear = {pack_rgba(200, 0, 0, 0), pack_rgba(0, 0, 100, 0)};
    EXPECT_EQ(resample(clear, 2, 1, 1, 1), std::vector<std::uint32_t>{pack_rgba(100, 0, 50, 0)});

    std::vector<std::uint32_t> ten;
    for (std::uint32_t i = 10; i > 0; --i) {
        ten.push_back(pack_rgba(static_cast<std::uint8_t>(i * 20), 0, 0));
    }
    std::vector<std::uint32_t> sorted = ten;
    std::ranges::sort(sorted);
    // Ten colours fit in 16, so they come back exactly, in ascending order of the packed value.
    EXPECT_EQ(quantize(ten, 16), sorted);

    // A gradient of 256 greys brought to 16 keeps its ends apart and its order.
    std::vector<std::uint32_t> greys;
    for (int i = 0; i < 256; ++i) {
        greys.push_back(pack_rgba(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i),
                                  static_cast<std::uint8_t>(i)));
    }
    const std::vector<std::uint32_t> palette = quantize(greys, 16);
    EXPECT_EQ(palette.size(), 16u);
    // An even split puts 16 greys behind each palette entry, so the end entries would average
    // about 7 and 248, inside both limits.
    EXPECT_LT(rgba_channel(palette[nearest_colour(palette, greys.front())], 0), 16);
    EXPECT_GT(rgba_channel(palette[nearest_colour(palette, greys.back())], 0), 240);
}

scene::Vertex at(float x, float z) {
    scene::Vertex v;
    v.position = {x, 0, z};
    v.colour = pack_rgba(255, 128, 0, 255);
    return v;
}

TEST(CourseImport, TrianglesBecomeStripsWithinTheirPackets) {
    const std::vector<scene::Vertex> quad = {at(0, 0), at(1, 0), at(0, 1), at(1, 1)};
    json::Value record = json::Value::parse(R"({"attributes":["color","uv"],"gif":[1,2,3]})");
    scene::Primitive prim;
    prim.count = 6;
    Box box;
    // A strip flips every second triangle, so 0, 1, 2, 3 stands for {0, 1, 2} and {2, 1, 3}. The
    // second triangle here has that winding and joins; {1, 2, 3} further down faces the other way
    // and has to start a new strip.
    const auto joined = packets_of(quad, nullptr, {0, 1, 2, 2, 1, 3}, prim, record, 7, box);
    ASSERT_EQ(joined.size(), 1u);
    EXPECT_EQ(joined[0].strips, std::vector<std::uint32_t>{4});
    EXPECT_EQ(joined[0].mat, 7);
    EXPECT_EQ(joined[0].gif[2], 3u);
    EXPECT_EQ(joined[0].colours[0], pack_rgba(255, 128, 0, 128)) << "copied but for alpha";
    EXPECT_TRUE(joined[0].normals.empty());
    EXPECT_EQ(box.max[2], 1);

    const auto apart = packets_of(quad, nullptr, {0, 1, 2, 1, 2, 3}, prim, record, 7, box);
    EXPECT_EQ(apart[0].strips, (std::vector<std::uint32_t>{3, 3}));

    // A second key frame caps strips and packets at 32 vertices, and is needed.
    record = json::Value::parse(R"({"attributes":["key1Position"]})");
    std::vector<scene::Vertex> many;
    std::vector<std::uint32_t> indices;
    for (std::uint32_t i = 0; i < 40; ++i) {
        many.push_back(at(static_cast<float>(i / 2), static_cast<float>(i % 2)));
        if (i >= 2) {
            // The winding alternates as in a strip: i = 2 gives {0, 1, 2} and i = 3 gives {2, 1,
            // 3}. Uncapped, the 38 triangles would make one strip of 40 vertices.
            const bool even = i % 2 == 0;
            indices.insert(indices.end(), {even ? i - 2 : i - 1, even ? i - 1 : i - 2, i});
        }
    }
    prim.count = static_cast<std::uint32_t>(indices.size());
    const auto keyed = packets_of(many, &many, indices, prim, record, 0, box);
    for (const zvm1::SourcePacket& packet : keyed) {
        EXPECT_LE(packet.positions.size(), 32u);
    }
    EXPECT_EQ(format_error_of([&] { packets_of(many, nullptr, indices, prim, record, 0, box); }),
              "course primitive: a second key frame without one");
}

scene::Model one_mesh(std::int32_t node, const std::string& picture) {
    scene::Model model;
    scene::Texture texture;
    texture.name = picture;
    model.textures = {texture};
    scene::Mesh mesh;
    mesh.name = "ground";
    mesh.node = node;
    mesh.vertices = {at(0, 0), at(1, 0), at(0, 1)};
    mesh.indices = {0, 1, 2};
    scene::Primitive prim;
    prim.count = 3;
    prim.texture = 0;
    // Picks record 0 of the list handed to native_source.
    prim.native_index = 0;
    mesh.primitives = {prim};
    model.meshes = {mesh};
    return model;
}

const std::vector<json::Value> kRecords = {
    json::Value::parse(R"({"mat":4608,"chunk":3,"set":0,"alpha":[68,0],"cull":0})")};

TEST(CourseImport, AStaticMeshGetsItsProgramAndChunk) {
    const json::Value native = json::Value::parse(R"({"nodes":2,"texsetTable":[5,4294967295]})");
    const zvm1::Source source = native_source(one_mesh(1, "set5_2"), kRecords, native, nullptr);
    // 4294967295 is 0xFFFFFFFF, which reads as -1 in a signed 32-bit slot.
    EXPECT_EQ(source.texture_slots, (std::vector<std::int32_t>{5, -1}));
    ASSERT_EQ(source.chunks.size(), 1u);
    EXPECT_EQ(source.chunks[0].flags, 3);
    EXPECT_EQ(source.chunks[0].packets[0].mat, 4608 + 3) << "picture 2 of set 5 is texture 3";
    std::vector<std::uint8_t> opcodes;
    for (const zvm1::SourceOp& o : source.nodes[1].ops) {
        opcodes.push_back(o.opcode);
    }
    EXPECT_EQ(opcodes,
              (std::vector<std::uint8_t>{zvm1::op::kBoxCull, zvm1::op::kCullOff, zvm1::op::kDraw8,
                                         zvm1::op::kCullEnd, zvm1::op::kCullOn, zvm1::op::kEnd}));
    // Op 4 in the list above is kCullOn, so the target lies past the draw and kCullEnd.
    EXPECT_EQ(source.nodes[1].ops[0].target, 4u);
    EXPECT_EQ(source.nodes[1].ops[0].operands.size(), 97u);
    EXPECT_EQ(source.nodes[0].ops.size(), 1u);
}

TEST(CourseImport, DrawStatesKeepTheirWholeWords) {
    // A frame mask with its top bit set is written as its unsigned value and read back whole.
    const zvm1::Draw wanted = wanted_state(json::Value::parse(
        R"({"fbMask":4278190080,"fog":4294967295,"alphaTest":[0,15,64,7],"point":[1,2,3]})"));
    EXPECT_EQ(wanted.fb_mask, 0xFF000000u);
    // One word yields both the fog switch and its 24-bit colour. The alpha fields below are cut to
    // their widths: 15 & 7 = 7 and 7 & 3 = 3.
    EXPECT_EQ(wanted.fog, 1);
    EXPECT_EQ(wanted.fog_colour, 0xFFFFFFu);
    EXPECT_EQ(wanted.alpha_test, 0);
    EXPECT_EQ(wanted.alpha_method, 7) << "three bits";
    EXPECT_EQ(wanted.alpha_fail, 3) << "two bits";
    EXPECT_EQ(wanted.env_point_set, 1);

    std::vector<zvm1::SourceOp> ops;
    zvm1::Draw current;
    // state_ops brings current up to wanted as it writes, so the same current has to be passed
    // along from draw to draw.
    state_ops(ops, current, wanted);
    std::vector<std::uint8_t> opcodes;
    for (const zvm1::SourceOp& o : ops) {
        opcodes.push_back(o.opcode);
    }
    EXPECT_EQ(opcodes, (std::vector<std::uint8_t>{zvm1::op::kFrameMask, zvm1::op::kAlphaTestOff,
                                                  zvm1::op::kAlphaFunction, zvm1::op::kAlphaFail,
                                                  zvm1::op::kFogColour, zvm1::op::kEnvPoint}));
    ops.clear();
    state_ops(ops, current, wanted);
    EXPECT_TRUE(ops.empty()) << "nothing changes between equal records";
}

TEST(CourseImport, BrokenLayersFailWithTheirText) {
    const json::Value two = json::Value::parse(R"({"nodes":2,"texsetTable":[5]})");
    // Gives the text of the format error, or an empty string when native_source accepts the input.
    const auto fails = [&](const scene::Model& model, const json::Value& native) {
        return format_error_of([&] { native_source(model, kRecords, native, nullptr); });
    };
    EXPECT_EQ(fails(one_mesh(1, "x"), json::Value::parse(R"({"nodes":0})")),
              "course native data: a node count");
    EXPECT_EQ(fails(one_mesh(1, "x"), json::Value::parse(R"({"nodes":65536})")),
              "course native data: a node count");
    EXPECT_EQ(fails(one_mesh(-1, "x"), two), "course mesh \"ground\" without a node");
    EXPECT_EQ(fails(one_mesh(1, "set9_0"), two), "course texture set 9 is not in the set table");
    EXPECT_EQ(fails(one_mesh(1, "set5_510"), two),
              "course picture \"set5_510\": its numbers do not fit a material");
    // The first number overflows 32 bits but not 64, the second overflows both, and the third name
    // puts such a number in the set. Each must end in this error, not in a wrapped value.
    for (const char* name : {"set5_99999999999999999", "set5_99999999999999999999999",
                             "set99999999999999999999999_0"}) {
        EXPECT_EQ(fails(one_mesh(1, name), two), "course picture \"" + std::string(name) +
                                                     "\": its numbers do not fit a material");
    }
    EXPECT_EQ(fails(one_mesh(1, "x"), json::Value::parse(R"({"nodes":2,"materials":["AAAA"]})")),
              "course native data: a material record of 0x50 bytes");
    EXPECT_EQ(fails(one_mesh(1, "x"), json::Value::parse(R"({"nodes":2,"texsets":["A A"]})")),
              "course native data: not base64");
    scene::Model twice = one_mesh(1, "x");
    twice.meshes.push_back(twice.meshes[0]);
    EXPECT_EQ(fails(twice, two), "course node 1 in more than one mesh");
    // The native data announces moving parts, but the null pointer passed by fails brings none.
    EXPECT_EQ(fails(one_mesh(1, "x"), json::Value::parse(R"({"nodes":2,"moving":{}})")),
              "course layer: its moving parts are missing");
    // Texture set positions and chunk numbers are drawn with 16-bit operands.
    const std::vector<json::Value> far_set = {json::Value::parse(R"({"set":65536})")};
    EXPECT_EQ(format_error_of([&] { native_source(one_mesh(1, "x"), far_set, two, nullptr); }),
              "course: a texture set position beyond 65535");
    scene::Model many = one_mesh(1, "x");
    // Each primitive becomes a chunk, and 16-bit numbers run from 0 to 65535, so 65537 chunks are
    // one too many.
    many.meshes[0].primitives.resize(65537, many.meshes[0].primitives[0]);
    EXPECT_EQ(fails(many, two), "course: more than 65536 chunks");
    // A name with the suffix keeps the record's material and set.
    EXPECT_EQ(fails(one_mesh(1, "set9_0_cut"), two), "");
}

}  // namespace
}  // namespace trov::course
