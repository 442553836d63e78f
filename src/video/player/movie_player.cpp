// The main thread's side of the player: starting and stopping, the play clock, and showing the
// picture that is due.

#include "video/player/movie_player.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>

#include "core/log/log.h"
#include "core/process/resident_memory.h"
#include "core/time/frame_clock.h"

namespace trov::video {
namespace {

// The most that one update may move the play clock by itself: after a gap of 0.5 seconds it moves
// 0.1.
constexpr double kLongestStep = 0.1;
constexpr double kDueSlack = 0.002;
constexpr double kResyncOffset = 0.1;
/// The picture after which a play logs the process's memory: two seconds in at 30 a second, when
/// the decoder's queue and the sound have filled.
constexpr std::uint64_t kMemoryLoggedPicture = 60;

/// One line a play, so that a session's log shows what the process holds while a movie plays.
void log_memory_at(std::uint64_t shown) {
    // The shown count rises by one per picture, so equality holds once in a play.
    if (shown != kMemoryLoggedPicture) {
        return;
    }
    log_message(LogLevel::info, "Movie playing: resident memory %.1f MB, heap in use %.1f MB",
                megabytes(resident_bytes()), megabytes(heap_in_use_bytes()));
}

}  // namespace

MoviePlayer::MoviePlayer() = default;

MoviePlayer::~MoviePlayer() {
    stop();
    if (texture_) {
        SDL_DestroyTexture(texture_);
    }
}

std::uint64_t MoviePlayer::now() const {
    return clock ? clock() : frame_clock::now_ns();
}

void MoviePlayer::start(std::unique_ptr<Movie> movie, float volume, double start_seconds) {
    // Without a factory, `restart_loop` leaves the movie ended.
    factory_ = nullptr;
    begin(std::move(movie), volume, start_seconds);
}

void MoviePlayer::start_loop(MovieFactory factory, float volume) {
    factory_ = std::move(factory);
    begin(factory_(), volume, 0.0);
}

void MoviePlayer::stop() {
    // The thread must be joined before the stream and the movie go, since it uses both. Waiting
    // pictures move to `free_` so that their buffers serve the next movie.
    stop_ = true;
    if (thread_.joinable()) {
        thread_.join();
    }
    if (stream_) {
        SDL_DestroyAudioStream(stream_);
        stream_ = nullptr;
    }
    sound_sink_.reset();
    movie_.reset();
    const std::lock_guard lock(mutex_);
    while (!ready_.empty()) {
        free_.push_back(std::move(ready_.front()));
        ready_.pop_front();
    }
}

void MoviePlayer::begin(std::unique_ptr<Movie> movie, float volume, double start_seconds) {
    // The old thread has to be gone before the state it shares is reset. The new one starts last,
    // once everything it reads is set.
    stop();
    movie_ = std::move(movie);
    info_ = movie_->info;
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    start_seconds_ = std::max(start_seconds, 0.0);
    // The sound to discard, in sample frames: a start of 2.5 seconds at 48000 Hz skips 120000.
    skip_frames_ =
        info_.has_audio ? static_cast<std::uint64_t>(start_seconds_ * info_.sample_rate) : 0;
    clock_seconds_ = start_seconds_;
    shown_time_ = start_seconds_;
    previous_update_ = now();
    {
        const std::lock_guard lock(mutex_);
        stats_ = {};
        ready_.clear();
    }
    stop_ = false;
    paused_ = false;
    video_ended_ = false;
    // A movie without sound counts as ended on that side at once, or it would never finish.
    audio_ended_ = !info_.has_audio;
    sound_frames_read_ = 0;
    sound_frames_taken_ = 0;
    fixed_clock_ = frame_clock::fixed();

    // A looping background keeps its display mode until the new movie's first picture.
    held_two_fields_ = holding_ ? held_two_fields_ : two_fields_.load();
    holding_ = true;
    two_fields_ = false;
    detector_ = {};

    open_sound();
    {
        const std::lock_guard lock(mutex_);
        stats_.uses_audio_clock = stream_ != nullptr;
    }
    thread_ = std::thread([this] { run(); });
}

void MoviePlayer::open_sound() {
    if (!info_.has_audio) {
        movie_->audio_enabled = false;
        return;
    }
    const SDL_AudioSpec spec{SDL_AUDIO_S16LE, static_cast<int>(info_.channels),
                             static_cast<int>(info_.sample_rate)};
    if (fixed_clock_) {
        open_fixed_sound(spec);
        return;
    }
    stream_ = SDL_OpenAudioDeviceStream(audio_device, &spec, nullptr, nullptr);
    // A chosen device that cannot be opened falls back to the default one; only when that fails
    // too does the movie play silently.
    if (!stream_ && audio_device != SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK) {
        stream_ =
            SDL_OpenAudioDeviceStream(SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK, &spec, nullptr, nullptr);
    }
    if (!stream_) {
        log_message(LogLevel::error, "Movie audio unavailable: %s", SDL_GetError());
        movie_->audio_enabled = false;
        audio_ended_ = true;
        return;
    }
    SDL_SetAudioStreamGain(stream_, volume_);
    SDL_ResumeAudioStreamDevice(stream_);
}

void MoviePlayer::set_paused(bool paused) {
    paused_ = paused;
    // On the fixed clock no device drains the stream, and `advance_clock` stops the sink while
    // paused.
    if (!stream_ || sound_sink_) {
        return;
    }
    if (paused) {
        SDL_PauseAudioStreamDevice(stream_);
    } else {
        SDL_ResumeAudioStreamDevice(stream_);
    }
}

void MoviePlayer::set_volume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (stream_) {
        SDL_SetAudioStreamGain(stream_, volume_);
    }
}

