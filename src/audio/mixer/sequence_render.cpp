/*
 * Renders a sequence to memory by alternating one sequencer update with a fixed block of mixed
 * frames. The main part ends at the wanted number of loops, at the time limit, or once the tracks
 * have ended and no note sounds. The notes are then released, a tail is mixed for them and the
 * reverb, and the finished samples are scanned for peak and clipping.
 */
#include "audio/mixer/sequence_render.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "audio/mixer/sequencer.h"
#include "core/maths/numeric.h"

namespace trov {

void append_mix(VoiceMixer& mixer, Samples& samples, std::size_t frames) {
    const std::size_t before = samples.size();
    // Two samples to a frame. The pointer is taken after the resize, which may move the buffer.
    samples.resize(before + 2 * frames);
    mixer.mix(samples.data() + before, frames);
}

SequenceRender render_sequence(std::shared_ptr<const sound::InstBank> instruments,
                               std::shared_ptr<const sound::SeqBank> sequences, int sequence,
                               const SequenceRenderOptions& options) {
    VoiceMixer mixer;
    mixer.set_master_volume(options.master_volume);
    mixer.set_interpolation(options.interpolation);
    mixer.set_reverb(options.reverb_mode, options.reverb_depth, options.reverb_depth);
    Sequencer sequencer;
    sequencer.set_update_rate(options.update_rate);
    sequencer.set_instruments(std::move(instruments));
    sequencer.set_sequences(std::move(sequences));
    if (!sequencer.play(mixer, sequence)) {
        return {};
    }

    // Read back because the sequencer clamps it to at least 1, which keeps the division below
    // valid. At 60 updates this is 48000 / 60 = 800 frames.
    const int rate = sequencer.update_rate();
    const std::size_t frames_per_update = VoiceMixer::kRate / rate;
    SequenceRender render;
    for (auto left = saturate_cast<std::size_t>(options.seconds * rate); left > 0; --left) {
        sequencer.update(mixer);
        // Only newly completed passes get the current frame count; earlier entries keep theirs.
        render.loop_frames.resize(sequencer.loops_completed(), render.samples.size() / 2);
        render.peak_voices = std::max(render.peak_voices, mixer.active_voices());
        if (std::ssize(render.loop_frames) >= options.loops ||
            (!sequencer.running() && sequencer.sounding_notes() == 0)) {
            break;
        }
        append_mix(mixer, render.samples, frames_per_update);
    }
    render.main_frames = render.samples.size() / 2;
    sequencer.stop(mixer);
    append_mix(mixer, render.samples,
               saturate_cast<std::size_t>(options.tail_seconds * rate) * frames_per_update);

    for (const int sample : render.samples) {
        render.peak = std::max(render.peak, std::abs(sample));
        // Samples at full scale count as clipped. The int arithmetic lets -32768 become 32768.
        render.clipped += std::abs(sample) >= 32767;
    }
    return render;
}

}  // namespace trov
