#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "core/bytes/byte_writer.h"
#include "core/maths/vec.h"
#include "model/mesh/ops.h"
#include "model/mesh/zvm1_source.h"

namespace trov::sample {

/// Assembles the program of one model node; calls can be chained. The models of a course must do
/// without `select_lod` and `select`, or they cannot be exported for editing.
class NodeProgram {
public:
    /// Any op, with operands of exactly the types it stores: `op(zvm1::op::kFrameMask, 0xFFu)`.
    template <typename... Operands>
    NodeProgram& op(std::uint8_t opcode, const Operands&... operands) {
        ByteWriter out;
        (out.write<Operands>(operands), ...);
        return add(opcode, out.take());
    }

    NodeProgram& draw(int chunk);
    NodeProgram& use_textures(int slot);
    /// One of zvm1's kBlend selections, for the surfaces that are blended.
    NodeProgram& blend(std::uint8_t selection);
    NodeProgram& translate(Vec3 offset);
    NodeProgram& then(const NodeProgram& more);

    /// Turns what follows about axis 0, 1 or 2 as time passes.
    NodeProgram& spin(int axis, float degrees_per_second);
    /// Draws a run of chunks one after the other.
    NodeProgram& flip(int first_chunk, int count, float chunks_per_second);
    /// Draws the one of a run of chunks that the morph weight selects, toward its second shape.
    NodeProgram& morph(int first_chunk, int count);
    /// The same with a weight that cycles from 0 to 1.
    NodeProgram& wave(int first_chunk, int count, float cycles_per_second);

    /// One branch per level of detail.
    NodeProgram& select_lod(const std::vector<NodeProgram>& levels);
    /// A switch: kind 0 follows the run's selector, 1 to 10 the car's callback. Kinds 1 to 8 also
    /// set the morph weight.
    NodeProgram& select(std::uint16_t kind, const std::vector<NodeProgram>& branches);

    std::vector<zvm1::SourceOp> ops;
    std::vector<zvm1::SourceAnimator> animators;  ///< Their targets' node numbers are not set.
    std::vector<int> chunks;                      ///< Those that it can draw.

private:
    NodeProgram& add(std::uint8_t opcode, Bytes operands);
    NodeProgram& animate_next_op(zvm1::SourceAnimator animator);
    NodeProgram& branch(std::uint8_t opcode, ByteWriter head,
                        const std::vector<NodeProgram>& branches);
    std::size_t size() const;
};

}  // namespace trov::sample