bool MoviePlayer::two_fields() const {
    return holding_ ? held_two_fields_ : two_fields_.load();
}

double MoviePlayer::movie_time(const Frame& frame) const {
    // A movie without a video time stamp still has the decoder's own count from 0.
    if (info_.first_video_pts < 0) {
        return static_cast<double>(frame.pts) / 90000.0;
    }
    return static_cast<double>(frame.pts - info_.first_video_pts) / 90000.0;
}

bool MoviePlayer::sound_done() const {
    // The decoder being done is not enough: what it queued must have been played too.
    return audio_ended_ && (!stream_ || SDL_GetAudioStreamQueued(stream_) <= 0);
}

bool MoviePlayer::finished() const {
    if (!movie_) {
        return true;
    }
    bool empty = false;
    {
        const std::lock_guard lock(mutex_);
        empty = ready_.empty();
    }
    return video_ended_ && empty && sound_done();
}

double MoviePlayer::audio_clock() const {
    double base = 0.0;
    if (info_.first_audio_pts >= 0 && info_.first_video_pts >= 0) {
        // Sound and pictures may start at different times. Sound stamped 9000 ticks after the
        // first picture starts at 0.1 seconds on the movie's clock.
        base = static_cast<double>(info_.first_audio_pts - info_.first_video_pts) / 90000.0;
    }
    return base + static_cast<double>(sound_frames_played()) / info_.sample_rate;
}

std::uint64_t MoviePlayer::queued_sound_frames() const {
    if (!stream_ || info_.channels == 0) {
        return 0;
    }
    return static_cast<std::uint64_t>(std::max(SDL_GetAudioStreamQueued(stream_), 0)) /
           (2 * info_.channels);
}

std::uint64_t MoviePlayer::sound_frames_played() const {
    // What the sink took is exact, where the decoder's count and the stream's would race.
    if (sound_sink_) {
        // Skipped sound never reaches the stream, so the skipped frames are added to what the sink
        // took.
        return std::min(skip_frames_, sound_frames_read_.load()) + sound_frames_taken_;
    }
    const std::uint64_t queued = queued_sound_frames();
    const std::uint64_t read = sound_frames_read_;
    // The two counts are read at different moments, so the queue may seem to hold more than was
    // read; the limit keeps the unsigned result from wrapping.
    return read - std::min(read, queued);
}

// Returns false only when a restart fails. `ended` is read before the queue because the decoder
// queues its last picture before it sets `video_ended_`; an empty queue seen afterwards is then
// final.
bool MoviePlayer::restart_loop() {
    const bool ended = video_ended_ && sound_done();
    bool empty = false;
    {
        const std::lock_guard lock(mutex_);
        empty = ready_.empty();
    }
    if (!factory_ || !ended || !empty) {
        return true;
    }
    try {
        begin(factory_(), volume_, 0.0);
    } catch (const std::exception& error) {
        log_message(LogLevel::error, "Cannot restart looping movie: %s", error.what());
        factory_ = nullptr;
        return false;
    }
    return true;
}

void MoviePlayer::advance_clock(std::uint64_t elapsed_ns) {
    if (paused_) {
        return;
    }
    if (sound_sink_) {
        // The sink must take its sound before `audio_clock` is read, as that clock counts what was
        // taken.
        take_fixed_sound(elapsed_ns);
    }
    const double dt = static_cast<double>(elapsed_ns) / 1e9;
    clock_seconds_ += std::min(dt, kLongestStep);
    // Once the sound has run out, or if there is none, the clock runs on elapsed time alone.
    if (!stream_ || (audio_ended_ && SDL_GetAudioStreamQueued(stream_) <= 0)) {
        return;
    }
    const double offset = audio_clock() - clock_seconds_;
    clock_seconds_ += audio_clock_correction(offset, dt);
    const std::lock_guard lock(mutex_);
    // Drift is not counted until a picture has been shown, so the start does not distort the
    // figures.
    if (stats_.shown == 0) {
        return;
    }
    if (std::abs(offset) > kResyncOffset) {
        ++stats_.resyncs;
    } else {
        stats_.av_drift_ms_max = std::max(stats_.av_drift_ms_max, std::abs(offset) * 1000.0);
    }
}

