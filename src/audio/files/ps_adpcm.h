#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "core/bytes/bytes.h"

// The sound processor's sample format: frames of 16 bytes that each hold 28 samples.

namespace trov {

constexpr std::size_t kAdpcmFrameBytes = 16;
constexpr std::size_t kAdpcmFrameSamples = 28;

/// Bits of a frame's second byte.
constexpr std::uint8_t kAdpcmEnd = 1;
/// With `kAdpcmEnd`: go back to the loop start instead of ending.
constexpr std::uint8_t kAdpcmRepeat = 2;
constexpr std::uint8_t kAdpcmLoopStart = 4;

using Samples = std::vector<std::int16_t>;
/// A bank's frames. Voices share them, so a bank may go while its sounds finish.
using SampleData = std::shared_ptr<const Bytes>;

/// The history of one stream of frames.
struct PsAdpcmDecoder {
    std::int32_t last = 0;
    std::int32_t previous = 0;

    /// Writes 28 samples and returns the frame's flags.
    std::uint8_t decode_frame(const std::uint8_t* frame, std::int16_t* out);
};

using AdpcmFlags = std::function<std::uint8_t(std::size_t frame, std::size_t frame_count)>;

/// The last frame is filled up with silence.
Bytes ps_adpcm_encode(std::span<const std::int16_t> samples, const AdpcmFlags& flags = {});

/// Flags for a sample whose first frame plays once and whose other frames loop.
std::uint8_t layer_flags(std::size_t frame, std::size_t frame_count);

namespace sound {

struct SpuSample {
    Samples samples;
    /// An index into `samples`.
    std::size_t loop_start = 0;
    bool loops = false;
    std::size_t frames = 0;
};

/// One pass from `offset` to the end flag, or to the end of the data.
SpuSample decode_spu_sample(ByteSpan data, std::size_t offset);
/// The sample once, and then its loop part `loops` more times.
Samples render_spu_loops(ByteSpan data, std::size_t offset, int loops);

}  // namespace sound
}  // namespace trov
