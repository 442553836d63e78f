/*
 * Builds a model source step by step and hands it to the ZVM1 writer. Additions refer to each
 * other by number, so materials and textures come before the pieces that name them, and chunks
 * before the nodes that draw them: a node's bounding sphere is measured from its chunks' packets
 * when it is added. PacketMaker does the cutting, turning a piece's strips into packets that carry
 * just the arrays its shading needs.
 */
#include "sample/kit/model.h"

#include <bit>
#include <span>
#include <stdexcept>

#include "model/mesh/zvm1_layout.h"
#include "model/mesh/zvm1_writer.h"
#include "model/scene/transform.h"
#include "model/texture/console_colour.h"

namespace trov::sample {
namespace {

using Strip = std::span<const scene::Vertex>;

/// Even, so that the pieces of a longer strip keep its winding.
constexpr std::size_t kLongestStrip = zvm1::kMaxStripLength - 1;

// The second word of a GIF tag holds PRE from bit 14 and the PRIM register from bit 15.
constexpr std::uint32_t kShadedStrip = 1 << 14 | (4 | 8) << 15;
// PRIM's texture bit is 4 and its blend bit is 6, which gives 15 + 4 = 19 here and 15 + 6 = 21
// below.
constexpr std::uint32_t kTextured = 1 << 19;
constexpr std::uint32_t kBlended = 1 << 21;

/// Cuts pieces into packets.
class PacketMaker {
public:
    // Remembers how many packets the chunk already has, so that this piece never extends a packet
    // of an earlier piece, whose surface may differ.
    PacketMaker(const Piece& piece, zvm1::SourceChunk& chunk)
        : piece_(piece), surface_(piece.surface), chunk_(chunk), first_(chunk.packets.size()) {}

    void make() {
        for (std::size_t i = 0; i < piece_.shape.strips.size(); ++i) {
            const Strip strip = piece_.shape.strips[i];
            const bool morphs = !piece_.morphed.strips.empty();
            // Without a morph the strip stands in for its own second shape, which passes the size
            // check; the zero count below then keeps it out of the packet.
            const Strip morphed = morphs ? piece_.morphed.strips.at(i) : strip;
            if (morphed.size() != strip.size()) {
                throw std::invalid_argument("model piece: its two shapes differ in their strips");
            }
            // Neighbouring cuts share two vertices, so no triangle is lost between them. If the
            // longest strip were 8, a strip of 14 would become vertices 0 to 7 and 6 to 13. A
            // strip of fewer than three vertices adds nothing.
            for (std::size_t at = 0; at + 2 < strip.size(); at += kLongestStrip - 2) {
                const std::size_t count = std::min(strip.size() - at, kLongestStrip);
                add_strip(strip.subspan(at, count), morphed.subspan(at, morphs ? count : 0));
            }
        }
    }

private:
    zvm1::SourcePacket& packet_with_room(std::size_t vertices) {
        auto& packets = chunk_.packets;
        // A strip is never divided here: if it does not fit in the piece's last packet, it starts
        // a new one.
        if (packets.size() > first_ &&
            packets.back().positions.size() + vertices <= zvm1::kMaxPacketVertices) {
            return packets.back();
        }
        zvm1::SourcePacket& packet = packets.emplace_back();
        // Both numbers are stored one higher, so that -1 becomes 0: texture 2 is stored as 3, and
        // no texture as 0.
        packet.mat = (surface_.texture + 1) | (surface_.material + 1)
                                                  << zvm1::Packet::kMaterialShift;
        packet.gif[1] =
            kShadedStrip | (textured() ? kTextured : 0) | (surface_.blended ? kBlended : 0);
        return packet;
    }

    void add_strip(Strip strip, Strip morphed) {
        zvm1::SourcePacket& packet = packet_with_room(strip.size());
        packet.strips.push_back(strip.size());
        const bool lit = surface_.shading == Shading::lit;
        const bool reflects = surface_.shading == Shading::environment;
        for (const scene::Vertex& vertex : strip) {
            packet.positions.push_back(vertex.position);
            add_if(lit, packet.normals, vertex.normal);
            add_if(reflects, packet.env_normals, vertex.normal);
            add_if(!lit, packet.colours, stored_colour(vertex.colour));
            add_if(textured() && !reflects, packet.uvs, vertex.uv);
        }
        // Runs zero times for a piece that does not morph. A packet holds strips of a single
        // piece, so its second arrays are either empty or as long as the first ones.
        for (const scene::Vertex& vertex : morphed) {
            packet.key1_positions.push_back(vertex.position);
            // One array serves both kinds of shading here, while the first shape keeps its
            // reflection normals apart.
            add_if(lit || reflects, packet.key1_normals, vertex.normal);
            add_if(!lit, packet.key1_colours, stored_colour(vertex.colour));
            add_if(textured() && !reflects, packet.key1_uvs, vertex.uv);
        }
    }

