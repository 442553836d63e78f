#pragma once

#include "sim/race/flow/snapshot.h"
#include "sim/record/record_bytes.h"

namespace trov::sim::exact {

void write_snapshot(ByteWriter& out, const Snapshot& snapshot);

/// The car becomes a ghost, so whatever it uses as an index is checked here. Only the walls and
/// bodies that its corners rest on have to wait for the race. Throws FormatError.
Snapshot read_snapshot(ByteReader& in, std::uint32_t version, const Behaviour& behaviour);

}  // namespace trov::sim::exact
