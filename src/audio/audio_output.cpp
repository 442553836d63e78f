/*
 * Keeps two SDL streams alive for the whole run and moves them from device to device beneath the
 * music and voices they carry. The constructor tries a device once on the calling thread; later
 * switches and retries are left to a worker thread, started on first need. Requests pass to it
 * under request_mutex, while switch_mutex covers the bound devices, which pausing also touches.
 * With a fixed clock neither device nor worker exists, and advance_fixed_clock drains the streams
 * instead.
 */
#include "audio/audio_output.h"

#include <SDL3/SDL_events.h>
#include <SDL3/SDL_thread.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "audio/formats.h"
#include "core/log/log.h"
#include "core/sdl/thread_memory.h"
#include "core/time/frame_clock.h"

namespace trov {
namespace {

using Lock = std::lock_guard<std::mutex>;

constexpr SDL_AudioDeviceID kDefaultDevice = SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK;

struct NamedDevice {
    SDL_AudioDeviceID id;
    std::string name;
};

/// The first device of each name.
std::vector<NamedDevice> named_devices() {
    std::vector<NamedDevice> devices;
    int count = 0;
    SDL_AudioDeviceID* ids = SDL_GetAudioPlaybackDevices(&count);
    for (int i = 0; i < count; ++i) {
        const char* name = SDL_GetAudioDeviceName(ids[i]);
        // A device is chosen by name, so a second one of the same name could never be picked and
        // is left out.
        if (name && *name && std::ranges::count(devices, name, &NamedDevice::name) == 0) {
            devices.push_back({ids[i], name});
        }
    }
    SDL_free(ids);
    return devices;
}

SDL_AudioDeviceID find_playback_device(const std::string& name) {
    const std::vector<NamedDevice> devices = named_devices();
    const auto found = std::ranges::find(devices, name, &NamedDevice::name);
    // An empty name is never in the list, so it too ends at the system's default.
    return found == devices.end() ? kDefaultDevice : found->id;
}

void SDLCALL on_more_wanted(void* feed, SDL_AudioStream* stream, int bytes, int) {
    // SDL also calls when the stream already holds enough, with 0 bytes wanted.
    if (bytes > 0) {
        (*static_cast<AudioOutput::Feed*>(feed))(stream, bytes);
    }
}

SDL_AudioStream* create_stream(const SDL_AudioSpec& spec, AudioOutput::Feed& feed) {
    SDL_AudioStream* stream = SDL_CreateAudioStream(&spec, &spec);
    // SDL keeps the feed's address, so the feed must stay where it is for as long as the stream
    // lives.
    if (stream && !SDL_SetAudioStreamGetCallback(stream, on_more_wanted, &feed)) {
        SDL_DestroyAudioStream(std::exchange(stream, nullptr));
    }
    return stream;
}

bool rebind(SDL_AudioStream* stream, SDL_AudioDeviceID from, SDL_AudioDeviceID to) {
    // A pause belongs to the device, not the stream, so it is carried over before the stream
    // arrives; otherwise paused music would sound after a switch. An id of 0 means no device on
    // that side.
    if (from != 0 && to != 0 && SDL_AudioDevicePaused(from)) {
        SDL_PauseAudioDevice(to);
    }
    SDL_UnbindAudioStream(stream);
    if (to != 0 && !SDL_BindAudioStream(to, stream)) {
        log_message(LogLevel::error, "Cannot move an audio stream: %s", SDL_GetError());
        return false;
    }
    return true;
}

/// 1, 2, 4, 8 and 16 seconds, then 30.
std::chrono::seconds retry_delay(int failures) {
    // Four failures give 1 << 3, or 8 s; six give 32, cut to 30. The clamp stops the shift from
    // growing with further failures, and turns 0 into 1 s.
    return std::chrono::seconds(std::min(1 << (std::clamp(failures, 1, 6) - 1), 30));
}

}  // namespace

AudioOutput::AudioOutput(std::string device_name, Feed feed_music, Feed feed_voices)
    : music{std::move(feed_music)},
      voices{std::move(feed_voices)},
      wanted_name(std::move(device_name)) {
    music.stream = create_stream(kMusicSpec, music.feed);
    voices.stream = create_stream(kVoiceSpec, voices.feed);
    if (!music.stream || !voices.stream) {
        log_message(LogLevel::error, "Audio unavailable: %s", SDL_GetError());
        // Both go if either is missing, so that a null music stream alone tells request_switch
        // that there is no audio.
        SDL_DestroyAudioStream(std::exchange(music.stream, nullptr));
        SDL_DestroyAudioStream(std::exchange(voices.stream, nullptr));
    } else if (frame_clock::fixed()) {
        music_sink.emplace(kMusicSpec.freq, SDL_AUDIO_FRAMESIZE(kMusicSpec));
        voice_sink.emplace(kVoiceSpec.freq, SDL_AUDIO_FRAMESIZE(kVoiceSpec));
        log_message(LogLevel::info, "Audio output: none, the sound follows the fixed clock");
    } else if (!use_device(find_playback_device(wanted_name))) {
        request_switch();
    }
}

AudioOutput::~AudioOutput() {
    // The worker must be gone before the streams are, since it may be rebinding them. Setting quit
    // under the lock keeps it from slipping in between the worker's check and its wait.
    if (switcher.joinable()) {
        {
            const Lock lock(request_mutex);
            quit = true;
        }
        request_made.notify_one();
        switcher.join();
    }
    SDL_DestroyAudioStream(voices.stream);
    SDL_DestroyAudioStream(music.stream);
    close_devices(bound);
}

std::vector<std::string> AudioOutput::playback_devices() {
    std::vector<std::string> names;
    for (NamedDevice& device : named_devices()) {
        names.push_back(std::move(device.name));
    }
    return names;
}

/// Both or neither.
AudioOutput::Devices AudioOutput::open_devices(std::uint32_t device) {
    Devices opened{SDL_OpenAudioDevice(device, &kMusicSpec)};
    opened.voices = opened.music ? SDL_OpenAudioDevice(device, &kVoiceSpec) : 0;
    if (!opened.voices) {
        // Clears both ids, so callers need only test the music one.
        close_devices(std::exchange(opened, {}));
    }
    return opened;
}

void AudioOutput::close_devices(Devices devices) {
    for (const SDL_AudioDeviceID id : {devices.voices, devices.music}) {
        if (id != 0) {
            SDL_CloseAudioDevice(id);
        }
    }
}

void AudioOutput::note_open_failure() {
    // Only the first failure in a row is a warning, which keeps retries from filling the log. The
    // count also sets the delay before the next try.
    if (++open_failures == 1) {
        log_message(LogLevel::warning, "Cannot open audio device: %s", SDL_GetError());
    } else {
        log_message(LogLevel::debug, "Cannot open audio device (retry): %s", SDL_GetError());
    }
}

bool AudioOutput::use_device(std::uint32_t device) {
    Devices opened = open_devices(device);
    if (!opened.music) {
        note_open_failure();
        if (device == kDefaultDevice || device_ == kDefaultDevice) {
            // When a named device fails while the default is in use, the sound stays there and
            // that counts as success. When the default itself fails, the answer is false.
            return device != kDefaultDevice;
        }
        device = kDefaultDevice;
        opened = open_devices(device);
    }
    if (!opened.music) {
        log_message(LogLevel::debug, "Cannot open the default audio device either: %s",
                    SDL_GetError());
        return false;
    }
    open_failures = 0;
    if (!move_streams(opened)) {
        return false;
    }
    // Recorded only after the streams have moved, so the id never names a device that failed to
    // take them.
    device_ = device;
    const char* name = SDL_GetAudioDeviceName(opened.music);
    log_message(LogLevel::info, "Audio output: %s%s",
                device == kDefaultDevice ? "system default, " : "", name ? name : "?");
    return true;
}

/// Closes the devices that end up unused, the old or the new.
bool AudioOutput::move_streams(Devices to) {
    std::unique_lock lock(switch_mutex);
    const bool moved = rebind(music.stream, bound.music, to.music) &&
                       rebind(voices.stream, bound.voices, to.voices);
    if (moved) {
        // After the swap `to` holds the old devices; without it, the new ones. Either way `to` is
        // what has to be closed.
        std::swap(bound, to);
    } else {
        // Back to the old devices. They still have their own pause state, so nothing is carried
        // over and the source is given as 0.
        rebind(music.stream, 0, bound.music);
        rebind(voices.stream, 0, bound.voices);
    }
    // Released before closing, so that pause_music need not wait for it.
    lock.unlock();
    close_devices(to);
    return moved;
}

void AudioOutput::set_device(std::string name) {
    wanted_name = std::move(name);
    request_switch();
}

void AudioOutput::device_event(const SDL_Event& event) {
    if (event.adevice.recording) {
        return;
    }
    // The format may have changed under the same id, so music_latency must ask again.
    latency_device = 0;
    // SDL itself follows the system's default, so only a named device needs looking for.
    if (event.type != SDL_EVENT_AUDIO_DEVICE_FORMAT_CHANGED &&
        (!wanted_name.empty() || device_ == 0)) {
        request_switch();
    }
}

void AudioOutput::retry() {
    if (device_ == 0) {
        request_switch();
    }
}

void AudioOutput::request_switch() {
    if (!music.stream || fixed_sink()) {
        return;
    }
    const Lock lock(request_mutex);
    // The worker reads this copy under the lock and never wanted_name, which belongs to the main
    // thread. Several requests before it wakes become one, for the latest name.
    requested_name = wanted_name;
    switch_requested = true;
    if (!switcher.joinable()) {
        switcher = std::thread(&AudioOutput::run_switcher, this);
    }
    request_made.notify_one();
}

void AudioOutput::run_switcher() {
    const SdlThreadMemory released_at_exit;
    // Also catches a request made while the worker was busy opening a device, when a notification
    // alone would be lost.
    const auto woken = [this] { return switch_requested || quit; };
    while (true) {
        std::unique_lock lock(request_mutex);
        if (device_ != 0) {
            request_made.wait(lock, woken);
        } else {
            // With no device open the wait runs out after the delay, and the loop tries again
            // without a request.
            request_made.wait_for(lock, retry_delay(open_failures), woken);
        }
        if (quit) {
            return;
        }
        switch_requested = false;
        const std::string name = requested_name;
        // Opening a device can be slow, and the main thread must be able to leave a request
        // meanwhile.
        lock.unlock();
        if (const SDL_AudioDeviceID wanted = find_playback_device(name); wanted != device_) {
            use_device(wanted);
        }
    }
}

void AudioOutput::advance_fixed_clock(std::uint64_t ns) {
    if (!fixed_sink()) {
        return;
    }
    // A paused device takes nothing, and its music waits where it stood.
    const std::int64_t music_frames = music_sink->frames_for(ns);
    if (!sink_music_paused) {
        music_sink->drain(music.stream, music_frames);
    }
    voice_sink->drain(voices.stream, voice_sink->frames_for(ns));
}

void AudioOutput::pause_music(bool paused) {
    sink_music_paused = paused;
    // Keeps the worker from swapping or closing the device between the test and the call.
    const Lock lock(switch_mutex);
    if (bound.music != 0) {
        (paused ? SDL_PauseAudioDevice : SDL_ResumeAudioDevice)(bound.music);
    }
}

double AudioOutput::music_latency() {
    const SDL_AudioDeviceID device = SDL_GetAudioStreamDevice(music.stream);
    if (std::exchange(latency_device, device) != device) {
        SDL_AudioSpec spec{};
        int frames = 0;
        const bool known = SDL_GetAudioDeviceFormat(device, &spec, &frames) && spec.freq > 0;
        // A device buffer of 1024 frames at 48000 Hz is about 0.021 s. The result is kept until
        // the device changes or an event clears latency_device.
        latency = known ? static_cast<double>(frames) / spec.freq : 0.0;
    }
    return latency;
}

}  // namespace trov
