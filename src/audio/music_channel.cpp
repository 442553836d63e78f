/*
 * Reads one piece of 16-bit music and passes it either into the output's SDL stream, as SDL asks
 * for more, or through a resampling stream into a caller's buffer during a capture. Both routes
 * share `pump`, which also decides when the piece has ended. The output's lock is taken before the
 * mutex wherever both are needed, since a feed arrives with the first already held and the
 * opposite order could deadlock.
 */
#include "audio/music_channel.h"

#include <algorithm>
#include <utility>

#include "audio/formats.h"
#include "core/log/log.h"

namespace trov {
namespace {

using Lock = std::lock_guard<std::mutex>;

constexpr std::size_t kCaptureFrames = 1024;

/// Keeps SDL from calling the stream's callback.
class StreamLock {
public:
    explicit StreamLock(SDL_AudioStream* stream) : stream(stream) { SDL_LockAudioStream(stream); }
    StreamLock(const StreamLock&) = delete;
    ~StreamLock() { SDL_UnlockAudioStream(stream); }

private:
    SDL_AudioStream* stream;
};

SDL_AudioSpec spec_of(const MusicStream& music) {
    return {SDL_AUDIO_S16LE, static_cast<int>(music.channels()),
            static_cast<int>(music.sample_rate())};
}

int frame_bytes(const MusicStream& music) {
    return static_cast<int>(music.channels()) * 2;
}

/// A stream that names no rate or no channels has no frames that an output could take.
bool playable(const MusicStream& music) {
    return music.sample_rate() > 0 && music.channels() > 0;
}

}  // namespace

void MusicChannel::StreamDeleter::operator()(SDL_AudioStream* stream) const {
    SDL_DestroyAudioStream(stream);
}

void MusicChannel::play(SDL_AudioStream* output, std::unique_ptr<MusicStream> piece) {
    MusicStream* const next = piece.get();
    switch_to(output, next, std::move(piece));
}

void MusicChannel::play_borrowed(SDL_AudioStream* output, MusicStream& piece) {
    switch_to(output, &piece, nullptr);
}

void MusicChannel::switch_to(SDL_AudioStream* output, MusicStream* piece,
                             std::unique_ptr<MusicStream> owned) {
    const StreamLock quiet(output);
    const Lock lock(mutex);
    SDL_ClearAudioStream(output);
    const bool silent = piece && !playable(*piece);
    if (silent) {
        log_message(LogLevel::error, "Music stream error: %u Hz, %u channels", piece->sample_rate(),
                    piece->channels());
    } else if (piece) {
        const SDL_AudioSpec spec = spec_of(*piece);
        SDL_SetAudioStreamFormat(output, &spec, nullptr);
    }
    // The old piece, if it was the channel's own, is closed once the locks are released.
    music = piece;
    std::swap(owned_, owned);
    // An unplayable piece stays current but ended, which keeps `feed` from dividing by a frame
    // size of 0 when it has no channels.
    ended = silent;
    // It was made for the old piece's rate and channels; the next `capture` makes another.
    converter.reset();
}

bool MusicChannel::reads(const MusicStream& piece) const {
    const Lock lock(mutex);
    return music == &piece;
}

// Needs the mutex held and a piece set. Nothing read, a thrown error and a refused put each end
// the piece.
void MusicChannel::pump(SDL_AudioStream* into, std::size_t frames) {
    buffer.resize(frames * music->channels());
    try {
        frames = music->read(buffer.data(), frames);
    } catch (const std::exception& error) {
        log_message(LogLevel::error, "Music stream error: %s", error.what());
        frames = 0;
    }
    ended = frames == 0 || !SDL_PutAudioStreamData(into, buffer.data(),
                                                   static_cast<int>(frames) * frame_bytes(*music));
    if (ended) {
        // Lets out the last samples, which a resampling stream holds back while it waits for more
        // input.
        SDL_FlushAudioStream(into);
    }
}

void MusicChannel::feed(SDL_AudioStream* output, int bytes) {
    const Lock lock(mutex);
    if (!music || capturing_) {
        return;
    }
    // A looping file stops short at its loop's end, which must not leave a gap.
    const int wanted = SDL_GetAudioStreamQueued(output) + bytes;
    // For 4096 bytes of stereo with nothing queued, the first turn asks for 4096 / 4 + 1 = 1025
    // frames. If only 1000 come, 96 bytes are missing and the next turn asks for 25. The extra
    // frame keeps a request from being 0.
    for (int missing = bytes; missing > 0 && !ended;
         missing = wanted - SDL_GetAudioStreamQueued(output)) {
        pump(output, missing / frame_bytes(*music) + 1);
    }
}

bool MusicChannel::playing() const {
    const Lock lock(mutex);
    return music && !ended;
}

double MusicChannel::position() const {
    const Lock lock(mutex);
    return music ? music->position_seconds() : 0.0;
}

double MusicChannel::length() const {
    const Lock lock(mutex);
    return music && playable(*music)
               ? static_cast<double>(music->total_frames()) / music->sample_rate()
               : 0.0;
}

double MusicChannel::delivered_position(SDL_AudioStream* output) const {
    const StreamLock quiet(output);
    const Lock lock(mutex);
    if (!music) {
        return 0.0;
    }
    if (!playable(*music)) {
        return music->position_seconds();
    }
    // A failed query counts as nothing waiting, as during a capture that has no converter yet. At
    // 48 kHz stereo, 19200 waiting bytes are 4800 frames, or 0.1 s.
    const double waiting =
        std::max(SDL_GetAudioStreamQueued(capturing_ ? converter.get() : output), 0);
    return music->position_seconds() - waiting / frame_bytes(*music) / music->sample_rate();
}

void MusicChannel::begin_capture(SDL_AudioStream* output) {
    const StreamLock quiet(output);
    capturing_ = true;
    // The dropped samples had already been read from the piece, so a capture goes on from after
    // them.
    SDL_ClearAudioStream(output);
}

void MusicChannel::end_capture() {
    const Lock lock(mutex);
    capturing_ = false;
    converter.reset();
}

void MusicChannel::capture(std::span<std::int16_t> out) {
    // Silence comes first, so that an early return or a short read at the end leaves no old
    // samples in `out`.
    std::ranges::fill(out, 0);
    const Lock lock(mutex);
    if (music && playable(*music) && !converter) {
        const SDL_AudioSpec spec = spec_of(*music);
        converter.reset(SDL_CreateAudioStream(&spec, &kVoiceSpec));
    }
    if (!converter) {
        return;
    }
    const auto bytes = static_cast<int>(out.size_bytes());
    while (!ended && SDL_GetAudioStreamAvailable(converter.get()) < bytes) {
        pump(converter.get(), kCaptureFrames);
    }
    SDL_GetAudioStreamData(converter.get(), out.data(), bytes);
}

}  // namespace trov
