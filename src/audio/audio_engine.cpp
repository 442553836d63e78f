/*
 * Joins two sources of music, sequences played on the mixer's voices and a decoded stream on a
 * channel, and feeds both to the two streams of the audio output. A start of streamed music passes
 * through start_stream or start_borrowed_stream, which silence the sequencer before went_on sets
 * clock, gain and pause; a sequence start calls stop_stream first. The sequencer has no timer of
 * its own and moves only while the mixer mixes, either for the device in feed_voices or for an
 * export in capture. Tunes are loaded from the disc on first use and kept until they are marked
 * outdated and nothing plays them.
 */
#include "audio/audio_engine.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "audio/files/ads_stream.h"
#include "audio/formats.h"
#include "audio/music/music_file.h"
#include "core/log/log.h"
#include "core/maths/numeric.h"
#include "core/text/strings.h"
#include "core/time/frame_clock.h"
#include "disc/files/volume.h"
#include "disc/vfs.h"

namespace trov {
namespace {

constexpr std::string_view kNumberPrefix = "bgm:";
/// The mixer's master volume, so that both kinds of music are equally loud.
constexpr float kHeadroom = 0.5f;

// Brings a volume into 0..1: 1.7 becomes 1, -0.2 becomes 0. NaN fails the comparison and so
// becomes 0 as well, and cannot reach the gains.
float unit_volume(float volume) {
    return volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
}

/// A file that is not on the disc as it stands, read whole; null when there is no such file.
std::unique_ptr<MusicStream> open_game_music(const Vfs& vfs, const std::string& path, bool loop) {
    std::optional<Bytes> file = vfs.read(path);
    if (!file) {
        return nullptr;
    }
    const auto bytes = std::make_shared<const Bytes>(std::move(*file));
    return open_ads_music(memory_range_reader(bytes), bytes->size(), loop);
}

}  // namespace

AudioEngine::AudioEngine(std::string device_name)
    : output(
          std::move(device_name),
          [this](SDL_AudioStream* stream, int bytes) { music.feed(stream, bytes); },
          [this](SDL_AudioStream* stream, int bytes) { feed_voices(stream, bytes); }) {
    mixer.set_reverb(SpuReverb::kStudioC, SpuReverb::kRestingDepth, SpuReverb::kRestingDepth);
    // The interval is the mixer's rate divided by the sequencer's, so tempo follows the samples
    // mixed and not the time of day. If mixing stops, the sequence stands still with it.
    mixer.set_tick_hook([this] { sequencer.update(mixer); },
                        VoiceMixer::kRate / sequencer.update_rate());
    // The setters are called with the fields' own defaults to hand these on to the mixer's buses
    // and the SDL stream.
    set_music_volume(music_volume_);
    set_sfx_volume(sfx_volume_);
}

void AudioEngine::feed_voices(SDL_AudioStream* stream, int bytes) {
    // During a capture only capture() may advance the mixer; mixing here too would take sound away
    // from the exported video.
    if (music.capturing()) {
        return;
    }
    // A request smaller than one frame still yields one frame. The buffer holds two samples a
    // frame, left and right.
    const int frames = std::max(bytes / kVoiceFrameBytes, 1);
    voice_buffer.resize(2 * frames);
    mixer.mix(voice_buffer.data(), frames);
    SDL_PutAudioStreamData(stream, voice_buffer.data(), frames * kVoiceFrameBytes);
}

void AudioEngine::set_music_volume(float volume) {
    music_volume_ = unit_volume(volume);
    // The player's volume takes two routes: this bus for sequenced voices, and the stream's gain
    // for streamed music. Both must be set, as either kind may be playing or start next.
    mixer.set_bus_gain(VoiceBus::music, music_volume_);
    apply_stream_gain();
}

void AudioEngine::set_sfx_volume(float volume) {
    sfx_volume_ = unit_volume(volume);
    mixer.set_bus_gain(VoiceBus::sfx, sfx_volume_);
}

void AudioEngine::set_stream_level(float level) {
    // std::exchange hands back the old level, so SDL is called only when the value changes and a
    // caller may set it every frame.
    if (std::exchange(stream_level, level) != level) {
        apply_stream_gain();
    }
}

void AudioEngine::set_stream_trim(float trim) {
    if (std::exchange(stream_trim, trim) != trim) {
        apply_stream_gain();
    }
}

// The one formula for streamed music's gain. SDL applies it on the way to the device, and
// capture() applies it by hand, so a change here reaches both.
float AudioEngine::stream_gain() const {
    return bgm::stream_gain(stream_level, music_volume_) * kHeadroom * stream_trim;
}

void AudioEngine::apply_stream_gain() {
    SDL_SetAudioStreamGain(output.music_stream(), stream_gain());
}

const DiscTunes& AudioEngine::load_sequences(const Vfs& vfs) {
    // Outdated tunes stay loaded while the sequencer is active, since it plays from them. The
    // reference returned below therefore holds only until a later call drops them.
    if (forget_pending && !sequencer.active()) {
        forget_pending = false;
        tunes.reset();
    }
    if (!tunes) {
        tunes = DiscTunes::load(vfs);
        sequencer.set_sequences(tunes->sequences);
        sequencer.set_instruments(tunes->instruments);
    }
    return *tunes;
}

const std::vector<sound::MusicEntry>& AudioEngine::music_index(const Vfs& vfs) {
    return load_sequences(vfs).index;
}

void AudioEngine::forget_disc_music() {
    bgm.forget_index();
    // The tunes are only marked here; load_sequences drops them once the sequencer is idle.
    forget_pending = true;
}

// Must run before load_sequences when a new tune is to start, or the still active sequencer would
// keep the old disc's tunes in use.
void AudioEngine::stop_outdated_tune() {
    if (forget_pending) {
        sequencer.stop(mixer);
    }
}

std::string AudioEngine::sequence_file(const Vfs& vfs, int sequence) {
    return load_sequences(vfs).replacement_file(vfs, sequence);
}

bool AudioEngine::play_sequence_file(const Vfs& vfs, const std::string& path, int sequence,
                                     float level) {
    // Stays null when the file is missing or its reader throws. start_stream refuses null, so each
    // of these failures ends in the same fallback to the sequence.
    std::unique_ptr<MusicStream> stream;
    try {
        if (std::optional<Vfs::Stream> file = vfs.open_stream(path)) {
            stream = open_music_reader(file->size, file->read, music_file_type(path), true);
        }
    } catch (const std::exception& error) {
        log_message(LogLevel::error, "Cannot play %s: %s", path.c_str(), error.what());
    }
    if (!start_stream(std::move(stream), path, level, true)) {
        log_message(LogLevel::warning, "Cannot decode %s; playing sequence %d", path.c_str(),
                    sequence);
        return false;
    }
    // Set after start_stream, which resets it to -1 for every new stream.
    file_sequence = sequence;
    return true;
}

bool AudioEngine::play_sequence(const Vfs& vfs, int sequence, float level) {
    stop_outdated_tune();
    if (!load_sequences(vfs).sequences) {
        return false;
    }
    // A replacement file is tried first; if it cannot be played, the sequence itself takes over.
    const std::string file = sequence_file(vfs, sequence);
    if (!file.empty() && play_sequence_file(vfs, file, sequence, level)) {
        return true;
    }
    // The stream ends before the sequencer starts, and remains stopped even if the sequence then
    // fails to play.
    stop_stream();
    sequencer.set_master_volume(bgm::sequence_volume(level));
    if (!sequencer.play(mixer, sequence)) {
        return false;
    }
    // Comes after stop_stream, which stops this clock.
    music_clock.start(frame_clock::now_ns());
    log_message(LogLevel::info, "Playing sequence %d", sequence);
    return true;
}

bool AudioEngine::play_sequence(const Vfs& vfs, const std::string& name, float level) {
    if (name.starts_with(kNumberPrefix)) {
        // "bgm:12:once" leaves "12:once" after the prefix, which gives tune 12 played a single
        // time; "bgm:12" gives the same tune looped.
        const int tune = leading_int(name.substr(kNumberPrefix.size()));
        return bgm.play_if_different(*this, vfs, tune, 0, !contains(name, ":once"), level);
    }
    stop_outdated_tune();
    const DiscTunes& loaded = load_sequences(vfs);
    if (const sound::MusicEntry* entry = loaded.find(name)) {
        return play_sequence(vfs, static_cast<int>(entry->sequence), level);
    }
    // Without any sequences on the disc a missing name is no surprise, so it goes unlogged.
    if (loaded.sequences) {
        log_message(LogLevel::error, "No sequenced music named %s", name.c_str());
    }
    return false;
}

bool AudioEngine::play_music(const Vfs& vfs, const std::string& path, bool loop, float level,
                             bool resume) {
    try {
        if (const Volume::Entry* file = vfs.file_in_place(path)) {
            // disc_streams keeps ownership of this stream, and the channel only borrows it. A file
            // that cannot be read in place takes the other path, where the channel is given a
            // stream of its own.
            AdsStream& stream = disc_streams.open(*vfs.volume(), *file, loop, music);
            return start_borrowed_stream(stream, path, level, resume);
        }
        return start_stream(open_game_music(vfs, path, loop), path, level, resume);
    } catch (const std::exception& error) {
        log_message(LogLevel::error, "Cannot play %s: %s", path.c_str(), error.what());
        return false;
    }
}

void AudioEngine::keep_music_room(const Vfs& vfs, const std::string& path) {
    try {
        if (const Volume::Entry* file = vfs.file_in_place(path)) {
            disc_streams.keep_room(*vfs.volume(), *file, music);
        }
    } catch (const std::exception&) {
        // Its start says why it cannot play.
    }
}

bool AudioEngine::play_music_file(const std::string& path, bool loop, float level, bool resume,
                                  float trim) {
    return start_stream(open_music_file(path, loop), path, level, resume, trim);
}

bool AudioEngine::start_stream(std::unique_ptr<MusicStream> stream, const std::string& name,
                               float level, bool resume, float trim) {
    // Checked before anything is stopped, so a failed start leaves the current music playing.
    if (!stream || !output.music_stream()) {
        return false;
    }
    sequencer.stop(mixer);
    file_sequence = -1;
    // Read before the move below, after which the stream is no longer ours to ask.
    const std::uint32_t rate = stream->sample_rate();
    const std::uint32_t channels = stream->channels();
    music.play(output.music_stream(), std::move(stream));
    went_on(name, rate, channels, level, resume, trim);
    return true;
}

bool AudioEngine::start_borrowed_stream(MusicStream& stream, const std::string& name, float level,
                                        bool resume) {
    if (!output.music_stream()) {
        return false;
    }
    sequencer.stop(mixer);
    file_sequence = -1;
    const std::uint32_t rate = stream.sample_rate();
    const std::uint32_t channels = stream.channels();
    music.play_borrowed(output.music_stream(), stream);
    went_on(name, rate, channels, level, resume, 1.0f);
    return true;
}

void AudioEngine::went_on(const std::string& name, std::uint32_t rate, std::uint32_t channels,
                          float level, bool resume, float trim) {
    music_clock.start(frame_clock::now_ns());
    // Level and trim are written directly instead of through their setters, so that the gain is
    // applied once, with both new values.
    stream_level = level;
    stream_trim = trim;
    apply_stream_gain();
    if (resume) {
        resume_music();
    }
    // The trim is a linear factor shown in decibels: 0.5 gives 20 * log10(0.5), or -6.0 dB. A trim
    // of exactly 1 is left out.
    const std::string gain = trim == 1.0f ? "" : strprintf(", %+.1f dB", 20 * std::log10(trim));
    log_message(LogLevel::info, "Playing %s (%u Hz, %u ch, %.0f s%s)", name.c_str(), rate, channels,
                music.length(), gain.c_str());
}

void AudioEngine::stop_stream() {
    file_sequence = -1;
    music.play(output.music_stream(), nullptr);
    music_clock.stop();
    // Ends a pause as well, so that the next piece does not start on a paused device.
    resume_music();
}

void AudioEngine::set_music_paused(bool paused) {
    output.pause_music(paused);
    // The clock must pause along with the output, because it gives the music's time when no device
    // is open.
    music_clock.set_paused(paused, frame_clock::now_ns());
}

void AudioEngine::stop_music() {
    stop_stream();
    sequencer.stop(mixer);
}

bool AudioEngine::music_playing() const {
    return sequencer.active() || music.playing();
}

double AudioEngine::music_position() const {
    return sequencer.active() ? static_cast<double>(sequencer.updates()) / sequencer.update_rate()
                              : music.position();
}

/// With no device nothing plays at all, so the stream's position says nothing of the game's time.
/// The fixed-clock sink and a capture are the exceptions: they take the music at the pace of the
/// frames.
bool AudioEngine::music_timed_by_clock() const {
    return !music.capturing() && !output.fixed_sink() && output.device() == 0;
}

void AudioEngine::advance_fixed_clock(std::uint64_t ns) {
    // A capture takes the sound itself, at the pace of the frames that it records.
    if (!music.capturing()) {
        output.advance_fixed_clock(ns);
    }
}

// Picks the source of time in order: the clock when no device plays, then the sequencer, then the
// stream. A stream's delivered time less the latency is held at 0, so 0.02 s delivered with 0.05 s
// of latency gives 0 and not -0.03.
double AudioEngine::music_audible_position() {
    if (music_timed_by_clock()) {
        return music_clock.seconds(frame_clock::now_ns());
    }
    if (sequencer.active()) {
        return music_position();
    }
    // A capture or a fixed sink takes samples directly, with no device buffer to wait for.
    const double latency = music.capturing() || output.fixed_sink() ? 0.0 : output.music_latency();
    return std::max(music.delivered_position(output.music_stream()) - latency, 0.0);
}

double AudioEngine::music_length() const {
    const int sequence = sequencer.current();
    // With no current sequence, or one outside the table of lengths, the answer is the stream's
    // length.
    return tunes && sequence >= 0 && sequence < std::ssize(tunes->seconds)
               ? tunes->seconds[sequence]
               : music.length();
}

void AudioEngine::begin_capture() {
    if (!music.capturing()) {
        music.begin_capture(output.music_stream());
        // Drops voices already queued for the device. Capturing has begun by now, so feed_voices
        // will not fill the stream again.
        SDL_ClearAudioStream(output.voice_stream());
        log_message(LogLevel::info, "Audio: capturing (the device silent)");
    }
}

void AudioEngine::capture(std::int16_t* out, std::size_t frames, bool with_music) {
    // The mixer writes the voices into the output first, and the loop below adds the music on top.
    mixer.mix(out, frames);
    Samples piece(2 * frames);
    music.capture(piece);
    const float gain = with_music ? stream_gain() : 0.0f;
    for (std::size_t i = 0; i < piece.size(); ++i) {
        // The sum is rounded once and clamped: a voice sample of 30000 plus a music sample of
        // 10000 at gain 0.5 makes 35000, stored as 32767 instead of wrapping round to a negative
        // value.
        out[i] = saturate_round<std::int16_t>(piece[i] * gain + out[i]);
    }
}

void AudioEngine::end_capture() {
    if (music.capturing()) {
        music.end_capture();
        log_message(LogLevel::info, "Audio: capture ended");
    }
}

}  // namespace trov
