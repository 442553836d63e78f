#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/audio_output.h"
#include "audio/bgm_player.h"
#include "audio/disc_music_streams.h"
#include "audio/disc_tunes.h"
#include "audio/mixer/sequencer.h"
#include "audio/mixer/voice_mixer.h"
#include "audio/music_channel.h"
#include "audio/music_clock.h"

namespace trov {

/// The program's sound: the voices, with the sequenced music on them, and one piece of streamed
/// music. Starting either kind of music stops the other. Failures are logged and answered with
/// false. Main thread only, and it must be destroyed before SDL shuts down.
class AudioEngine {
public:
    static constexpr float kDefaultVolume = 0.8f;

    /// An empty name is the system's default device.
    explicit AudioEngine(std::string device_name = {});

    // The device.
    /// 0 while none is open.
    std::uint32_t device() const { return output.device(); }
    const std::string& device_name() const { return output.device_name(); }
    static std::vector<std::string> playback_devices() { return AudioOutput::playback_devices(); }
    void set_output_device(std::string name) { output.set_device(std::move(name)); }
    void device_event(const SDL_Event& event) { output.device_event(event); }
    void retry() { output.retry(); }
    /// Called once a frame with the frame's time; under a fixed clock the sound advances by
    /// exactly that much, and otherwise the device takes it at its own pace.
    void advance_fixed_clock(std::uint64_t ns);

    // The player's volumes, 0..1.
    float music_volume() const { return music_volume_; }
    float sfx_volume() const { return sfx_volume_; }
    void set_music_volume(float volume);
    void set_sfx_volume(float volume);
    /// The level that the game plays the current stream at.
    void set_stream_level(float level);
    /// A further gain, which matches the loudness of the player's songs.
    void set_stream_trim(float trim);

    // Sequenced music. A music file in "music/" that is named after a tune is streamed instead.
    const std::vector<sound::MusicEntry>& music_index(const Vfs& vfs);
    /// The path of that file, or empty.
    std::string sequence_file(const Vfs& vfs, int sequence);
    bool play_sequence(const Vfs& vfs, int sequence, float level = 1.0f);
    /// A tune's name, or "bgm:" and a music number, which loops unless ":once" follows.
    bool play_sequence(const Vfs& vfs, const std::string& name, float level = 1.0f);
    /// The disc or the mods have changed.
    void forget_disc_music();

    // Streamed music. `resume` also ends a pause.
    /// An ADS file of the game's. One that the disc holds whole is read in place, through room
    /// that is made once.
    bool play_music(const Vfs& vfs, const std::string& path, bool loop, float level = 1.0f,
                    bool resume = true);
    /// Room for playing that file of the game's later without new memory.
    void keep_music_room(const Vfs& vfs, const std::string& path);
    /// A file of the player's.
    bool play_music_file(const std::string& path, bool loop, float level, bool resume, float trim);
    /// `name` is for the log.
    bool start_stream(std::unique_ptr<MusicStream> stream, const std::string& name, float level,
                      bool resume, float trim = 1.0f);
    void stop_stream();
    /// Only streamed music can be paused.
    void pause_music() { set_music_paused(true); }
    void resume_music() { set_music_paused(false); }

    // Either kind. Times are in seconds.
    void stop_music();
    bool music_playing() const;
    double music_position() const;
    /// Without what is still on its way to the speakers. By the game's clock instead when no
    /// device plays, so that what is timed on the music goes on without one.
    double music_audible_position();
    double music_length() const;

    // For video export: the device falls silent and sound advances only as it is captured.
    void begin_capture();
    /// Interleaved stereo at 48 kHz. The music advances whether or not it is mixed in.
    void capture(std::int16_t* out, std::size_t frames, bool with_music);
    void end_capture();

    VoiceMixer mixer;
    Sequencer sequencer;
    bgm::Player bgm;
    /// The sequence that the streaming file stands in for, or -1.
    std::atomic<int> file_sequence = -1;

private:
    void feed_voices(SDL_AudioStream* stream, int bytes);
    /// The stream stays its owner's.
    bool start_borrowed_stream(MusicStream& stream, const std::string& name, float level,
                               bool resume);
    /// What follows the start of a piece on the channel.
    void went_on(const std::string& name, std::uint32_t rate, std::uint32_t channels, float level,
                 bool resume, float trim);
    float stream_gain() const;
    void apply_stream_gain();
    const DiscTunes& load_sequences(const Vfs& vfs);
    void stop_outdated_tune();
    void set_music_paused(bool paused);
    bool music_timed_by_clock() const;
    bool play_sequence_file(const Vfs& vfs, const std::string& path, int sequence, float level);

    float music_volume_ = kDefaultVolume;
    float sfx_volume_ = kDefaultVolume;
    float stream_level = 1.0f;
    float stream_trim = 1.0f;
    std::optional<DiscTunes> tunes;
    /// The tunes are out of date, and go as soon as none is playing.
    bool forget_pending = false;
    /// Before the channel that reads them.
    DiscMusicStreams disc_streams;
    MusicChannel music;
    MusicClock music_clock;
    /// The audio thread's.
    Samples voice_buffer;
    /// Last, because its callbacks use the rest.
    AudioOutput output;
};

}  // namespace trov