    template <typename Value>
    static void add_if(bool wanted, std::vector<Value>& values, const Value& value) {
        if (wanted) {
            values.push_back(value);
        }
    }

    bool textured() const { return surface_.texture >= 0; }

    std::uint32_t stored_colour(std::uint32_t colour) const {
        const auto narrowed = [&](int c) { return to_console_scale(rgba_channel(colour, c)); };
        // Untextured colours in a plain chunk keep red, green and blue at full range and have just
        // their alpha narrowed; in other cases all four channels are narrowed.
        const bool full_range =
            !textured() && zvm1::Chunk::kind_of(chunk_.flags) == zvm1::Chunk::kPlain;
        return full_range ? with_alpha(colour, narrowed(3))
                          : pack_rgba(narrowed(0), narrowed(1), narrowed(2), narrowed(3));
    }

    const Piece& piece_;
    const Surface& surface_;
    zvm1::SourceChunk& chunk_;
    std::size_t first_;  ///< The first of the chunk's packets that is this piece's.
};

/// Around the chunks as they are stored, wherever the program places them.
std::array<std::uint32_t, 4> bounding_sphere(const zvm1::Source& source,
                                             const std::vector<int>& chunks) {
    // A scratch model, used for its bounds calculation.
    scene::Model extent;
    auto& vertices = extent.meshes.emplace_back().vertices;
    for (const int chunk : chunks) {
        for (const zvm1::SourcePacket& packet : source.chunks.at(chunk).packets) {
            for (const scene::Float3& position : packet.positions) {
                vertices.push_back({position});
            }
        }
    }
    extent.compute_bounds();
    const Vec3 low = scene::to_vec(extent.bounds_min);
    const Vec3 centre = mix(low, scene::to_vec(extent.bounds_max), 0.5f);
    // The sphere passes through the corners of the box: one from (0, 0, 0) to (2, 4, 4) gives the
    // centre (1, 2, 2) and radius 3.
    const scene::Float4 sphere{centre.x, centre.y, centre.z, length(centre - low)};
    return std::bit_cast<std::array<std::uint32_t, 4>>(sphere);
}

}  // namespace

int Model::add_material(const zvm1::Material& material) {
    ByteWriter record;
    record.write<zvm1::Material>(material);
    record.pad_to(zvm1::kMaterialRecordSize);
    source.materials.push_back(record.take());
    return static_cast<int>(source.materials.size()) - 1;
}

// Returns the slot, which can differ from the set's index, because sets added for levels of detail
// take an index but no slot.
int Model::add_textures(Bytes set) {
    source.texture_slots.push_back(source.texture_sets.size());
    source.texture_sets.push_back(std::move(set));
    return static_cast<int>(source.texture_slots.size()) - 1;
}

void Model::add_texture_lod(int slot, Bytes set) {
    // The first call also stores the slots' own sets as level 0.
    if (source.texture_lods.empty()) {
        source.texture_lods.push_back(source.texture_slots);
    }
    // Each level starts from level 0, not from the level before. With slots {0, 1}, replacing slot
    // 1 gives {0, 2}, and then replacing slot 0 gives {3, 1}.
    std::vector<std::int32_t> table = source.texture_lods.front();
    table.at(slot) = static_cast<std::int32_t>(source.texture_sets.size());
    source.texture_sets.push_back(std::move(set));
    source.texture_lods.push_back(std::move(table));
}

int Model::add_chunk(const std::vector<Piece>& pieces, std::uint16_t flags) {
    zvm1::SourceChunk& chunk = source.chunks.emplace_back();
    // Set before any packet is made, because stored_colour reads the chunk's kind from it.
    chunk.flags = flags;
    for (const Piece& piece : pieces) {
        PacketMaker(piece, chunk).make();
    }
    return static_cast<int>(source.chunks.size()) - 1;
}

int Model::add_node(const NodeProgram& program) {
    const auto number = static_cast<std::uint32_t>(source.nodes.size());
    source.nodes.push_back({bounding_sphere(source, program.chunks), program.ops});
    // The end goes on the node's copy, so the caller's program can still be extended or reused.
    source.nodes.back().ops.push_back({zvm1::op::kEnd});
    for (zvm1::SourceAnimator animator : program.animators) {
        // animate_next_op left 0 here, as the node had no number yet.
        animator.targets[0].first = number;
        source.animators.push_back(std::move(animator));
    }
    return number;
}

int Model::add_plain_node(const std::vector<Piece>& pieces) {
    return add_node(NodeProgram().draw(add_chunk(pieces)));
}

Bytes Model::write() const {
    return zvm1::write_zvm1(source);
}

}  // namespace trov::sample
