#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "audio/mixer/spu_reverb.h"
#include "audio/mixer/voice.h"

namespace trov {

/// A started voice. It goes stale when the voice ends or is taken for another sound, and calls
/// with a stale one do nothing. 0 is no voice.
using VoiceId = std::uint32_t;

/// The sound processor's 48 voices, mixed to 16-bit stereo at 48 kHz.
///
/// Any thread may call anything, and no call waits for a render: a block is rendered from a copy
/// of the voices, and changes made meanwhile are applied at once and again on top of the result.
class VoiceMixer {
public:
    using Interpolation = trov::Interpolation;

    static constexpr int kRate = 48000;
    static constexpr int kVoiceCount = 48;
    /// The last two are only started by `key_on_spare`.
    static constexpr int kPooledVoices = 46;

    VoiceMixer();

    /// Takes a free voice, or else the least important one that is no more important than the new
    /// sound. 0 when there is none or the sample lies outside its data.
    VoiceId key_on(const VoiceParams& params);
    /// `n` is 0 or 1.
    VoiceId key_on_spare(int n, const VoiceParams& params);
    void key_off(VoiceId id);
    /// Ends it without a release.
    void stop(VoiceId id);
    void stop_all();
    void set_pitch(VoiceId id, std::uint16_t pitch);
    void set_volume(VoiceId id, std::int16_t left, std::int16_t right);
    void set_priority(VoiceId id, std::uint8_t priority);

    bool playing(VoiceId id) const;
    bool releasing(VoiceId id) const;
    /// 0..1.
    float envelope(VoiceId id) const;
    int active_voices() const;

    /// 0..2.
    void set_master_volume(float volume);
    /// 0..1.
    void set_bus_gain(VoiceBus bus, float gain);
    float bus_gain(VoiceBus bus) const;
    void set_interpolation(Interpolation interpolation);
    Interpolation interpolation() const;
    /// Asking for the mode in force keeps the tail.
    void set_reverb(int mode, std::int16_t left, std::int16_t right);
    void set_reverb_depth(std::int16_t left, std::int16_t right);
    int reverb_mode() const;
    std::int16_t reverb_depth() const;

    /// The hook runs inside `mix` every `interval` frames. It may do anything but call `mix`.
    void set_tick_hook(std::function<void()> hook, unsigned interval);
    /// Fills interleaved stereo frames. It does not allocate.
    void mix(std::int16_t* out, std::size_t frames);

    /// Whether sounds behind the listener get one channel inverted. Those who play them read it.
    std::atomic<bool> surround_cue = false;

private:
    struct Slot {
        Voice voice;
        /// Tells this sound's id from those of the slot's earlier sounds.
        std::uint32_t generation = 1;
        /// The order in which sounds were started.
        std::uint64_t serial = 0;
    };
    using Slots = std::array<Slot, kVoiceCount>;

    struct Change {
        enum class Kind : std::uint8_t { key_on, key_off, stop, stop_all, pitch, volume, priority };

        Kind kind;
        VoiceId id = 0;
        std::uint16_t value = 0;
        std::int16_t left = 0;
        std::int16_t right = 0;
        Slot started{};
    };

    struct Settings {
        /// 12 fraction bits.
        std::int32_t master = 2048;
        /// 16 fraction bits.
        std::array<std::int32_t, 2> bus_gain{65536, 65536};
        Interpolation interpolation = Interpolation::gauss;
        int reverb_mode = 0;
        /// Counts changes of the mode, so that going away and back also clears the tail.
        unsigned reverb_changes = 0;
        std::int16_t depth_left = 0;
        std::int16_t depth_right = 0;
    };

    // These need the voice mutex to be held.
    const Voice* find(VoiceId id) const;
    int choose_voice(std::uint8_t priority) const;
    VoiceId key_on_at(int index, const VoiceParams& params);
    void record(const Change& change);
    void apply(const Change& change);

    void change(const Change& change);
    std::size_t run_hook(std::size_t frames);
    void render_block(std::int16_t* out, std::size_t frames);
    void render(std::int16_t* out, std::size_t frames);

    mutable std::mutex voice_mutex;
    Slots game_voices;
    Settings settings;
    bool rendering = false;
    std::vector<Change> changes;
    std::uint64_t serial = 0;

    /// Held for a whole `mix`, and taken before the other two.
    std::mutex mix_mutex;
    Slots render_voices;
    Settings render_settings;
    SpuReverb reverb;

    std::mutex hook_mutex;
    std::shared_ptr<const std::function<void()>> tick_hook;
    unsigned hook_interval = 0;
    unsigned hook_countdown = 0;
};

}  // namespace trov
