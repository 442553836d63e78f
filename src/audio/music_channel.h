#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <span>

#include "audio/files/music_stream.h"
#include "audio/files/ps_adpcm.h"

struct SDL_AudioStream;

namespace trov {

/// The piece of streamed music that is playing. The audio thread takes it through `feed`, or the
/// main thread through `capture`; everything else is for the main thread.
///
/// SDL holds the lock of `output` while it calls `feed`, so that lock always comes before ours.
class MusicChannel {
public:
    /// Null stops the music. What `output` still holds of the last piece is dropped. A piece that
    /// names no rate or no channels has ended before it starts, and its length is 0.
    void play(SDL_AudioStream* output, std::unique_ptr<MusicStream> piece);
    /// A piece that stays its owner's. No thread reads it once the next `play` or `play_borrowed`
    /// has returned; until then the owner must leave it alone.
    void play_borrowed(SDL_AudioStream* output, MusicStream& piece);
    void feed(SDL_AudioStream* output, int bytes);
    /// Whether `piece` is the one that the channel reads.
    bool reads(const MusicStream& piece) const;
    /// No thread reads the piece while this is held.
    [[nodiscard]] std::unique_lock<std::mutex> hold() { return std::unique_lock(mutex); }

    bool playing() const;
    /// In seconds, as far as it has been read.
    double position() const;
    double length() const;
    /// `position` less what has been read but not yet taken from `output` or by `capture`.
    double delivered_position(SDL_AudioStream* output) const;

    void begin_capture(SDL_AudioStream* output);
    void end_capture();
    bool capturing() const { return capturing_; }
    /// Fills `out` with 48 kHz stereo, and with silence beyond the end of the piece.
    void capture(std::span<std::int16_t> out);

private:
    struct StreamDeleter {
        void operator()(SDL_AudioStream* stream) const;
    };

    /// `owned` is null or `piece`.
    void switch_to(SDL_AudioStream* output, MusicStream* piece, std::unique_ptr<MusicStream> owned);
    void pump(SDL_AudioStream* into, std::size_t frames);

    mutable std::mutex mutex;
    /// What plays, and what of it the channel owns.
    MusicStream* music = nullptr;
    std::unique_ptr<MusicStream> owned_;
    bool ended = false;
    Samples buffer;
    std::atomic<bool> capturing_ = false;
    /// Resamples the piece for `capture`.
    std::unique_ptr<SDL_AudioStream, StreamDeleter> converter;
};

}  // namespace trov