bool MoviePlayer::due(const Frame& frame) const {
    return movie_time(frame) <= clock_seconds_ + kDueSlack;
}

bool MoviePlayer::take_due_picture(Frame& picture) {
    const std::lock_guard lock(mutex_);
    if (ready_.empty()) {
        return false;
    }
    // The first picture is shown whatever its time, so there is something on screen at once, and
    // no later picture replaces it in the same call.
    const bool first = stats_.shown == 0;
    if (!first && !due(ready_.front())) {
        return false;
    }
    picture = std::move(ready_.front());
    ready_.pop_front();
    // Late pictures are passed over for the newest due one. With 1.00, 1.04 and 1.08 waiting and
    // the clock at 1.05, 1.04 is shown and one is counted as dropped.
    while (!first && !ready_.empty() && due(ready_.front())) {
        free_.push_back(std::move(picture));
        picture = std::move(ready_.front());
        ready_.pop_front();
        ++stats_.dropped;
    }
    const double time = movie_time(picture);
    // Positive when the picture is ahead of the clock.
    stats_.av_offset_ms = (time - clock_seconds_) * 1000.0;
    shown_time_ = time;
    ++stats_.shown;
    return true;
}

void MoviePlayer::upload(SDL_Renderer* renderer, const Frame& picture) {
    if (!texture_ || texture_width_ != picture.width || texture_height_ != picture.height) {
        if (texture_) {
            SDL_DestroyTexture(texture_);
        }
        texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_IYUV, SDL_TEXTUREACCESS_STREAMING,
                                     picture.width, picture.height);
        if (!texture_) {
            log_message(LogLevel::error, "Cannot create movie texture: %s", SDL_GetError());
        }
        texture_width_ = picture.width;
        texture_height_ = picture.height;
    }
    shown_two_fields_ = picture.two_fields;
    // The new movie's own display mode takes over together with its first picture.
    holding_ = false;
    if (texture_) {
        // Chroma rows round up for odd widths: 719 luma samples go with 360 chroma samples.
        SDL_UpdateYUVTexture(texture_, nullptr, picture.y.data(), picture.width, picture.cb.data(),
                             (picture.width + 1) / 2, picture.cr.data(), (picture.width + 1) / 2);
    }
}

bool MoviePlayer::update(SDL_Renderer* renderer) {
    const std::uint64_t time = now();
    const std::uint64_t elapsed_ns = time - previous_update_;
    previous_update_ = time;
    if (!movie_) {
        return false;
    }
    if (!restart_loop()) {
        return false;
    }
    advance_clock(elapsed_ns);
    // The wait comes after the clock has moved, because the new time decides which pictures are
    // due.
    if (fixed_clock_) {
        wait_for_due_pictures();
    }
    Frame picture;
    if (!take_due_picture(picture)) {
        return false;
    }
    upload(renderer, picture);
    // The samples are in the texture by now, so the buffer can go back to the decoder.
    give_back(std::move(picture));
    log_memory_at(stats().shown);
    return true;
}

void MoviePlayer::draw(SDL_Renderer* renderer, const SDL_FRect& destination) const {
    // The texture outlives `stop`, so the last picture can still be drawn until another movie's
    // first one replaces it.
    if (!texture_) {
        return;
    }
    SDL_FRect source;
    SDL_FRect out;
    picture_rects(destination, source, out);
    SDL_RenderTexture(renderer, texture_, &source, &out);
}

bool MoviePlayer::wait_for_frame(double seconds) {
    const std::uint64_t until = SDL_GetTicksNS() + static_cast<std::uint64_t>(seconds * 1e9);
    for (;;) {
        {
            const std::lock_guard lock(mutex_);
            if (!ready_.empty()) {
                return true;
            }
        }
        if (video_ended_ || SDL_GetTicksNS() >= until) {
            // Look once more, as a picture may have arrived between the first check and the end of
            // the movie or the time limit.
            const std::lock_guard lock(mutex_);
            return !ready_.empty();
        }
        SDL_Delay(2);
    }
}

PlayerStats MoviePlayer::stats() const {
    const std::lock_guard lock(mutex_);
    return stats_;
}

}  // namespace trov::video
