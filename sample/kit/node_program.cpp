/*
 * Assembles a node's ops together with the animators that drive them and the chunks they draw. The
 * public calls encode their operands through op and add, which appends one op and returns the
 * program for chaining. Animators name their op by its index in the list, while branches measure
 * distances in bytes, so splicing one program into another shifts the first and leaves the second
 * as they are.
 */
#include "sample/kit/node_program.h"

#include <bit>
#include <stdexcept>

#include "model/mesh/zvm1.h"

namespace trov::sample {
namespace {

namespace code = zvm1::op;
using Animator = zvm1::Zvm1::Animator;

// The opcode byte and a 16-bit distance.
constexpr std::size_t kJumpSize = 3;

std::uint16_t u16(int value) {
    return narrow<std::uint16_t>(value, "node program: a number does not fit 16 bits");
}

std::int16_t distance(std::size_t from, std::size_t to) {
    return narrow<std::int16_t>(to - from, "node program: a branch is too long");
}

}  // namespace

NodeProgram& NodeProgram::add(std::uint8_t opcode, Bytes operands) {
    // A negative size marks an op without a fixed length, which goes unchecked.
    const int expected = zvm1::fixed_operand_bytes(opcode);
    if (expected >= 0 && operands.size() != static_cast<std::size_t>(expected)) {
        throw std::invalid_argument("node program: operands of the wrong size");
    }
    ops.push_back({opcode, std::move(operands)});
    return *this;
}

NodeProgram& NodeProgram::draw(int chunk) {
    chunks.push_back(chunk);
    return op(code::kDraw16, u16(chunk));
}

NodeProgram& NodeProgram::use_textures(int slot) {
    return op(code::kTextureSlot16, u16(slot));
}

NodeProgram& NodeProgram::blend(std::uint8_t selection) {
    return op(code::kBlend, selection, std::uint8_t{0});
}

NodeProgram& NodeProgram::translate(Vec3 offset) {
    return op(code::kTranslate, offset);
}

NodeProgram& NodeProgram::then(const NodeProgram& more) {
    for (zvm1::SourceAnimator animator : more.animators) {
        // Shifted before the ops are appended, while ops.size() is still the position where they
        // will start. After 4 ops, an animator of op 1 in the added program targets op 5.
        animator.targets[0].second += ops.size();
        animators.push_back(std::move(animator));
    }
    ops.insert(ops.end(), more.ops.begin(), more.ops.end());
    chunks.insert(chunks.end(), more.chunks.begin(), more.chunks.end());
    return *this;
}

NodeProgram& NodeProgram::animate_next_op(zvm1::SourceAnimator animator) {
    // The index that the next op will take, so the call has to come immediately before that op is
    // added.
    animator.targets.emplace_back(0, ops.size());
    animators.push_back(std::move(animator));
    return *this;
}

NodeProgram& NodeProgram::spin(int axis, float degrees_per_second) {
    animate_next_op({u16(Animator::kTurnX + axis), degrees_per_second});
    return op(code::kRotateX + axis, 0.0f);
}

NodeProgram& NodeProgram::flip(int first_chunk, int count, float chunks_per_second) {
    // The start value travels as the bits of a float.
    const auto start = std::bit_cast<std::uint32_t>(static_cast<float>(first_chunk));
    // The last number is one past the run: chunk 3 with a count of 4 gives 3 and 7.
    animate_next_op(
        {Animator::kFlip, chunks_per_second, start, u16(first_chunk), u16(first_chunk + count)});
    return draw(first_chunk);
}

NodeProgram& NodeProgram::morph(int first_chunk, int count) {
    chunks.push_back(first_chunk);
    return op(code::kMorphDraw, u16(first_chunk), u16(count));
}

NodeProgram& NodeProgram::wave(int first_chunk, int count, float cycles_per_second) {
    animate_next_op({Animator::kWave, cycles_per_second});
    return op(code::kMorphWeight, 0.0f).morph(first_chunk, count);
}

NodeProgram& NodeProgram::select_lod(const std::vector<NodeProgram>& levels) {
    ByteWriter head;
    head.zeros(16);
    return branch(code::kLodSelect, std::move(head), levels);
}

NodeProgram& NodeProgram::select(std::uint16_t kind, const std::vector<NodeProgram>& branches) {
    ByteWriter head;
    head.u16(kind);
    return branch(code::kSwitch, std::move(head), branches);
}

/// The table is followed by a jump to the end, for a value that has no branch; each branch ends in
/// another. Positions count from the table.
NodeProgram& NodeProgram::branch(std::uint8_t opcode, ByteWriter head,
                                 const std::vector<NodeProgram>& branches) {
    head.u8(branches.size());
    // The first branch starts after the table, at two bytes an entry, and the default jump.
    // Branches of 4 and 6 bytes start at 7 and 14, and the end is at 23.
    std::vector<std::size_t> starts{2 * branches.size() + kJumpSize};
    for (std::size_t i = 0; i < branches.size(); ++i) {
        // Counted from the table entry itself: in that example the entries hold 7 and 14 - 2 = 12.
        head.s16(distance(2 * i, starts[i]));
        starts.push_back(starts[i] + branches[i].size() + kJumpSize);
    }
    add(opcode, head.take());
    for (std::size_t i = 0; i < starts.size(); ++i) {
        // This jump ends just before starts[i], and its distance counts from its own operand, two
        // bytes earlier. In the example the distances are 18, 11 and 2; the last jump merely
        // reaches the op after it.
        op(code::kJump16, distance(starts[i] - 2, starts.back()));
        if (i < branches.size()) {
            then(branches[i]);
        }
    }
    return *this;
}

std::size_t NodeProgram::size() const {
    std::size_t bytes = 0;
    for (const zvm1::SourceOp& each : ops) {
        bytes += 1 + each.operands.size();
    }
    return bytes;
}

}  // namespace trov::sample
