/*
 * Turns a primitive's triangle list into strips and packs these into packets of limited size.
 * packets_of reads the header words and attribute mask from the record, feeds the triangles in
 * order to a StripBuilder, then copies each strip's vertices into the current packet, starting a
 * new one when a strip would not fit. The mask decides both which vertex arrays are filled and how
 * the strips are built: attributes of a second key frame rule out joined strips, and second
 * positions halve the size limit. The caller's Box grows with each vertex written, so one box can
 * span several primitives.
 */
#include "model/course/import/course_packets.h"

#include <algorithm>
#include <array>
#include <bit>

#include "core/bytes/format_error.h"
#include "core/color/rgba.h"
#include "model/course/course_native_json.h"
#include "model/course/import/native_reading.h"

namespace trov::course {
namespace {

// Bit i stands for entry i of kAttributes, since attribute_mask sets 1 << i for a matching name.
// The order here must follow that list.
enum Attribute : std::uint32_t {
    kKey1Position = 1u << 0,
    kNormal = 1u << 1,
    kKey1Normal = 1u << 2,
    kColour = 1u << 3,
    kKey1Colour = 1u << 4,
    kUv = 1u << 5,
    kKey1Uv = 1u << 6,
    kEnvNormal = 1u << 7,
};

constexpr std::uint32_t kKeyFrame = kKey1Position | kKey1Normal | kKey1Colour | kKey1Uv;
constexpr std::size_t kStripLimit = 64;
// Applies when each vertex also carries a second position. Both limits bound a single strip as
// well as a whole packet.
constexpr std::size_t kKeyStripLimit = 32;
/// The GIF tag bit that says its colours are taken as stored.
constexpr std::uint32_t kStoredColours = 1u << 19;
constexpr std::uint32_t kChunkColourBits = 0x1F;

using Triangle = std::array<std::uint32_t, 3>;
using Strip = std::vector<std::uint32_t>;

std::uint32_t attribute_mask(const json::Value& record) {
    std::uint32_t mask = 0;
    for (const json::Value& item : record["attributes"].items) {
        for (std::size_t i = 0; i < kAttributes.size(); ++i) {
            if (item.kind == json::Value::Kind::string && item.text == kAttributes[i]) {
                mask |= 1u << i;
            }
        }
    }
    return mask;
}

// Accepts only the three rotations of t, so a triangle is never taken with its winding reversed:
// (1, 2, 0) matches {0, 1, 2}, and (1, 0, 2) does not.
bool matches(std::uint32_t p, std::uint32_t q, std::uint32_t c, const Triangle& t) {
    return (p == t[0] && q == t[1] && c == t[2]) || (p == t[1] && q == t[2] && c == t[0]) ||
           (p == t[2] && q == t[0] && c == t[1]);
}

// Compares bits, not values, so 0.0 and -0.0 count as different positions.
bool same_position(const scene::Vertex& a, const scene::Vertex& b) {
    return std::bit_cast<std::array<std::uint32_t, 3>>(a.position) ==
           std::bit_cast<std::array<std::uint32_t, 3>>(b.position);
}

class StripBuilder {
public:
    StripBuilder(const std::vector<scene::Vertex>& vertices, std::size_t limit, bool may_join)
        : vertices_(vertices), limit_(limit), may_join_(may_join) {}

    void add(const Triangle& t) {
        // Only the last strip is tried, which keeps the triangles in their original order.
        // Extending comes first because it costs one vertex where joining costs two.
        if (strips_.empty() || !(extend(strips_.back(), t) || join(strips_.back(), t))) {
            strips_.push_back({t[0], t[1], t[2]});
        }
    }

