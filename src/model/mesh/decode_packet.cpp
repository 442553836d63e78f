/*
 * Turns one packet's command stream into vertices ready to draw. decode_packet parses the stream
 * into arrays, takes positions and normals from the skin block behind the packet when the stream
 * has strips but no positions, and checks that the counts agree. It then settles the colour range
 * and merges the arrays into vertices. The order matters: read_skin completes the arrays that the
 * count checks and the has flags look at, and the brightest channel must be taken before the
 * colours are widened.
 */
#include <algorithm>

#include "core/bytes/byte_reader.h"
#include "model/mesh/packet_stream.h"
#include "model/mesh/zvm1.h"
#include "model/texture/console_colour.h"

namespace trov::zvm1 {
namespace {

constexpr const char* kBadSkinGroup = "ZVM1 skin group out of range";
constexpr std::uint16_t kSkinNormals = 128;
constexpr std::uint16_t kSkinEnvNormals = 64;
constexpr std::uint16_t kAnotherGroup = 0x8000;
// A 12-byte position, a 12-byte normal and four 32-bit words: 12 + 12 + 16.
constexpr std::size_t kSkinRecordSize = 40;

/// A skinned packet's vertices follow its stream, in groups that share their bones.
std::vector<SkinWeights> read_skin(ByteSpan block, PacketArrays& arrays) {
    const std::uint64_t total = arrays.strip_total();
    ByteReader reader(block, "ZVM1 skin block out of range");
    // A block that is too short or announces another vertex count is not taken as skin. The
    // positions then stay empty, and decode_packet rejects the packet by its strip total.
    if (reader.remaining() < 4 || reader.u16() != total) {
        return {};
    }
    const std::uint16_t destination = reader.u16();
    if (destination != kSkinNormals && destination != kSkinEnvNormals) {
        throw FormatError(kBadSkinGroup);
    }
    auto& normals = destination == kSkinNormals ? arrays.normals : arrays.env_normals;
    std::vector<SkinWeights> skin;
    for (bool more = true; more && skin.size() < total;) {
        const std::uint16_t header = reader.u16();
        const std::uint16_t weight_count = reader.u16();
        const auto bones = reader.read<std::array<std::uint8_t, 4>>();
        // The top bit is a flag and the rest a count: 0x8005 is five vertices with another group
        // after them.
        const std::size_t count = header & ~kAnotherGroup;
        // The loop condition keeps skin.size() below total, so the subtraction cannot wrap. The
        // size test covers the whole group before its first vertex is added.
        if (weight_count != 4 || count > total - skin.size() ||
            count * kSkinRecordSize > reader.remaining()) {
            throw FormatError(kBadSkinGroup);
        }
        for (std::size_t i = 0; i < count; ++i) {
            arrays.positions.push_back(reader.read<scene::Float3>());
            normals.push_back(reader.read<scene::Float3>());
            skin.push_back({bones, reader.read<std::array<std::uint32_t, 4>>()});
        }
        more = (header & kAnotherGroup) != 0;
    }
    return skin;
}

// Ignores alpha, and gives 0 when there are no colours.
std::uint32_t brightest_channel(const std::vector<std::uint32_t>& colours) {
    std::uint32_t brightest = 0;
    for (const std::uint32_t colour : colours) {
        for (int c = 0; c < 3; ++c) {
            brightest = std::max<std::uint32_t>(brightest, rgba_channel(colour, c));
        }
    }
    return brightest;
}

void widen_colours(std::vector<std::uint32_t>& colours, bool alpha_only) {
    for (std::uint32_t& colour : colours) {
        const auto wide = [&](int c) { return widen_rounded(rgba_channel(colour, c)); };
        colour = alpha_only ? with_alpha(colour, wide(3))
                            : pack_rgba(wide(0), wide(1), wide(2), wide(3));
    }
}

/// Sets one member of the vertices from an array, which may be empty.
template <typename Value>
void fill(std::vector<scene::Vertex>& vertices, Value scene::Vertex::*member,
          const std::vector<Value>& values) {
    // Indexes without a check, so values must not outnumber vertices; optional_arrays_fit has
    // settled that by the time build_vertices runs.
    for (std::size_t i = 0; i < values.size(); ++i) {
        vertices[i].*member = values[i];
    }
}

void build_vertices(const PacketArrays& arrays, DecodedPacket& out) {
    using scene::Vertex;
    out.vertices.resize(arrays.positions.size());
    fill(out.vertices, &Vertex::position, arrays.positions);
    fill(out.vertices, &Vertex::normal, out.has_normals ? arrays.normals : arrays.env_normals);
    fill(out.vertices, &Vertex::uv, arrays.uvs);
    fill(out.vertices, &Vertex::colour, arrays.colours);
    if (!arrays.key1_positions.empty()) {
        // Starting from a copy lets each array that the second key lacks keep the first key's
        // values.
        out.key1_vertices = out.vertices;
        fill(out.key1_vertices, &Vertex::position, arrays.key1_positions);
        fill(out.key1_vertices, &Vertex::normal, arrays.key1_normals);
        fill(out.key1_vertices, &Vertex::uv, arrays.key1_uvs);
        fill(out.key1_vertices, &Vertex::colour, arrays.key1_colours);
    }
}

}  // namespace

DecodedPacket Zvm1::decode_packet(const Packet& packet, bool plain) const {
    const ByteSpan bytes = packet_bytes(packet);
    PacketStream stream = read_packet_stream(bytes);
    DecodedPacket out;
    if (!stream.strips.empty() && stream.positions.empty()) {
        out.skin = read_skin(slice(data, packet.offset + bytes.size()), stream);
    }
    if (stream.strip_total() != stream.positions.size()) {
        throw FormatError("ZVM1 packet strip lengths do not match vertex count");
    }
    if (!stream.optional_arrays_fit()) {
        throw FormatError("ZVM1 packet attribute count mismatch");
    }
    out.strips.assign(stream.strips.begin(), stream.strips.end());
    out.gif = ps2::GifTag::decode(stream.gif.value_or(ByteSpan{}));
    out.prim = ps2::Prim::decode(out.gif.prim);
    // Read only now because read_skin may have added normals of either sort.
    out.has_normals = !stream.normals.empty();
    out.has_colours = !stream.colours.empty();
    out.has_uvs = !stream.uvs.empty();
    out.has_env_normals = !stream.env_normals.empty();
    out.has_key1 = stream.has_key1;

    const bool untextured = plain && !out.prim.tme;
    out.max_colour =
        std::max(brightest_channel(stream.colours), brightest_channel(stream.key1_colours));
    // One channel above 0x80 in either key decides for the whole packet: a maximum of 0x81 keeps
    // red, green and blue as stored, while 0x80 has them widened. A plain untextured packet also
    // keeps them, but without the flag.
    out.full_range_colours = !untextured && out.max_colour > 0x80;
    widen_colours(stream.colours, untextured || out.full_range_colours);
    widen_colours(stream.key1_colours, untextured || out.full_range_colours);
    build_vertices(stream, out);
    return out;
}

}  // namespace trov::zvm1
