#pragma once

#include <cstdint>
#include <vector>

struct SDL_AudioStream;

namespace trov {

/// Stands in for the sound device while the game's clock is fixed. A device takes sound in real
/// time, so what follows the sound (the music's position, a song's end, the cues timed on them)
/// would move with the machine's load; this sink takes from its stream exactly the samples that
/// play in each frame's time instead, and drops them. Main thread only.
class FixedClockSink {
public:
    /// `rate` and `frame_bytes` are those of the stream's output.
    FixedClockSink(int rate, int frame_bytes);

    /// The sample frames that play in the next `ns`; the fractions carry over, so that no sample
    /// is lost or gained however the time is cut up.
    std::int64_t frames_for(std::uint64_t ns);
    /// Takes that many sample frames from `stream`, whose callback fills it, and drops them.
    void drain(SDL_AudioStream* stream, std::int64_t frames);

private:
    std::int64_t rate;
    int frame_bytes;
    std::uint64_t elapsed_ns = 0;
    std::int64_t frames_taken = 0;
    std::vector<std::uint8_t> scratch;
};

}  // namespace trov
