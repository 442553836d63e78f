// Playing on the fixed clock: the sound drains by the frame clock instead of a device, and each
// update waits for the decoder rather than move on without what is due.

#include <SDL3/SDL.h>

#include <algorithm>

#include "core/log/log.h"
#include "video/player/movie_player.h"

namespace trov::video {
namespace {

/// The longest stretch of sound taken at once: well inside what the decoder keeps queued.
constexpr std::uint64_t kLongestSoundPieceNs = 100'000'000;

}  // namespace

void MoviePlayer::open_fixed_sound(const SDL_AudioSpec& spec) {
    // The same format in and out, so that what is queued is what the sink will take.
    stream_ = SDL_CreateAudioStream(&spec, &spec);
    if (!stream_) {
        log_message(LogLevel::error, "Movie audio unavailable: %s", SDL_GetError());
        movie_->audio_enabled = false;
        audio_ended_ = true;
        return;
    }
    SDL_SetAudioStreamGain(stream_, volume_);
    sound_sink_.emplace(spec.freq, SDL_AUDIO_FRAMESIZE(spec));
}

void MoviePlayer::take_fixed_sound(std::uint64_t elapsed_ns) {
    // A device plays on through a long gap between updates, so the sink takes all of it too.
    do {
        const std::uint64_t piece = std::min(elapsed_ns, kLongestSoundPieceNs);
        take_fixed_sound_piece(piece);
        elapsed_ns -= piece;
    } while (elapsed_ns > 0);
}

void MoviePlayer::take_fixed_sound_piece(std::uint64_t ns) {
    const auto frames = static_cast<std::uint64_t>(sound_sink_->frames_for(ns));
    {
        // More than the piece, so that whether the sound goes on after it is known too.
        std::unique_lock lock(mutex_);
        progress_.wait(lock, [&] {
            return audio_ended_ ||
                   (sound_frames_read_ >= skip_frames_ && queued_sound_frames() > frames);
        });
    }
    const std::uint64_t taken = std::min(frames, queued_sound_frames());
    sound_sink_->drain(stream_, static_cast<std::int64_t>(taken));
    sound_frames_taken_ += taken;
}

bool MoviePlayer::due_pictures_known() const {
    if (video_ended_) {
        return true;
    }
    return !ready_.empty() && (stats_.shown == 0 || !due(ready_.back()));
}

void MoviePlayer::wait_for_due_pictures() {
    std::unique_lock lock(mutex_);
    while (!due_pictures_known()) {
        if (ready_.size() > kPicturesAhead) {
            // Every waiting picture is due and the decoder rests until one goes: the front one
            // would only be replaced by a later one.
            free_.push_back(std::move(ready_.front()));
            ready_.pop_front();
            ++stats_.dropped;
            continue;
        }
        progress_.wait(lock);
    }
}

void MoviePlayer::note_progress() {
    { const std::lock_guard lock(mutex_); }
    progress_.notify_all();
}

}  // namespace trov::video
