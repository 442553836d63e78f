#pragma once

// The vertex arrays of a packet, and the VIF stream that carries them.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/bytes/bytes.h"
#include "model/scene/primitive.h"

namespace trov::zvm1 {

constexpr std::size_t kMaxPacketVertices = 255;
constexpr std::uint32_t kMaxStripLength = 87;

/// Every array but `positions` is optional: empty, or one entry per vertex. The "key 1" arrays
/// are the second shape of a morph.
struct PacketArrays {
    std::vector<std::uint32_t> strips;  ///< Lengths of triangle strips over consecutive vertices.
    std::vector<scene::Float3> positions;
    std::vector<scene::Float3> key1_positions;
    std::vector<scene::Float3> normals;
    std::vector<scene::Float3> key1_normals;
    std::vector<std::uint32_t> colours;  ///< As stored: R lowest, 0x80 full.
    std::vector<std::uint32_t> key1_colours;
    std::vector<scene::Float2> uvs;
    std::vector<scene::Float2> key1_uvs;
    std::vector<scene::Float3> env_normals;

    std::uint64_t strip_total() const;
    bool optional_arrays_fit() const;
    bool operator==(const PacketArrays&) const = default;
};

struct PacketStream : PacketArrays {
    std::optional<ByteSpan> gif;  ///< The GIF tag's bytes, within the stream.
    bool has_key1 = false;        ///< Something went to an address of the second shape.
    bool has_unknown = false;     ///< An UNPACK carried none of the arrays.
};

/// Throws FormatError.
PacketStream read_packet_stream(ByteSpan stream);

/// `gif` is the tag's first three words; its loop count is filled in. Throws FormatError.
Bytes write_packet_stream(const PacketArrays& arrays, const std::array<std::uint32_t, 3>& gif);

}  // namespace trov::zvm1
