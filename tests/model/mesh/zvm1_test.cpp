/*
 * Checks the ZVM1 model format from both sides. A Source is written with write_zvm1, parsed by
 * Zvm1::parse and turned back with source_of, which must give an equal Source. Other tests compare
 * packet bytes, spoil a valid Source to reach each refusal, or lay out a file by hand for data
 * that the Source tests do not cover. Errors are compared by their full text, so rewording a
 * message breaks these tests.
 */
#include "model/mesh/zvm1.h"

#include <gmock/gmock.h>

#include "model/mesh/zvm1_writer.h"
#include "sample/kit/model.h"
#include "sample/kit/texture_set.h"
#include "tests/support/format_error_of.h"

namespace trov::zvm1 {
namespace {

using test::format_error_of;
using testing::ElementsAre;

// The smallest valid packet: strip lengths must add up to the number of positions, and optional
// attributes stay empty.
SourcePacket triangle() {
    SourcePacket packet;
    packet.strips = {3};
    packet.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    return packet;
}

/// Something of everything that the writer stores.
Source full_source() {
    sample::Model model;
    const sample::Shape shape = sample::lathe({{1, 0}, {2, 1}, {0, 3}}, 100);
    model.add_material({.shininess = 8});
    model.add_textures(sample::texture_set_of({sample::Picture(4, 4)}));
    model.add_chunk({{shape, {0, 0, sample::Shading::lit}, shape.moved({1, 0, 0})}});
    model.add_chunk({{shape, {0, -1, sample::Shading::environment, true}}, {shape, {}, shape}}, 2);
    model.add_node(sample::NodeProgram().draw(0));
    model.add_node(sample::NodeProgram().spin(1, 90).flip(0, 2, 5));
    Source source = model.source;
    // The kit's source is copied so that it can be given a box cull op, texture slots and texture
    // levels directly. Target 3 is the furthest jump this program allows, as 4 is refused in
    // RefusesWhatDoesNotFit.
    source.nodes[0].ops.insert(source.nodes[0].ops.begin(), {op::kBoxCull, Bytes(13, 1), 3});
    source.texture_slots = {0, -1, 0};
    source.texture_lods = {{-1, 0, 0}, {0, 0, -1}};
    return source;
}

TEST(Zvm1Writer, AModelReadsBackAsItsSource) {
    const Bytes bytes = write_zvm1(full_source());
    const Zvm1 model = Zvm1::parse(bytes);
    EXPECT_TRUE(source_of(model) == full_source());
    EXPECT_THAT(model.texture_lods, ElementsAre(ElementsAre(-1, 0, 0), ElementsAre(0, 0, -1)));
    EXPECT_EQ(model.materials.at(0).shininess, 8);
    EXPECT_EQ(model.chunks[0].triangle_count, 400);
    // Node 0 merely draws; node 1 spins and flips, so it alone is listed.
    EXPECT_THAT(model.animated_nodes(), ElementsAre(1));
}

TEST(Zvm1Writer, PacketsAreTheConsolesCommandWords) {
    SourcePacket packet = triangle();
    packet.colours = {1, 2, 3};
    packet.env_normals = packet.positions;
    const Bytes stream = write_packet_stream(packet, {0x8000, 5, 6});
    std::vector<std::uint32_t> codes;
    for (const ps2::VifCommand& command : ps2::parse_vif(stream)) {
        codes.push_back(command.code);
    }
    // The two zero words are padding: the commands end at byte 120 and the stream is filled up to
    // 128.
    EXPECT_THAT(codes,
                ElementsAre(0x6801C0C0, 0x6803C000, 0x6202C040, 0x6E03C080, 0x7803C040, 0, 0));
    // Byte 4 is the first payload word, where the vertex count 3 has been merged into the 0x8000
    // passed in. The first two commands take 16 and 40 bytes, so the strip table's code is at 56
    // and its data at 60.
    EXPECT_EQ(read_u32(stream, 4), 0x8003u);
    EXPECT_EQ(read_u32(stream, 60), 0x0301u) << "one strip of one triangle";
}

TEST(Zvm1Writer, RefusesWhatDoesNotFit) {
    const char* too_many = "ZVM1: a count does not fit 16 bits";
    // Each entry breaks one rule of full_source. The 22000 packets would fit 16 bits by
    // themselves, but totals over them, such as 66000 vertices, do not. The 40000 operand bytes
    // lie between the box cull and its target, which stretches the jump.
    const std::pair<void (*)(Source&), const char*> cases[] = {
        {[](Source& s) { s.chunks.resize(65536); }, too_many},
        {[](Source& s) { s.chunks[0].packets.assign(22000, triangle()); }, too_many},
        {[](Source& s) { s.nodes[0].ops[1].operands.resize(40000); },
         "ZVM1 box cull jumps too far"},
        {[](Source& s) { s.nodes[0].ops[0].target = 4; }, "ZVM1 box cull jumps past the program"},
        {[](Source& s) { s.nodes[1].ops.pop_back(); }, "ZVM1 program: ends with op 0x00"},
        {[](Source& s) { s.chunks[0].packets[0].strips = {88}; },
         "ZVM1 packet: a strip of 3 to 87 vertices"},
        {[](Source& s) { s.chunks[0].packets[0].uvs.pop_back(); },
         "ZVM1 packet: attribute counts differ"},
        {[](Source& s) { s.texture_slots[0] = 1; }, "ZVM1 texture set table names no set"},
    };
    for (const auto& [spoil, message] : cases) {
        // A fresh source for each case keeps one change from causing the next case's error.
        Source source = full_source();
        spoil(source);
        EXPECT_EQ(format_error_of([&] { write_zvm1(source); }), message);
    }

    // The sample kit can write branches and the parser accepts them, but source_of refuses such a
    // program.
    sample::Model branching;
    branching.add_node(sample::NodeProgram().select_lod({{}}));
    const Bytes bytes = branching.write();
    EXPECT_EQ(format_error_of([&] { source_of(Zvm1::parse(bytes)); }),
              "ZVM1 program op not written: branches and calls");
}

TEST(Zvm1, WidensColoursUnlessTheyAreFullRangeAlready) {
    const auto colour_of = [](std::uint32_t stored, bool plain) {
        Source source;
        source.chunks.push_back({0, {triangle()}});
        // The stored colour belongs to the second vertex while the result is read from the first,
        // which shows that one bright component decides for the whole packet.
        source.chunks[0].packets[0].colours = {0x40404040, stored, 0};
        const Bytes bytes = write_zvm1(source);
        const Zvm1 model = Zvm1::parse(bytes);
        const DecodedPacket packet = model.decode_packet(model.chunks[0].packets[0], plain);
        return std::pair(packet.vertices[0].colour, packet.full_range_colours);
    };
    // With no component above 0x80 every byte doubles, 0x40 to 0x80. A 0x90 marks the packet as
    // full range, so red, green and blue stay as stored, and a plain decode keeps them too. The
    // top byte, alpha, doubles in all three cases.
    EXPECT_EQ(colour_of(0x80, false), std::pair(0x80808080u, false));
    EXPECT_EQ(colour_of(0x90, false), std::pair(0x80404040u, true));
    EXPECT_EQ(colour_of(0x80, true), std::pair(0x80404040u, false));
}

TEST(Zvm1, ReadsSkinnedVerticesFromAfterThePacket) {
    ByteWriter out;
    // The packet starts at 80 and its strip table takes 8 bytes, so aligning puts the vertex count
    // at 96 and the first skin group at 100. The patches below rely on these offsets.
    out.fixed_string("ZVM1", 80);
    out.u32(0x6202C040);  // a strip table: one triangle
    out.u32(0x0301);
    out.align(16);
    out.u16(3);
    out.u16(128);
    // The low byte is the number of vertices in the group, so 2 + 1 match the three vertices
    // announced above.
    for (const std::uint16_t group : {0x8002, 0x0001}) {
        out.u16(group);
        out.u16(4);
        out.u32(group & 0xFF);
        for (int i = 0; i < (group & 0xFF); ++i) {
            out.write<std::array<float, 10>>({1, 2, 3, 0, 1, 0});
        }
    }
    // Parses anew on each call, so that the patches made below take effect.
    const auto decode = [&] { return Zvm1::parse(out.data()).decode_packet({80, 1, 0}, false); };
    const DecodedPacket packet = decode();
    EXPECT_EQ(packet.vertices.at(2), (scene::Vertex{{1, 2, 3}, {0, 1, 0}}));
    EXPECT_EQ(std::pair(packet.skin[1].bones[0] + 0, packet.skin[2].bones[0] + 0), std::pair(2, 1));

    out.patch_u16(102, 3);
    EXPECT_EQ(format_error_of(decode), "ZVM1 skin group out of range");
    // The bad group from the previous patch is still there, so this message also shows that strip
    // lengths are checked before the skin groups.
    out.patch_u16(96, 4);
    EXPECT_EQ(format_error_of(decode), "ZVM1 packet strip lengths do not match vertex count");
}

TEST(Zvm1, ChunksThatShareTheirBytesCannotFillTheMemory) {
    ByteWriter out;
    out.fixed_string("ZVM1", 80);
    out.zeros(16 + 8 * 65535);
    // The chunk at byte 80 claims 65535 packets, and the table of 1000 chunks points at it every
    // time. A file of about half a megabyte thus asks for over 65 million packets, which the
    // parser must refuse.
    out.patch_u16(80 + 10, 65535);
    out.patch_u16(18, 1000);
    out.patch_u32(36, out.size());
    for (int chunk = 0; chunk < 1000; ++chunk) {
        out.u32(80);
    }
    EXPECT_EQ(format_error_of([&] { Zvm1::parse(out.data()); }), "ZVM1 model too large");
}

}  // namespace
}  // namespace trov::zvm1
