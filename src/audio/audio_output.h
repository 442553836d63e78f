#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "audio/fixed_clock_sink.h"

struct SDL_AudioStream;
union SDL_Event;

namespace trov {

/// The two SDL streams, music and voices, and the device that they play on. A thread of its own
/// moves them between devices and keeps trying when none will open. While the game's clock is
/// fixed no device opens: the streams drain into fixed-clock sinks, one frame's sound a frame.
/// Call it from the main thread.
class AudioOutput {
public:
    /// Called on SDL's audio thread, with the stream locked, to put about that many bytes into it.
    using Feed = std::function<void(SDL_AudioStream* stream, int bytes)>;

    /// An empty name is the system's default device.
    AudioOutput(std::string device_name, Feed feed_music, Feed feed_voices);
    ~AudioOutput();

    /// Both are null when SDL has no audio.
    SDL_AudioStream* music_stream() const { return music.stream; }
    SDL_AudioStream* voice_stream() const { return voices.stream; }
    /// SDL's id of the device in use; 0 for none.
    std::uint32_t device() const { return device_; }
    /// The device that was asked for.
    const std::string& device_name() const { return wanted_name; }
    static std::vector<std::string> playback_devices();

    void set_device(std::string name);
    void device_event(const SDL_Event& event);
    /// Tries again now, if no device is open.
    void retry();
    void pause_music(bool paused);
    /// True when the streams drain by the game's clock instead of into a device.
    bool fixed_sink() const { return music_sink.has_value(); }
    /// With fixed sinks, takes the sound of the next `ns` from both streams; else nothing.
    void advance_fixed_clock(std::uint64_t ns);
    /// The seconds of sound that the music's device holds; 0 when it will not say.
    double music_latency();

private:
    struct Channel {
        Feed feed;
        SDL_AudioStream* stream = nullptr;
    };
    /// Each stream has a logical device to itself, so that it can be paused alone.
    struct Devices {
        std::uint32_t music = 0;
        std::uint32_t voices = 0;
    };

    static Devices open_devices(std::uint32_t device);
    static void close_devices(Devices devices);
    bool use_device(std::uint32_t device);
    void note_open_failure();
    bool move_streams(Devices to);
    void request_switch();
    void run_switcher();

    Channel music;
    Channel voices;
    std::optional<FixedClockSink> music_sink;
    std::optional<FixedClockSink> voice_sink;
    bool sink_music_paused = false;
    std::string wanted_name;
    std::uint32_t latency_device = 0;
    double latency = 0;

    std::atomic<std::uint32_t> device_ = 0;
    std::atomic<int> open_failures = 0;
    /// Guards binding and pausing.
    std::mutex switch_mutex;
    Devices bound;

    /// Guards the request.
    std::mutex request_mutex;
    std::condition_variable request_made;
    std::string requested_name;
    bool switch_requested = false;
    bool quit = false;
    std::thread switcher;
};

}  // namespace trov
