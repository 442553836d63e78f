/*
 * Turns elapsed time into a count of sample frames, and pulls frames out of an SDL stream only to
 * discard them. The clock keeps running totals, so its calls depend on those before.
 */
#include "audio/fixed_clock_sink.h"

#include <SDL3/SDL_audio.h>

namespace trov {
namespace {

constexpr std::uint64_t kSecondNs = 1'000'000'000;

/// Whole seconds and the rest apart, so that hours of time cannot overflow.
std::int64_t frames_in(std::uint64_t ns, std::int64_t rate) {
    const auto seconds = static_cast<std::int64_t>(ns / kSecondNs);
    const auto rest = static_cast<std::int64_t>(ns % kSecondNs);
    return seconds * rate + rest * rate / static_cast<std::int64_t>(kSecondNs);
}

}  // namespace

FixedClockSink::FixedClockSink(int rate, int frame_bytes) : rate(rate), frame_bytes(frame_bytes) {}

std::int64_t FixedClockSink::frames_for(std::uint64_t ns) {
    elapsed_ns += ns;
    const std::int64_t due = frames_in(elapsed_ns, rate);
    // The difference of two rounded totals carries the fractions over: at 48000 Hz, three steps of
    // 10,000 ns give 0, 0 and 1.
    const std::int64_t frames = due - frames_taken;
    frames_taken = due;
    return frames;
}

void FixedClockSink::drain(SDL_AudioStream* stream, std::int64_t frames) {
    const std::int64_t bytes = frames * frame_bytes;
    if (!stream || bytes <= 0) {
        return;
    }
    scratch.resize(static_cast<std::size_t>(bytes));
    SDL_GetAudioStreamData(stream, scratch.data(), static_cast<int>(bytes));
}

}  // namespace trov
