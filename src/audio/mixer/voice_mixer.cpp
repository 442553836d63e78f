/*
 * Starts, steers and mixes the voices while other threads go on changing them. Callers work on one
 * set of slots under the voice mutex. `mix` copies that set and the settings, renders the copy
 * unlocked, then puts it back and replays the changes queued meanwhile. Voices add into sums by
 * bus and by whether they feed the reverb; these are scaled, joined with the reverb's output and
 * clamped to 16 bits. An id holds the slot's index in its low 8 bits and the slot's generation
 * above them.
 */
#include "audio/mixer/voice_mixer.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "audio/mixer/fixed_point.h"
#include "core/maths/numeric.h"

namespace trov {
namespace {

using Lock = std::lock_guard<std::mutex>;

// The 8 bits of the index leave 24 for the generation. Generations run from 1 to this value, so no
// started voice gets the id 0.
constexpr std::uint32_t kLastGeneration = 0xFFFFFF;
constexpr std::size_t kExpectedChanges = 64;

// The low byte can be as high as 255, past the last slot, so `find` checks it before indexing.
std::size_t index_of(VoiceId id) {
    return id & 0xFF;
}

std::size_t index_of(VoiceBus bus) {
    return static_cast<std::size_t>(bus);
}

// Only the first frame has to lie in the data here; the voice checks again before it decodes each
// frame.
bool usable(const VoiceParams& params) {
    return params.data && fits(*params.data, params.offset, kAdpcmFrameBytes);
}

/// The voices of one bus, apart by whether they also feed the reverb.
struct BusSums {
    std::array<StereoSum, kVoiceChunk> plain{};
    std::array<StereoSum, kVoiceChunk> sent{};
};

// `dry` includes the voices that feed the reverb, since they are also heard directly; `sent` is
// only what goes into the reverb.
struct Mixed {
    int dry;
    int sent;
};

Mixed mix_buses(const std::array<BusSums, 2>& buses, const std::array<std::int32_t, 2>& gains,
                std::size_t frame, std::int32_t StereoSum::*side) {
    // These need 64 bits: a sum of 40000 at full gain, 65536, already comes to 2621440000, more
    // than a signed 32-bit value holds.
    std::int64_t plain = 0;
    std::int64_t sent = 0;
    for (std::size_t bus = 0; bus < buses.size(); ++bus) {
        plain += std::int64_t{buses[bus].plain[frame].*side} * gains[bus];
        sent += std::int64_t{buses[bus].sent[frame].*side} * gains[bus];
    }
    return {static_cast<int>((plain + sent) >> 16), static_cast<int>(sent >> 16)};
}

}  // namespace

VoiceMixer::VoiceMixer() {
    changes.reserve(kExpectedChanges);
}

const Voice* VoiceMixer::find(VoiceId id) const {
    if (index_of(id) >= game_voices.size()) {
        return nullptr;
    }
    const Slot& slot = game_voices[index_of(id)];
    // A stale id fails on the generation, and so does id 0, because slots start at generation 1.
    return slot.generation == id >> 8 && slot.voice.sounding() ? &slot.voice : nullptr;
}

int VoiceMixer::choose_voice(std::uint8_t priority) const {
    const auto easier_to_steal = [](const Slot& a, const Slot& b) {
        // The serials are swapped, so between equal priorities the older sound goes first: of two
        // at priority 5 with serials 10 and 12, the one with 10.
        return std::tie(a.voice.priority, b.serial) > std::tie(b.voice.priority, a.serial);
    };
    int victim = 0;
    for (int index = 0; index < kPooledVoices; ++index) {
        if (!game_voices[index].voice.sounding()) {
            return index;
        }
        if (easier_to_steal(game_voices[index], game_voices[victim])) {
            victim = index;
        }
    }
    // The victim has the largest priority value in the pool. If that is 5, a new sound at 3 or 5
    // takes its slot and one at 6 gets none.
    return game_voices[victim].voice.priority >= priority ? victim : -1;
}

VoiceId VoiceMixer::key_on_at(int index, const VoiceParams& params) {
    // Refusing before anything is recorded lets the sound in the chosen slot play on.
    if (index < 0 || !usable(params)) {
        return 0;
    }
    // Wraps from 0xFFFFFF to 1, skipping 0. At index 5, going from generation 1 to 2 gives the id
    // 2 * 256 + 5 = 517.
    const std::uint32_t generation = game_voices[index].generation % kLastGeneration + 1;
    const VoiceId id = generation << 8 | index;
    // The change carries the finished slot, so replaying it after a block restores the same
    // generation and serial, and the id given to the caller stays valid.
    record(
        {.kind = Change::Kind::key_on, .id = id, .started = {Voice(params), generation, ++serial}});
    return id;
}

VoiceId VoiceMixer::key_on(const VoiceParams& params) {
    const Lock lock(voice_mutex);
    return key_on_at(choose_voice(params.priority), params);
}

VoiceId VoiceMixer::key_on_spare(int n, const VoiceParams& params) {
    const Lock lock(voice_mutex);
    // A spare slot is taken over even while it sounds, whatever the priorities.
    return key_on_at(n == 0 || n == 1 ? kPooledVoices + n : -1, params);
}

void VoiceMixer::key_off(VoiceId id) {
    change({Change::Kind::key_off, id});
}

void VoiceMixer::stop(VoiceId id) {
    change({Change::Kind::stop, id});
}

void VoiceMixer::stop_all() {
    const Lock lock(voice_mutex);
    // There is no id to look up, so this goes past the check in `change`.
    record({Change::Kind::stop_all});
}

void VoiceMixer::set_pitch(VoiceId id, std::uint16_t pitch) {
    change({Change::Kind::pitch, id, pitch});
}

void VoiceMixer::set_volume(VoiceId id, std::int16_t left, std::int16_t right) {
    change({.kind = Change::Kind::volume, .id = id, .left = left, .right = right});
}

void VoiceMixer::set_priority(VoiceId id, std::uint8_t priority) {
    change({Change::Kind::priority, id, priority});
}

void VoiceMixer::change(const Change& change) {
    const Lock lock(voice_mutex);
    if (find(change.id)) {
        record(change);
    }
}

// Applying at once lets queries and later calls see the change. During a render it is queued too,
// because the rendered copy will replace these slots; at other times the next copy already
// includes it.
void VoiceMixer::record(const Change& change) {
    apply(change);
    if (rendering) {
        changes.push_back(change);
    }
}

void VoiceMixer::apply(const Change& change) {
    using Kind = Change::Kind;
    Slot& slot = game_voices[index_of(change.id)];
    if (change.kind == Kind::key_on) {
        // On a replay this overwrites what was rendered in the slot, so the new sound starts from
        // its beginning in the next block.
        slot = change.started;
    } else if (change.kind == Kind::stop_all) {
        for (Slot& each : game_voices) {
            each.voice.stop();
        }
    } else if (!find(change.id)) {
        return;  // it ended in the block that was being rendered
    } else if (change.kind == Kind::key_off) {
        slot.voice.envelope.release();
    } else if (change.kind == Kind::stop) {
        slot.voice.stop();
    } else if (change.kind == Kind::pitch) {
        slot.voice.set_pitch(change.value);
    } else if (change.kind == Kind::volume) {
        slot.voice.set_volume(change.left, change.right);
    } else {
        slot.voice.priority = static_cast<std::uint8_t>(change.value);
    }
}

bool VoiceMixer::playing(VoiceId id) const {
    const Lock lock(voice_mutex);
    return find(id) != nullptr;
}

bool VoiceMixer::releasing(VoiceId id) const {
    const Lock lock(voice_mutex);
    const Voice* voice = find(id);
    return voice && voice->envelope.phase() == Envelope::Phase::release;
}

float VoiceMixer::envelope(VoiceId id) const {
    const Lock lock(voice_mutex);
    const Voice* voice = find(id);
    return voice ? static_cast<float>(voice->envelope.level()) / Envelope::kFullLevel : 0.0f;
}

int VoiceMixer::active_voices() const {
    const Lock lock(voice_mutex);
    return static_cast<int>(
        std::ranges::count_if(game_voices, [](const Slot& slot) { return slot.voice.sounding(); }));
}

void VoiceMixer::set_master_volume(float volume) {
    const Lock lock(voice_mutex);
    settings.master = saturate_cast(std::clamp(volume, 0.0f, 2.0f) * 4096);
}

void VoiceMixer::set_bus_gain(VoiceBus bus, float gain) {
    const Lock lock(voice_mutex);
    settings.bus_gain[index_of(bus)] = saturate_round(std::clamp(gain, 0.0f, 1.0f) * 65536);
}

float VoiceMixer::bus_gain(VoiceBus bus) const {
    const Lock lock(voice_mutex);
    return static_cast<float>(settings.bus_gain[index_of(bus)]) / 65536;
}

void VoiceMixer::set_interpolation(Interpolation interpolation) {
    const Lock lock(voice_mutex);
    settings.interpolation = interpolation;
}

Interpolation VoiceMixer::interpolation() const {
    const Lock lock(voice_mutex);
    return settings.interpolation;
}

void VoiceMixer::set_reverb(int mode, std::int16_t left, std::int16_t right) {
    const Lock lock(voice_mutex);
    // `exchange` returns the old mode, so the count grows by one on a real change and by nothing
    // otherwise.
    settings.reverb_changes += std::exchange(settings.reverb_mode, mode) != mode;
    settings.depth_left = left;
    settings.depth_right = right;
}

void VoiceMixer::set_reverb_depth(std::int16_t left, std::int16_t right) {
    const Lock lock(voice_mutex);
    settings.depth_left = left;
    settings.depth_right = right;
}

int VoiceMixer::reverb_mode() const {
    const Lock lock(voice_mutex);
    return settings.reverb_mode;
}

std::int16_t VoiceMixer::reverb_depth() const {
    const Lock lock(voice_mutex);
    return settings.depth_left;
}

void VoiceMixer::set_tick_hook(std::function<void()> hook, unsigned interval) {
    const Lock lock(hook_mutex);
    tick_hook = hook ? std::make_shared<const std::function<void()>>(std::move(hook)) : nullptr;
    // With an interval of 0 the countdown would stay at 0, blocks would be empty and `mix` would
    // never finish.
    hook_interval = std::max(interval, 1u);
    hook_countdown = 0;
}

void VoiceMixer::mix(std::int16_t* out, std::size_t frames) {
    const Lock lock(mix_mutex);
    // With an interval of 800, a call for 1024 frames runs the hook, renders 800, runs it again
    // and renders 224. The next call has 576 frames to go before the hook is due.
    while (frames > 0) {
        const std::size_t block = run_hook(frames);
        render_block(out, block);
        out += 2 * block;
        frames -= block;
    }
}

/// Runs the hook if it is due, and returns how many frames may be rendered before it is again.
std::size_t VoiceMixer::run_hook(std::size_t frames) {
    std::unique_lock lock(hook_mutex);
    if (!tick_hook) {
        return frames;
    }
    // This copy of the pointer keeps the function alive even if it installs another hook while it
    // runs.
    const auto due = hook_countdown == 0 ? tick_hook : nullptr;
    if (due) {
        hook_countdown = hook_interval;
    }
    const std::size_t block = std::min<std::size_t>(frames, hook_countdown);
    hook_countdown -= static_cast<unsigned>(block);
    // The hook runs unlocked, as `set_tick_hook` takes this mutex.
    lock.unlock();
    if (due) {
        (*due)();
    }
    return block;
}

void VoiceMixer::render_block(std::int16_t* out, std::size_t frames) {
    std::unique_lock lock(voice_mutex);
    render_voices = game_voices;
    // This has to come before the settings are copied, which makes the two counts equal.
    const bool new_reverb = settings.reverb_changes != render_settings.reverb_changes;
    render_settings = settings;
    rendering = true;
    lock.unlock();

    if (new_reverb) {
        reverb.set_mode(render_settings.reverb_mode);
    }
    reverb.depth_left = render_settings.depth_left;
    reverb.depth_right = render_settings.depth_right;
    // The bus sums and the buffer in `Voice::render` hold one chunk, so 800 frames go as 256, 256,
    // 256 and 32.
    for (std::size_t done = 0; done < frames; done += kVoiceChunk) {
        render(out + 2 * done, std::min(frames - done, kVoiceChunk));
    }

    lock.lock();
    game_voices = std::move(render_voices);
    rendering = false;
    // The rendered slots lack what was changed since the copy. The order matters: a pitch set on a
    // voice keyed on during the block finds its id only once that key-on is replayed.
    for (const Change& queued : changes) {
        apply(queued);
    }
    // Clearing keeps the capacity for the next block.
    changes.clear();
}

void VoiceMixer::render(std::int16_t* out, std::size_t frames) {
    // The sums start at zero for each chunk, since voices only add to them.
    std::array<BusSums, 2> buses;
    for (auto& [voice, generation, started] : render_voices) {
        if (voice.sounding()) {
            BusSums& bus = buses[index_of(voice.bus)];
            voice.render(std::span(voice.reverb ? bus.sent : bus.plain).first(frames),
                         render_settings.interpolation);
        }
    }
    const std::int64_t master = render_settings.master;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const Mixed left = mix_buses(buses, render_settings.bus_gain, frame, &StereoSum::left);
        const Mixed right = mix_buses(buses, render_settings.bus_gain, frame, &StereoSum::right);
        StereoSum wet;
        // This runs for silent frames too, so the reverb goes on after the last voice has ended.
        reverb.process(left.sent, right.sent, wet.left, wet.right);
        *out++ = clamp16(((left.dry + wet.left) * master) >> 12);
        *out++ = clamp16(((right.dry + wet.right) * master) >> 12);
    }
}

}  // namespace trov
