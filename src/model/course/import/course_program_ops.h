#pragma once

// The state-setting ops of the node programs that the course import writes.

#include <vector>

#include "core/documents/json.h"
#include "model/mesh/draw.h"
#include "model/mesh/zvm1_source.h"

namespace trov::course {

/// Appends the ops that turn `current` into `wanted`, then makes `current` equal to `wanted`
/// but for its chunk and texture set.
void state_ops(std::vector<zvm1::SourceOp>& ops, zvm1::Draw& current, const zvm1::Draw& wanted);

/// The draw state a packet record asks for, over the defaults of a new program.
zvm1::Draw wanted_state(const json::Value& record);

/// An op with little-endian operands.
zvm1::SourceOp op_of(std::uint8_t opcode, const Bytes& operands = {});
void put_u16(Bytes& out, std::uint32_t value);
void put_u32(Bytes& out, std::uint32_t value);
void put_float(Bytes& out, float value);

}  // namespace trov::course
