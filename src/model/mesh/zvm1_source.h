#pragma once

// The editable form of a ZVM1 model, for the tools that change or make models.

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/bytes/bytes.h"
#include "model/mesh/packet_stream.h"

namespace trov::zvm1 {

struct Zvm1;

struct SourceOp {
    std::uint8_t opcode = 0;
    Bytes operands{};  ///< As stored; a box cull's without its jump.
    /// A box cull's: the index of the op it jumps to, or the op count for the program's end.
    std::uint32_t target = 0;

    bool operator==(const SourceOp&) const = default;
};

struct SourceNode {
    std::array<std::uint32_t, 4> sphere{};
    std::vector<SourceOp> ops;  ///< Ends with the end op.

    bool operator==(const SourceNode&) const = default;
};

struct SourcePacket : PacketArrays {
    std::uint16_t mat = 0;               ///< Texture and material bits, as in Packet.
    std::array<std::uint32_t, 3> gif{};  ///< The GIF tag's first words, without its loop count.

    bool operator==(const SourcePacket&) const = default;
};

struct SourceChunk {
    std::uint16_t flags = 0;
    std::vector<SourcePacket> packets;

    bool operator==(const SourceChunk&) const = default;
};

struct SourceAnimator {
    std::uint16_t type = 0;
    float speed = 0;
    std::uint32_t start = 0;  ///< Float bits.
    std::uint16_t first = 0;
    std::uint16_t end = 0;
    /// The ops whose first operand it rewrites, as node and op index.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> targets{};

    bool operator==(const SourceAnimator&) const = default;
};

struct Source {
    std::vector<SourceNode> nodes;
    std::vector<SourceChunk> chunks;
    std::vector<Bytes> materials;  ///< 80 bytes each.
    std::vector<Bytes> texture_sets;
    std::vector<std::int32_t> texture_slots;              ///< Indices of sets; -1 for none.
    std::vector<std::vector<std::int32_t>> texture_lods;  ///< Each with one entry per slot.
    std::vector<SourceAnimator> animators;

    bool operator==(const Source&) const = default;
};

/// Throws FormatError, also for a model with skins, paint material sets, switches or jumps.
Source source_of(const Zvm1& model);

}  // namespace trov::zvm1
