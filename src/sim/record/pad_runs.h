#pragma once

#include <span>
#include <vector>

#include "core/bytes/byte_reader.h"
#include "core/bytes/byte_writer.h"
#include "sim/program/pad_frame.h"

// One car's pads as a race record stores them. A tag says which fields of the frame change, and
// their new values follow; a tag of 0 is followed by how often the frame repeats.

namespace trov::sim::exact {

struct PadRun {
    PadFrame pad;
    std::uint32_t frames = 0;
};

/// Equal in every field that a record stores.
bool same_controls(const PadFrame& a, const PadFrame& b);

/// All the fields of one frame.
void write_pad(ByteWriter& out, const PadFrame& pad);
PadFrame read_pad(ByteReader& in);

/// Codes exactly `frames` frames; those past the end of `pads` are idle.
Bytes encode_pad_runs(std::span<const PadFrame> pads, std::uint32_t frames);

/// Throws FormatError unless the code holds exactly `frames` frames.
std::vector<PadRun> decode_pad_runs(ByteSpan code, std::uint32_t frames);

}  // namespace trov::sim::exact
