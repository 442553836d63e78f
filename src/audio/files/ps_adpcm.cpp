/*
 * Converts between 16-bit samples and frames of 4-bit codes. Decoding predicts a sample from the
 * two before it and adds a scaled code; encoding tries filters and shifts on a frame's samples and
 * keeps the closest result. Both go through predict() and advance(), so the encoder works from the
 * history a decoder will have. A frame depends on the history left by the one before, so frames
 * must be handled in order.
 */
#include "audio/files/ps_adpcm.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

namespace trov {
namespace {

// Weights, in 64ths, of the last two decoded samples.
struct Filter {
    int on_last;
    int on_previous;
};

// The hardware knows five filters; the other numbers act like the first.
constexpr Filter kFilters[16] = {{0, 0}, {60, 0}, {115, -52}, {98, -55}, {122, -60}};
constexpr int kFilterCount = 5;
constexpr int kLargestShift = 12;
constexpr int kShiftOfInvalid = 9;

using FrameSamples = std::array<std::int16_t, kAdpcmFrameSamples>;

int predict(const PsAdpcmDecoder& history, Filter filter) {
    // Adding 32 rounds to the nearest whole number: a last sample of 100 with weights 60 and 0
    // gives 6032 >> 6, or 94.
    return (history.last * filter.on_last + history.previous * filter.on_previous + 32) >> 6;
}

std::int16_t advance(PsAdpcmDecoder& history, int prediction, int code, int shift) {
    // The cast gives the 4-bit code its sign: 15 becomes 0xF000, or -4096, and a shift of 12
    // leaves -1. A code that is already negative gives the same bits.
    const int residual = static_cast<std::int16_t>(code << 12) >> shift;
    history.previous = history.last;
    history.last = std::clamp(prediction + residual, -32768, 32767);
    return static_cast<std::int16_t>(history.last);
}

/// The code nearest to a residual, halves rounded away from zero.
int quantize(int residual, int shift) {
    // A step is 4096 >> shift, so 2048 adds half a step. A residual of 100 at shift 8 gives 27648
    // >> 12, or 6 steps of 16.
    const int steps = ((std::abs(residual) << shift) + 2048) >> 12;
    return std::clamp(residual < 0 ? -steps : steps, -8, 7);
}

struct Candidate {
    std::array<std::uint8_t, kAdpcmFrameBytes> frame{};
    PsAdpcmDecoder history;
    std::int64_t error = 0;
};

/// Gives up once the error reaches `limit`.
Candidate try_encoding(const FrameSamples& target, PsAdpcmDecoder history, int filter, int shift,
                       std::int64_t limit) {
    Candidate c{.history = history};
    c.frame[0] = static_cast<std::uint8_t>(filter << 4 | shift);
    for (std::size_t i = 0; i < target.size() && c.error < limit; ++i) {
        const int prediction = predict(c.history, kFilters[filter]);
        const int code = quantize(target[i] - prediction, shift);
        const std::int64_t miss = advance(c.history, prediction, code, shift) - target[i];
        c.error += miss * miss;
        // The mask cuts a negative code to its four bits. Even samples take the low half of a
        // byte: sample 5 goes to the high half of byte 4.
        c.frame[2 + i / 2] |= (code & 15) << (4 * (i & 1));
    }
    return c;
}

Candidate best_encoding(const FrameSamples& target, PsAdpcmDecoder history) {
    Candidate best{.history = history, .error = std::numeric_limits<std::int64_t>::max()};
    for (int filter = 0; filter < kFilterCount; ++filter) {
        for (int shift = 0; shift <= kLargestShift; ++shift) {
            // A trial that gave up has reached the best error, so the strict test below rejects
            // its unfinished frame. Ties keep the earlier find.
            const Candidate candidate = try_encoding(target, history, filter, shift, best.error);
            if (candidate.error < best.error) {
                best = candidate;
            }
        }
    }
    return best;
}

/// Decodes one pass onto the end of `sample`, and moves `start` to the loop start if it meets one.
void decode_pass(ByteSpan data, std::size_t& start, PsAdpcmDecoder& decoder,
                 sound::SpuSample& sample) {
    // Data that runs out before an end flag must not keep the answer of an earlier pass.
    sample.loops = false;
    for (std::size_t at = start; fits(data, at, kAdpcmFrameBytes); at += kAdpcmFrameBytes) {
        const std::size_t first = sample.samples.size();
        sample.samples.resize(first + kAdpcmFrameSamples);
        const std::uint8_t flags = decoder.decode_frame(&data[at], &sample.samples[first]);
        ++sample.frames;
        if (flags & kAdpcmLoopStart) {
            sample.loop_start = first;
            // This moves only the next pass; without a loop start, that pass begins where this one
            // did.
            start = at;
        }
        if (flags & kAdpcmEnd) {
            sample.loops = (flags & kAdpcmRepeat) != 0;
            return;
        }
    }
}

}  // namespace

std::uint8_t PsAdpcmDecoder::decode_frame(const std::uint8_t* frame, std::int16_t* out) {
    const Filter filter = kFilters[frame[0] >> 4];
    // Shifts 13 to 15 act like 9.
    const int shift = (frame[0] & 15) > kLargestShift ? kShiftOfInvalid : frame[0] & 15;
    PsAdpcmDecoder history = *this;
    for (std::size_t i = 2; i < kAdpcmFrameBytes; ++i) {
        const int codes = frame[i];
        *out++ = advance(history, predict(history, filter), codes & 15, shift);
        *out++ = advance(history, predict(history, filter), codes >> 4, shift);
    }
    *this = history;
    return frame[1];
}

Bytes ps_adpcm_encode(std::span<const std::int16_t> samples, const AdpcmFlags& flags) {
    // Rounds up: 29 samples take two frames, and no samples take none.
    const std::size_t frames = (samples.size() + kAdpcmFrameSamples - 1) / kAdpcmFrameSamples;
    Bytes encoded;
    encoded.reserve(frames * kAdpcmFrameBytes);
    PsAdpcmDecoder history;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const auto rest = samples.subspan(frame * kAdpcmFrameSamples);
        FrameSamples target{};
        std::copy_n(rest.begin(), std::min(rest.size(), target.size()), target.begin());
        Candidate best = best_encoding(target, history);
        best.frame[1] = flags ? flags(frame, frames) : 0;
        encoded.insert(encoded.end(), best.frame.begin(), best.frame.end());
        // The next frame must be predicted from the decoded samples, not from the source.
        history = best.history;
    }
    return encoded;
}

// Four frames get 0, 4, 0 and 3.
std::uint8_t layer_flags(std::size_t frame, std::size_t frame_count) {
    if (frame + 1 == frame_count) {
        return kAdpcmEnd | kAdpcmRepeat;
    }
    return frame == 1 ? kAdpcmLoopStart : 0;
}

sound::SpuSample sound::decode_spu_sample(ByteSpan data, std::size_t offset) {
    SpuSample sample;
    PsAdpcmDecoder decoder;
    decode_pass(data, offset, decoder, sample);
    return sample;
}

Samples sound::render_spu_loops(ByteSpan data, std::size_t offset, int loops) {
    SpuSample sample;
    PsAdpcmDecoder decoder;
    // The decoder lives across the passes, so a loop's first frame is predicted from the samples
    // that ended the pass before. With `loops` at 2 a looping sample gets three passes; zero or
    // less gives one.
    do {
        decode_pass(data, offset, decoder, sample);
    } while (sample.loops && loops-- > 0);
    return std::move(sample.samples);
}

}  // namespace trov
