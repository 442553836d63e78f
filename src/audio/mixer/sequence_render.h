#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "audio/files/banks/seq_bank.h"
#include "audio/mixer/voice_mixer.h"

namespace trov {

struct SequenceRenderOptions {
    /// It stops after this many passes through the endless loop, or this many seconds.
    int loops = 1;
    double seconds = 900.0;
    /// Time for releases and the reverb to die away.
    double tail_seconds = 3.0;
    int reverb_mode = SpuReverb::kStudioC;
    std::int16_t reverb_depth = SpuReverb::kRestingDepth;
    Interpolation interpolation = Interpolation::gauss;
    float master_volume = 0.5f;
    int update_rate = 60;
};

struct SequenceRender {
    /// Stereo at 48 kHz.
    Samples samples;
    /// Where each pass through the loop ended.
    std::vector<std::size_t> loop_frames;
    /// Where the tail starts.
    std::size_t main_frames = 0;
    int peak_voices = 0;
    int peak = 0;
    std::uint64_t clipped = 0;
};

/// Plays a sequence on a mixer of its own. Empty when there is no such sequence.
SequenceRender render_sequence(std::shared_ptr<const sound::InstBank> instruments,
                               std::shared_ptr<const sound::SeqBank> sequences, int sequence,
                               const SequenceRenderOptions& options);

/// Mixes that many frames onto the end of `samples`.
void append_mix(VoiceMixer& mixer, Samples& samples, std::size_t frames);

}  // namespace trov
