/*
 * Turns a parsed model into a Source, in which file offsets give way to indices and the bytes are
 * copied. source_of refuses the kinds it does not handle, then a SourceReader walks the nodes,
 * chunks, materials, texture tables and animators. It goes back to the model's bytes for what the
 * parsed tables lack, so those bytes must still be alive. Programs are read before animators,
 * because reading them records which op owns each operand offset.
 */
#include "model/mesh/zvm1_source.h"

#include <algorithm>
#include <map>

#include "core/bytes/budget.h"
#include "model/mesh/ops.h"
#include "model/mesh/zvm1.h"
#include "model/mesh/zvm1_layout.h"
#include "model/texture/tex1.h"
#include "model/texture/tex1_layout.h"

namespace trov::zvm1 {
namespace {

/// How much is kept of a texture set that is not a Tex1 set, and so has no known size.
constexpr std::size_t kOpaqueSetSize = 128;

class SourceReader {
public:
    explicit SourceReader(const Zvm1& model) : model_(model), bytes_(model.data) {}

    Source read() {
        for (std::uint32_t node = 0; node < model_.nodes.size(); ++node) {
            // Relies on `spheres` having an entry for each node.
            source_.nodes.push_back({model_.spheres[node], read_program(node)});
        }
        for (const Chunk& chunk : model_.chunks) {
            SourceChunk& out = source_.chunks.emplace_back();
            out.flags = chunk.flags;
            for (const Packet& packet : chunk.packets) {
                out.packets.push_back(read_packet(packet));
            }
        }
        read_materials();
        read_texture_tables();
        for (const Zvm1::Animator& animator : model_.animators) {
            source_.animators.push_back(read_animator(animator));
        }
        return std::move(source_);
    }

private:
    Bytes copy(std::size_t at, std::size_t size) {
        const ByteSpan bytes = slice(bytes_, at, size);
        // The fixed part of the cost makes even an op without operands count against the budget.
        budget_.spend(sizeof(SourceOp) + size);
        return to_bytes(bytes);
    }

    void require_program_bytes(std::size_t at, std::size_t size) const {
        if (!fits(bytes_, at, size)) {
            throw FormatError("ZVM1 program runs off the end");
        }
    }

    // Bytes between the opcode and the next op, except that a box cull's jump word is left for
    // read_program. Ops without a fixed size, other than the box cull, are refused, as the next op
    // could not be found.
    std::size_t operand_size(std::size_t at) const {
        require_program_bytes(at, 1);
        const std::uint8_t opcode = bytes_[at];
        if (opcode == op::kEnd) {
            return 0;
        }
        if (opcode == op::kBoxCull) {
            require_program_bytes(at, 2);
            // The count byte itself plus 12 bytes for each box: a count of 2 gives 25.
            return 1 + 12 * bytes_[at + 1];
        }
        if (fixed_operand_bytes(opcode) < 0) {
            throw FormatError("ZVM1 program op not written: branches and calls");
        }
        return fixed_operand_bytes(opcode);
    }

    std::vector<SourceOp> read_program(std::uint32_t node) {
        std::vector<SourceOp> ops;
        std::vector<std::size_t> starts;
        std::map<std::size_t, std::size_t> landings;  // by the index of each box cull
        std::size_t at = model_.nodes[node];
        do {
            const std::size_t size = operand_size(at);
            require_program_bytes(at + 1, size);
            // Must come before the push, while `ops.size()` is still this op's index. When nodes
            // share a program, the first node keeps the entry.
            op_with_operand_.try_emplace(at + 1, node, ops.size());
            starts.push_back(at);
            ops.push_back({bytes_[at], copy(at + 1, size)});
            at += 1 + size;
            if (ops.back().opcode == op::kBoxCull) {
                // The jump counts from its own word. A cull at 100 with one box has its word at
                // 114; a jump of 10 lands at 124, while the next op starts at 116.
                landings[ops.size() - 1] = at + read_s16(bytes_, at);
                at += 2;
            }
        } while (ops.back().opcode != op::kEnd);
        // The position after the end op is a valid landing too, and becomes the index
        // `ops.size()`.
        starts.push_back(at);

        // Landings are resolved only now because a jump may go forward to ops not yet read.
        // `starts` ascends, as the binary search requires, and a landing between two starts is
        // refused.
        for (const auto& [cull, landing] : landings) {
            const auto start = std::ranges::lower_bound(starts, landing);
            if (start == starts.end() || *start != landing) {
                throw FormatError("ZVM1 box cull jumps into an op");
            }
            ops[cull].target = static_cast<std::uint32_t>(start - starts.begin());
        }
        return ops;
    }