    std::vector<Strip> take() { return std::move(strips_); }

private:
    bool extend(Strip& s, const Triangle& t) const {
        const std::size_t n = s.size();
        if (n + 1 > limit_) {
            return false;
        }
        // Winding alternates along a strip, so the shared edge is read backwards at odd lengths.
        // Strip 0 1 2 has n = 3, giving p = 2 and q = 1; the triangle (2, 1, 3) then matches with
        // c = 3, and the strip becomes 0 1 2 3.
        const std::uint32_t p = n % 2 == 0 ? s[n - 2] : s[n - 1];
        const std::uint32_t q = n % 2 == 0 ? s[n - 1] : s[n - 2];
        for (const std::uint32_t c : t) {
            if (matches(p, q, c, t)) {
                s.push_back(c);
                return true;
            }
        }
        return false;
    }

    /// Two vertices more, through a triangle without area.
    bool join(Strip& s, const Triangle& t) const {
        const std::size_t n = s.size();
        if (!may_join_ || n + 2 > limit_) {
            return false;
        }
        // Pushing v and c adds two triangles, (a, b, v) and (b, v, c). The first must have two
        // corners at one position so that it covers nothing; the second must be t itself.
        const std::uint32_t a = s[n - 2];
        const std::uint32_t b = s[n - 1];
        for (const std::uint32_t v : t) {
            const bool qualifies = same_position(vertices_.at(a), vertices_.at(b)) ||
                                   same_position(vertices_.at(v), vertices_.at(b)) ||
                                   same_position(vertices_.at(v), vertices_.at(a));
            if (!qualifies) {
                continue;
            }
            // The parity is that of the strip after v is added. Take strip 0 1 2 and t = (2, 5,
            // 6), where vertex 5 lies at the position of vertex 1: a = 1, b = 2, v = 5, so p = 2,
            // q = 5 and c = 6, and the strip becomes 0 1 2 5 6.
            const std::uint32_t p = (n - 1) % 2 == 0 ? b : v;
            const std::uint32_t q = (n - 1) % 2 == 0 ? v : b;
            for (const std::uint32_t c : t) {
                if (c != v && matches(p, q, c, t)) {
                    s.push_back(v);
                    s.push_back(c);
                    return true;
                }
            }
        }
        return false;
    }

