#pragma once

#include "core/bytes/bytes.h"
#include "model/mesh/zvm1_source.h"

namespace trov::zvm1 {

/// Lays a source out as a ZVM1 model. The operands of switches and jumps are copied as they are.
/// Throws FormatError, also when a count or a jump does not fit its field.
Bytes write_zvm1(const Source& source);

/// Appends an op as it is stored; `jump` follows a box cull.
void append_op(Bytes& out, const SourceOp& op, std::int16_t jump);

/// Appends a little-endian word, such as an operand.
void add32(Bytes& out, std::uint32_t value);

}  // namespace trov::zvm1
