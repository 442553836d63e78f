#pragma once

#include <SDL3/SDL_audio.h>
#include <SDL3/SDL_rect.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "audio/fixed_clock_sink.h"
#include "video/movie/field_layout.h"
#include "video/movie/movie.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace trov::video {

struct PlayerStats {
    std::uint64_t decoded = 0;
    std::uint64_t shown = 0;
    std::uint64_t dropped = 0;
    double decode_ms_avg = 0.0;
    double decode_ms_max = 0.0;
    /// Movie time of the picture on screen less the play clock.
    double av_offset_ms = 0.0;
    double av_drift_ms_max = 0.0;
    /// Jumps of the clock to the sound after a stall.
    std::uint64_t resyncs = 0;
    bool uses_audio_clock = false;
};

/// The width over height a movie is shown at, with the console's pixel aspect: 16/15 at 25 frames
/// a second, 14/15 otherwise; 4/3 while the size is unknown.
double movie_display_aspect(const MovieInfo& info);

/// How far the play clock moves towards the sound this frame: a jump beyond 0.1 s, else a glide.
double audio_clock_correction(double offset, double dt);

/// Plays one movie with its sound: the opening, the movie screens and the menus' background loops.
/// A decode thread of its own pulls pictures (at most six ahead) and sound (about 0.25 s ahead, on
/// an SDL audio stream) from the movie; the main thread calls `update` and `draw` every frame and
/// shows the picture that is due by a play clock that follows the sound. Movies that store their
/// fields stacked are found and shown field by field. All calls are for the main thread; the
/// movie belongs to the decode thread while it runs.
///
/// While the game's clock is fixed (a scripted run), a movie begun then plays by the frame clock
/// alone, so that its pictures are the same however busy the machine is: no device opens, and each
/// update takes exactly the elapsed time's sound from the stream; it waits for the decoder to
/// supply that sound and every picture that is due, so a slow decoder makes the frame slow instead
/// of dropping pictures.
class MoviePlayer {
public:
    using MovieFactory = std::function<std::unique_ptr<Movie>()>;

    MoviePlayer();
    ~MoviePlayer();
    MoviePlayer(const MoviePlayer&) = delete;
    MoviePlayer& operator=(const MoviePlayer&) = delete;

    /// Earlier pictures are decoded and dropped, earlier sound read and dropped.
    void start(std::unique_ptr<Movie> movie, float volume = 0.8f, double start_seconds = 0.0);
    /// Plays the factory's movies one after another; throws std::bad_function_call when empty.
    void start_loop(MovieFactory factory, float volume = 0.8f);
    /// Joins the decode thread and drops the movie and its sound; keeps the texture and factory.
    void stop();
    void set_paused(bool paused);
    void set_volume(float volume);

    /// True when a new picture went into the texture.
    bool update(SDL_Renderer* renderer);
    void draw(SDL_Renderer* renderer, const SDL_FRect& destination) const;
    /// The part of the texture to show and where, for the field on show.
    void picture_rects(const SDL_FRect& destination, SDL_FRect& source, SDL_FRect& out) const;
    /// Whether the second half of the frame period has begun, in two-field mode.
    bool second_field() const;
    /// The largest rectangle of the movie's display aspect centred in the given one.
    SDL_FRect fit_4_3(float x, float y, float w, float h) const;

    /// True without a movie, or once all pictures are shown and all sound has played.
    bool finished() const;
    /// Polls until a picture waits or the video has ended, at most `seconds`.
    bool wait_for_frame(double seconds);
    /// The sound's position in movie seconds.
    double audio_clock() const;
    PlayerStats stats() const;
    /// One line for the log.
    std::string summary() const;

    bool paused() const { return paused_.load(); }
    /// The play clock, in movie seconds.
    double position() const { return clock_seconds_; }
    /// Whether pictures are shown field by field (the mode held across a loop's restart).
    bool two_fields() const;
    const MovieInfo& info() const { return info_; }
    /// Whether a decode thread is playing a movie.
    bool running() const { return thread_.joinable(); }
    /// Null before the first picture.
    SDL_Texture* texture() const { return texture_; }

    /// The device the sound opens on; set before `start`. Unused while the game's clock is fixed.
    SDL_AudioDeviceID audio_device = SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK;
    /// Nanoseconds for the play clock; the frame clock (SDL's ticks unless it is fixed) when empty.
    std::function<std::uint64_t()> clock;

private:
    /// The decoder rests while more pictures than this wait to be shown.
    static constexpr std::size_t kPicturesAhead = 5;

    void begin(std::unique_ptr<Movie> movie, float volume, double start_seconds);
    void open_sound();
    void open_fixed_sound(const SDL_AudioSpec& spec);
    void run();
    bool sound_step(std::vector<std::int16_t>& buffer, std::uint64_t skip_frames);
    bool video_step(Frame& previous, Frame& current);
    void emit(const Frame& previous, const Frame& current, const Frame& next,
              std::uint64_t started_ns);
    Frame take_free();
    void give_back(Frame frame);
    bool restart_loop();
    void advance_clock(std::uint64_t elapsed_ns);
    /// Fixed clock: takes the sound of `elapsed_ns` from the stream, waiting for the decoder.
    void take_fixed_sound(std::uint64_t elapsed_ns);
    void take_fixed_sound_piece(std::uint64_t ns);
    /// Fixed clock: waits until the decoder has made every picture that the play clock has reached.
    void wait_for_due_pictures();
    bool due_pictures_known() const;
    /// Wakes a main thread that waits on the decoder; the decode thread calls it after each step.
    void note_progress();
    bool take_due_picture(Frame& picture);
    bool due(const Frame& frame) const;
    void upload(SDL_Renderer* renderer, const Frame& picture);
    bool sound_done() const;
    std::uint64_t sound_frames_played() const;
    std::uint64_t queued_sound_frames() const;
    double movie_time(const Frame& frame) const;
    std::uint64_t now() const;

    std::unique_ptr<Movie> movie_;
    MovieFactory factory_;
    MovieInfo info_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> paused_{false};
    std::atomic<bool> video_ended_{true};
    std::atomic<bool> audio_ended_{true};
    std::atomic<bool> two_fields_{false};
    bool fixed_clock_ = false;
    FieldLayoutDetector detector_;
    double start_seconds_ = 0.0;
    std::uint64_t skip_frames_ = 0;

    mutable std::mutex mutex_;
    /// Signalled under `mutex_` whenever the decoder queues a picture or sound, or ends.
    std::condition_variable progress_;
    std::deque<Frame> ready_;
    std::vector<Frame> free_;
    PlayerStats stats_;

    SDL_AudioStream* stream_ = nullptr;
    std::atomic<std::uint64_t> sound_frames_read_{0};
    /// Set when the movie began on the fixed clock: its stream drains into this, not a device.
    std::optional<FixedClockSink> sound_sink_;
    /// The sound frames taken by the sink.
    std::uint64_t sound_frames_taken_ = 0;
    float volume_ = 0.8f;

    SDL_Texture* texture_ = nullptr;
    int texture_width_ = 0;
    int texture_height_ = 0;
    bool shown_two_fields_ = false;
    bool held_two_fields_ = false;
    bool holding_ = false;
    double clock_seconds_ = 0.0;
    double shown_time_ = 0.0;
    std::uint64_t previous_update_ = 0;
};

}  // namespace trov::video