    const std::vector<scene::Vertex>& vertices_;
    std::size_t limit_;
    bool may_join_;
    std::vector<Strip> strips_;
};

/// Whether colours go to the console's scale, where 128 is full.
bool converts_colours(const json::Value& record, const zvm1::SourcePacket& header,
                      const scene::Primitive& primitive) {
    const json::Value& chunk = record["chunk"];
    const bool chunk_bits =
        chunk.kind == json::Value::Kind::number && (int_of(chunk, 0) & kChunkColourBits) != 0;
    // Either sign is enough: a nonzero value in the low five chunk bits, or the stored-colours bit
    // in the second GIF word. A primitive flagged kVertexColor2x still keeps its colour channels
    // as they are.
    if (!chunk_bits && (header.gif[1] & kStoredColours) == 0) {
        return false;
    }
    return !primitive.has(scene::kVertexColor2x);
}

std::uint32_t colour_of(std::uint32_t c, bool convert) {
    const auto channel = [&](int i) {
        return convert ? console_channel(rgba_channel(c, i)) : rgba_channel(c, i);
    };
    // Alpha goes to the 0..128 scale whatever `convert` says; the flag governs only the three
    // colour channels.
    return pack_rgba(channel(0), channel(1), channel(2), console_channel(rgba_alpha(c)));
}

}  // namespace

void Box::widen(const scene::Float3& p) {
    for (std::size_t axis = 0; axis < 3; ++axis) {
        min[axis] = std::min(min[axis], p[axis]);
        max[axis] = std::max(max[axis], p[axis]);
    }
}

std::uint8_t console_channel(std::uint8_t c) {
    // Searching for the smallest n makes this the inverse of the expansion: 128 gives 64, since
    // (64 * 255 + 64) >> 7 is 128. At n = 127 the expansion is only 253, so 254 and 255 fall
    // through to 128.
    for (std::uint32_t n = 0; n < 128; ++n) {
        if (((n * 255 + 64) >> 7) >= c) {
            return static_cast<std::uint8_t>(n);
        }
    }
    return 128;
}

/// A vertex's attributes that the packet's mask asks for.
void add_vertex(zvm1::SourcePacket& packet, const scene::Vertex& v, std::uint32_t mask,
                bool convert) {
    packet.positions.push_back(v.position);
    if (mask & kNormal) {
        packet.normals.push_back(v.normal);
    }
    // Both normal arrays are filled from the same vertex normal, and a mask with both bits writes
    // it twice.
    if (mask & kEnvNormal) {
        packet.env_normals.push_back(v.normal);
    }
    if (mask & kColour) {
        packet.colours.push_back(colour_of(v.colour, convert));
    }
    if (mask & kUv) {
        packet.uvs.push_back(v.uv);
    }
}

/// The same vertex in the second key frame, with the attributes that the mask asks for.
void add_key_vertex(zvm1::SourcePacket& packet, const scene::Vertex& key, std::uint32_t mask,
                    bool convert) {
    if (mask & kKey1Position) {
        packet.key1_positions.push_back(key.position);
    }
    if (mask & kKey1Normal) {
        packet.key1_normals.push_back(key.normal);
    }
    if (mask & kKey1Colour) {
        packet.key1_colours.push_back(colour_of(key.colour, convert));
    }
    if (mask & kKey1Uv) {
        packet.key1_uvs.push_back(key.uv);
    }
}

std::vector<zvm1::SourcePacket> packets_of(const std::vector<scene::Vertex>& vertices,
                                           const std::vector<scene::Vertex>* key_vertices,
                                           const std::vector<std::uint32_t>& indices,
                                           const scene::Primitive& primitive,
                                           const json::Value& record, std::uint16_t material,
                                           Box& box) {
    zvm1::SourcePacket header;
    header.mat = material;
    for (std::size_t i = 0; i < 3; ++i) {
        header.gif[i] = word_of(record["gif"][i], 0);
    }
    const std::uint32_t mask = attribute_mask(record);
    // Checked before any vertex is read, because the loop below dereferences key_vertices whenever
    // one of these bits is set.
    if ((mask & kKeyFrame) != 0 && !key_vertices) {
        throw FormatError("course primitive: a second key frame without one");
    }
    const bool convert = converts_colours(record, header, primitive);
    const std::size_t limit = (mask & kKey1Position) != 0 ? kKeyStripLimit : kStripLimit;

    // Joining is off with a second key frame: the builder compares positions of the first frame
    // only, and a triangle without area there could open up in the second.
    StripBuilder builder(vertices, limit, (mask & kKeyFrame) == 0);
    // Steps by whole triangles, so one or two leftover indices are ignored.
    for (std::size_t k = 2; k < primitive.count; k += 3) {
        const std::size_t at = std::size_t{primitive.first} + k;
        builder.add({indices.at(at - 2), indices.at(at - 1), indices.at(at)});
    }

    std::vector<zvm1::SourcePacket> packets;
    zvm1::SourcePacket packet = header;
    for (const Strip& strip : builder.take()) {
        // A strip is never split across packets. The builder uses the same limit, so a strip
        // always fits an empty packet, and no empty packet is pushed. With a limit of 64, a packet
        // holding 60 positions and a strip of 5 starts a new one.
        if (packet.positions.size() + strip.size() > limit) {
            packets.push_back(std::move(packet));
            // Copying the header again restores the material and GIF words and clears the arrays
            // that were moved out.
            packet = header;
        }
        packet.strips.push_back(static_cast<std::uint32_t>(strip.size()));
        for (const std::uint32_t index : strip) {
            const scene::Vertex& v = vertices.at(index);
            box.widen(v.position);
            add_vertex(packet, v, mask, convert);
            if ((mask & kKeyFrame) != 0) {
                add_key_vertex(packet, key_vertices->at(index), mask, convert);
            }
        }
    }
    if (!packet.positions.empty()) {
        packets.push_back(std::move(packet));
    }
    return packets;
}

}  // namespace trov::course
