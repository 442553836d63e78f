#pragma once

#include "sim/record/race_record.h"
#include "sim/record/record_bytes.h"

// The part of a race record's byte form that holds the solo recorders, the ghost's car and the
// run recording.

namespace trov::sim::exact {

void write_solo_block(ByteWriter& out, const RaceRecord& record);

/// The record's behaviour, mode and entries must have been read. Throws FormatError.
void read_solo_block(ByteReader& in, std::uint32_t version, RaceRecord& record);

}  // namespace trov::sim::exact
