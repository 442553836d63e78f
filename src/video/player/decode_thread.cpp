// The player's decode thread: sound into the audio stream, pictures into the ready queue.

#include <SDL3/SDL.h>

#include <algorithm>

#include "core/log/log.h"
#include "video/movie/deinterlace.h"
#include "video/player/movie_player.h"

namespace trov::video {
namespace {

constexpr std::size_t kSoundBlock = 2048;
constexpr double kSoundAhead = 0.25;
// Until this many pictures the mean is exact; after that each new one weighs 1/120, so old ones
// fade.
constexpr std::uint64_t kRunningMean = 120;

}  // namespace

Frame MoviePlayer::take_free() {
    const std::lock_guard lock(mutex_);
    if (free_.empty()) {
        return {};
    }
    Frame frame = std::move(free_.back());
    free_.pop_back();
    return frame;
}

void MoviePlayer::give_back(Frame frame) {
    const std::lock_guard lock(mutex_);
    free_.push_back(std::move(frame));
}

void MoviePlayer::run() {
    std::vector<std::int16_t> buffer(std::max(info_.channels, 1u) * kSoundBlock);
    Frame previous;
    Frame current;
    try {
        while (!stop_) {
            bool busy = sound_step(buffer, skip_frames_);
            if (!busy) {
                busy = video_step(previous, current);
            }
            if (video_ended_ && audio_ended_) {
                break;
            }
            if (!busy) {
                SDL_Delay(2);
            }
        }
    } catch (const std::exception& error) {
        log_message(LogLevel::error, "Movie decode failed: %s", error.what());
        video_ended_ = true;
        audio_ended_ = true;
        note_progress();
    }
}

bool MoviePlayer::sound_step(std::vector<std::int16_t>& buffer, std::uint64_t skip_frames) {
    if (!stream_ || audio_ended_) {
        return false;
    }
    // Samples are 16-bit, so a frame takes two bytes per channel: at 48000 Hz stereo, 48000 queued
    // bytes are 0.25 seconds.
    const double queued = static_cast<double>(std::max(SDL_GetAudioStreamQueued(stream_), 0)) /
                          (2.0 * info_.channels * info_.sample_rate);
    const std::uint64_t read = sound_frames_read_;
    // While sound before the start point is still being skipped, a full queue does not hold
    // reading back.
    if (queued >= kSoundAhead && read >= skip_frames) {
        return false;
    }
    const std::size_t frames = movie_->read_audio(buffer.data(), kSoundBlock);
    if (frames == 0) {
        audio_ended_ = true;
        note_progress();
        return true;
    }
    // The part of this block that lies before the start point: with 5000 frames to skip and 4096
    // read, a block of 2048 loses 904 and keeps 1144.
    const std::uint64_t before =
        skip_frames > read ? std::min<std::uint64_t>(skip_frames - read, frames) : 0;
    const std::size_t kept = frames - static_cast<std::size_t>(before);
    if (kept != 0) {
        const std::int16_t* from = buffer.data() + before * info_.channels;
        SDL_PutAudioStreamData(stream_, from, static_cast<int>(kept * info_.channels * 2));
    }
    sound_frames_read_ = read + frames;
    note_progress();
    return true;
}

bool MoviePlayer::video_step(Frame& previous, Frame& current) {
    {
        const std::lock_guard lock(mutex_);
        // The test lets the queue reach one more than `kPicturesAhead` before decoding rests.
        if (video_ended_ || ready_.size() > kPicturesAhead) {
            return false;
        }
    }
    Frame next = take_free();
    const std::uint64_t started = SDL_GetTicksNS();
    const bool got = movie_->next_frame(next);
    if (got) {
        detector_.add(next);
        two_fields_ = detector_.stacked();
    }
    // Output runs one picture behind decoding, because deinterlacing looks at both neighbours. The
    // first call only fills `current`. At either end of the movie `current` stands in for the
    // missing neighbour.
    if (current.width >= 1) {
        emit(previous.width >= 1 ? previous : current, current, got ? next : current, started);
    }
    if (!got) {
        video_ended_ = true;
        give_back(std::move(next));
        note_progress();
        return true;
    }
    give_back(std::move(previous));
    previous = std::move(current);
    current = std::move(next);
    return true;
}

void MoviePlayer::emit(const Frame& previous, const Frame& current, const Frame& next,
                       std::uint64_t started_ns) {
    Frame picture = take_free();
    if (two_fields_ && can_deinterlace(current)) {
        deinterlace_fields(previous, current, next, picture);
    } else {
        // This has to be a copy, since `current` is needed again as the next picture's `previous`.
        picture = current;
    }
    const double time = movie_time(picture);
    // The lock is taken only after the slow picture work, so the main thread is not held up by it.
    const std::lock_guard lock(mutex_);
    ++stats_.decoded;
    const double ms = static_cast<double>(SDL_GetTicksNS() - started_ns) / 1e6;
    stats_.decode_ms_avg +=
        (ms - stats_.decode_ms_avg) / static_cast<double>(std::min(stats_.decoded, kRunningMean));
    stats_.decode_ms_max = std::max(stats_.decode_ms_max, ms);
    // Pictures before the start point are decoded but not queued, with half a picture's tolerance.
    // At 25 a second and a start of 10, one at 9.96 is dropped and one at 10.0 is kept.
    if (time + 0.5 / std::max(info_.fps, 1.0) < start_seconds_) {
        free_.push_back(std::move(picture));
        return;
    }
    ready_.push_back(std::move(picture));
    progress_.notify_all();
}

}  // namespace trov::video
