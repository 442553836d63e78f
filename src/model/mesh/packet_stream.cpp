/*
 * Converts between a packet's VIF command stream and plain vertex arrays. Reading sorts each
 * UNPACK into an array by its format and address, and notes those it does not know without
 * failing. Writing first checks the arrays against the limits of the encoding, then emits a GIF
 * tag and one UNPACK per array that is not empty. Both directions share the same format and
 * address constants and mirror each other's strip arithmetic, so a change to one side needs the
 * matching change in the other.
 */
#include "model/mesh/packet_stream.h"

#include <algorithm>
#include <numeric>

#include "core/bytes/byte_writer.h"
#include "core/color/rgba.h"
#include "model/mesh/vif.h"
#include "model/mesh/zvm1_layout.h"

namespace trov::zvm1 {
namespace {

// An array is known only by the format and address of its UNPACK, here as bits of the command.
constexpr std::uint32_t kS8 = 0x02000000;
constexpr std::uint32_t kV2x32 = 0x04000000;
constexpr std::uint32_t kV3x32 = 0x08000000;
constexpr std::uint32_t kV4x8 = 0x0E000000;
// Leaves out the element count, the flags and the mask bit, so env normals written with kMasked
// are still recognized when read.
constexpr std::uint32_t kFormatAndAddress = 0x0F0003FF;

constexpr std::uint32_t kPositions = kV3x32 | 0;
constexpr std::uint32_t kKey1Positions = kV3x32 | 32;
// Strips, UVs and env normals share address 64, so only the format tells them apart; 128 is shared
// in the same way. Second-key arrays sit 32 above their first-key partners.
constexpr std::uint32_t kStrips = kS8 | 64;
constexpr std::uint32_t kUvs = kV2x32 | 64;
constexpr std::uint32_t kEnvNormals = kV3x32 | 64;
constexpr std::uint32_t kKey1Uvs = kV2x32 | 96;
constexpr std::uint32_t kNormals = kV3x32 | 128;
constexpr std::uint32_t kColours = kV4x8 | 128;
constexpr std::uint32_t kKey1Normals = kV3x32 | 160;
constexpr std::uint32_t kKey1Colours = kV4x8 | 160;
constexpr std::uint32_t kGifAddress = 192;

constexpr std::uint32_t kUnsignedBufferedUnpack = 0x6000C000;
constexpr std::uint32_t kMasked = 0x10000000;

template <std::size_t N>
void read_floats(const ps2::VifUnpack& unpack, std::vector<std::array<float, N>>& out) {
    // A later UNPACK of the same array replaces the earlier one, whereas strip tables accumulate.
    out.clear();
    for (const auto& element : ps2::unpack_floats(unpack)) {
        std::copy_n(element.begin(), N, out.emplace_back().begin());
    }
}

void read_colours(const ps2::VifUnpack& unpack, std::vector<std::uint32_t>& out) {
    out.clear();
    for (const auto& [r, g, b, a] : ps2::unpack_words(unpack)) {
        out.push_back(pack_rgba(r & 0xFF, g & 0xFF, b & 0xFF, a & 0xFF));
    }
}

void append_strips(const ps2::VifUnpack& unpack, std::vector<std::uint32_t>& strips) {
    const auto table = ps2::unpack_words(unpack);
    // Element 0 holds the number of strips. The second bound stops at the end of a table shorter
    // than it claims.
    for (std::size_t i = 1; i <= table[0][0] && i < table.size(); ++i) {
        // An entry is three times the strip's triangle count, and a strip has two more vertices
        // than triangles: 9 means 3 triangles, so 5 vertices.
        strips.push_back(table[i][0] / 3 + 2);
    }
}

void read_unpack(const ps2::VifCommand& command, PacketStream& packet) {
    const ps2::VifUnpack unpack = command.unpack();
    // Goes by address alone, so data of an unknown format at a second-key address sets the flag
    // too.
    packet.has_key1 |= unpack.addr == 32 || unpack.addr == 96 || unpack.addr == 160;
    switch (command.code & kFormatAndAddress) {
    case kPositions:
        return read_floats(unpack, packet.positions);
    case kKey1Positions:
        return read_floats(unpack, packet.key1_positions);
    case kStrips:
        return append_strips(unpack, packet.strips);
    case kUvs:
        return read_floats(unpack, packet.uvs);
    case kEnvNormals:
        return read_floats(unpack, packet.env_normals);
    case kKey1Uvs:
        return read_floats(unpack, packet.key1_uvs);
    case kNormals:
        return read_floats(unpack, packet.normals);
    case kColours:
        return read_colours(unpack, packet.colours);
    case kKey1Normals:
        return read_floats(unpack, packet.key1_normals);
    case kKey1Colours:
        return read_colours(unpack, packet.key1_colours);
    }
    // The tag is accepted in whatever format it was unpacked, provided it is a single element.
    if (unpack.addr == kGifAddress && unpack.num == 1) {
        packet.gif = unpack.data;
    } else {
        packet.has_unknown = true;
    }
}

void check_writable(const PacketArrays& arrays) {
    if (arrays.positions.empty() || arrays.positions.size() > kMaxPacketVertices) {
        throw FormatError("ZVM1 packet: 1 to 255 vertices");
    }
    if (!arrays.optional_arrays_fit()) {
        throw FormatError("ZVM1 packet: attribute counts differ");
    }
    for (const std::uint32_t strip : arrays.strips) {
        // The upper limit comes from the table's byte entries: (87 - 2) * 3 is 255, the largest
        // that fits. The lower one keeps strip - 2 from wrapping.
        if (strip < 3 || strip > kMaxStripLength) {
            throw FormatError("ZVM1 packet: a strip of 3 to 87 vertices");
        }
    }
    if (arrays.strip_total() != arrays.positions.size()) {
        throw FormatError("ZVM1 packet: strips do not cover the vertices");
    }
}

template <typename Element>
void write_unpack(ByteWriter& out, std::uint32_t kind, const std::vector<Element>& elements) {
    // A count of 0 would not mean "nothing" to the VIF, which takes it as 256, so an empty array
    // gets no command at all.
    if (elements.empty()) {
        return;
    }
    out.u32(kUnsignedBufferedUnpack | kind | elements.size() << 16);
    for (const Element& element : elements) {
        out.write<Element>(element);
    }
    // Matters for the strip table, whose elements are single bytes: four strips make 5 bytes,
    // padded to 8.
    out.align(4);
}

std::vector<std::uint8_t> strip_table(const std::vector<std::uint32_t>& strips) {
    // The count fits its byte because check_writable allows at most 255 vertices in strips of 3 or
    // more, hence at most 85 strips.
    std::vector<std::uint8_t> table{static_cast<std::uint8_t>(strips.size())};
    for (const std::uint32_t strip : strips) {
        table.push_back((strip - 2) * 3);
    }
    return table;
}

}  // namespace

std::uint64_t PacketArrays::strip_total() const {
    // The 64-bit start value makes the sum 64-bit, so large strip lengths cannot wrap round to a
    // matching total.
    return std::accumulate(strips.begin(), strips.end(), std::uint64_t{0});
}

bool PacketArrays::optional_arrays_fit() const {
    const auto all_fit = [&](const auto&... arrays) {
        // An absent array passes; one that is present must have an element for each position.
        return ((arrays.empty() || arrays.size() == positions.size()) && ...);
    };
    return all_fit(key1_positions, normals, key1_normals, colours, key1_colours, uvs, key1_uvs,
                   env_normals);
}

PacketStream read_packet_stream(ByteSpan stream) {
    PacketStream packet;
    for (const ps2::VifCommand& command : ps2::parse_vif(stream)) {
        if (command.is_unpack()) {
            read_unpack(command, packet);
        }
    }
    return packet;
}

Bytes write_packet_stream(const PacketArrays& arrays, const std::array<std::uint32_t, 3>& gif) {
    // Must come first, since the narrowing in strip_table and the count field in write_unpack rely
    // on these limits.
    check_writable(arrays);
    std::array<std::uint32_t, 3> tag = gif;
    // Replaces the tag's low 15 bits, its loop count, with the number of vertices and keeps the
    // caller's other bits.
    tag[0] = (tag[0] & ~0x7FFFu) | arrays.positions.size();

    ByteWriter out;
    write_unpack(out, kV3x32 | kGifAddress, std::vector(1, tag));
    write_unpack(out, kPositions, arrays.positions);
    write_unpack(out, kKey1Positions, arrays.key1_positions);
    write_unpack(out, kStrips, strip_table(arrays.strips));
    write_unpack(out, kNormals, arrays.normals);
    write_unpack(out, kColours, arrays.colours);
    write_unpack(out, kKey1Normals, arrays.key1_normals);
    write_unpack(out, kKey1Colours, arrays.key1_colours);
    write_unpack(out, kUvs, arrays.uvs);
    write_unpack(out, kEnvNormals | kMasked, arrays.env_normals);
    write_unpack(out, kKey1Uvs, arrays.key1_uvs);
    out.align(kQuadword);
    return out.take();
}

}  // namespace trov::zvm1