    SourcePacket read_packet(const Packet& packet) {
        const ByteSpan bytes = model_.packet_bytes(packet);
        budget_.spend(sizeof(SourcePacket) + bytes.size());
        PacketStream stream = read_packet_stream(bytes);
        if (stream.has_unknown) {
            throw FormatError("ZVM1 packet: an UNPACK not written");
        }
        std::array<std::uint32_t, 3> gif{};
        if (stream.gif) {
            gif = read_le<decltype(gif)>(*stream.gif, 0);
            // Clears the loop count, the low 15 bits, because write_packet_stream fills it in from
            // the arrays. A packet without a tag keeps three zero words.
            gif[0] &= ~0x7FFFu;
        }
        return {std::move(stream), static_cast<std::uint16_t>(packet.mat), gif};
    }

    void read_materials() {
        const std::size_t table = read_u32(bytes_, kMaterialsField);
        for (std::size_t i = 0; i < model_.materials.size(); ++i) {
            // Copies the whole 80-byte record, including the 8 bytes that Material leaves out.
            source_.materials.push_back(copy(table + i * kMaterialRecordSize, kMaterialRecordSize));
        }
    }

    /// Reads the file's own tables, since the parsed model drops the slot table for the first
    /// level's.
    void read_texture_tables() {
        source_.texture_slots = read_texture_table(read_u32(bytes_, kSlotsField));
        const std::size_t list = read_u32(bytes_, kTextureLodsField);
        for (std::size_t i = 0; list != 0 && i < read_u16(bytes_, kTextureLodCountField); ++i) {
            source_.texture_lods.push_back(read_texture_table(read_u32(bytes_, list + 4 * i)));
        }
    }

    std::vector<std::int32_t> read_texture_table(std::size_t table) {
        std::vector<std::int32_t> sets(read_u16(bytes_, kSlotCountField), -1);
        for (std::size_t slot = 0; table != 0 && slot < sets.size(); ++slot) {
            if (const std::uint32_t offset = read_u32(bytes_, table + 4 * slot); offset != 0) {
                sets[slot] = texture_set_at(offset);
            }
        }
        return sets;
    }

    // Numbers the sets in the order in which they are first met, slot table first, and copies each
    // one once.
    std::int32_t texture_set_at(std::uint32_t offset) {
        const auto [known, added] = set_indices_.try_emplace(offset, source_.texture_sets.size());
        if (added) {
            const ByteSpan rest = slice(bytes_, offset);
            const std::size_t size =
                Tex1::is_tex1(rest) ? read_u32(rest, tex1::kSizeField) : kOpaqueSetSize;
            // A size that reaches past the end of the file is cut to what is left: an opaque set
            // 50 bytes before the end yields 50 bytes, not 128.
            source_.texture_sets.push_back(copy(offset, std::min(size, rest.size())));
        }
        return known->second;
    }

    SourceAnimator read_animator(const Zvm1::Animator& animator) const {
        SourceAnimator out{animator.type, animator.speed, animator.start, animator.first,
                           animator.end};
        for (const std::uint32_t target : animator.targets) {
            // The target must be exactly the first byte after an opcode; an offset further into
            // the operands is not found and throws.
            const auto found = op_with_operand_.find(target);
            if (found == op_with_operand_.end()) {
                throw FormatError("ZVM1 animator target is not an op's operand");
            }
            out.targets.push_back(found->second);
        }
        return out;
    }

    const Zvm1& model_;
    ByteSpan bytes_;
    Source source_;
    Budget budget_{kParseLimit, kModelTooLarge};
    // From the offset of an op's first operand byte to its node and its index in that node's
    // program.
    std::map<std::size_t, std::pair<std::uint32_t, std::uint32_t>> op_with_operand_;
    std::map<std::uint32_t, std::int32_t> set_indices_;
};

}  // namespace

Source source_of(const Zvm1& model) {
    // Refused before anything is copied, since SourceReader carries over neither table.
    if (!model.skin_matrices.empty() || !model.paint_sets.empty()) {
        throw FormatError("ZVM1: skinned and painted models not written");
    }
    return SourceReader(model).read();
}

}  // namespace trov::zvm1
