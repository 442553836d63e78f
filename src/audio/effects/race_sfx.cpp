/*
 * Plays named effects, each a run of bank regions started together, either as one-shots or as
 * sounds held under a caller's key. Loading keeps only the effects whose bank and regions exist,
 * and playback relies on that. `voices_of` fills the shared buffer `voices_`, which `play` and
 * `hold` use at once, before another call overwrites it. Held sounds are adjusted by calling
 * `hold` again with the same key.
 */
#include "audio/effects/race_sfx.h"

#include <algorithm>

#include "core/log/log.h"
#include "core/maths/numeric.h"
#include "disc/vfs.h"

namespace trov::race {
namespace {

constexpr float kLeastVolume = 0.01f;

SharedInstBank load_bank(const Vfs& vfs, const char* path) {
    try {
        // A missing file gives a null bank without a message; a damaged one is logged. Either way
        // the other banks still load.
        if (const std::optional<Bytes> file = vfs.read(path)) {
            return std::make_shared<sound::InstBank>(sound::InstBank::parse(*file));
        }
    } catch (const std::exception& error) {
        log_message(LogLevel::warning, "Race sfx: %s: %s", path, error.what());
    }
    return nullptr;
}

std::vector<sound::SoundEffect> load_index(const Vfs& vfs) {
    try {
        if (const std::optional<Bytes> file = vfs.read(sound::kSeIndexPath)) {
            return sound::parse_se_index(*file);
        }
    } catch (const std::exception& error) {
        log_message(LogLevel::warning, "Race sfx: se.inf: %s", error.what());
    }
    return {};
}

std::int16_t louder(std::int16_t level, float volume) {
    return std::min<std::int16_t>(saturate_cast<std::int16_t>(std::min(volume, 4.0f) * level),
                                  sound::kMaxVolume);
}

void key_on(VoiceMixer& mixer, const std::vector<VoiceParams>& wanted, std::vector<VoiceId>& ids) {
    for (const VoiceParams& params : wanted) {
        // An id of 0 means that no voice was started, so it is not kept.
        if (const VoiceId id = mixer.key_on(params)) {
            ids.push_back(id);
        }
    }
}

void key_off(VoiceMixer& mixer, std::vector<VoiceId>& ids) {
    for (const VoiceId id : ids) {
        mixer.key_off(id);
    }
    ids.clear();
}

}  // namespace

bool RaceSfx::load(const Vfs& vfs) {
    for (std::uint8_t number = 0; number < banks.size(); ++number) {
        banks[number] = load_bank(vfs, sound::se_bank_path(number));
    }
    index = load_index(vfs);
    effects.clear();
    for (const sound::SoundEffect& effect : index) {
        // This is the only check of the bank and the last region; `voices_of` indexes both without
        // looking again.
        if (effect.bank < banks.size() && banks[effect.bank] &&
            effect.last < banks[effect.bank]->regions.size()) {
            // When a name occurs twice in the index, the later entry replaces the earlier.
            effects[effect.name] = effect;
        }
    }
    // Room for the voices of the effect with the most regions.
    for (const auto& [name, effect] : effects) {
        // An effect whose last region comes before its first plays nothing, and its difference
        // would turn into a huge size.
        if (effect.last >= effect.first) {
            voices_.reserve(static_cast<std::size_t>(effect.last - effect.first) + 1);
        }
    }
    log_message(LogLevel::info, "Race sfx: %zu named effects", effects.size());
    return loaded();
}

void RaceSfx::voices_of(std::string_view name, float volume, float pitch, float pan) {
    std::vector<VoiceParams>& voices = voices_;
    voices.clear();
    const auto found = effects.find(name);
    // Written as a negation so that a volume that is not a number is also turned away.
    if (found == effects.end() || !(volume > kLeastVolume)) {
        return;
    }
    const sound::SoundEffect& effect = found->second;
    const sound::InstBank& bank = *banks[effect.bank];
    for (int region = effect.first; region <= effect.last; ++region) {
        // A pan of -1 to 1 becomes -63 to 63.
        VoiceParams voice =
            region_voice(bank.data, bank.regions[region], saturate_cast<std::int16_t>(pan * 63));
        voice.left = louder(voice.left, volume);
        voice.right = louder(voice.right, volume);
        // The pitch is kept from 1 to 0x3FFF: a factor of 4 on 0x1000 would be 0x4000 and is cut
        // to 0x3FFF.
        voice.pitch =
            static_cast<std::uint16_t>(std::clamp(saturate_cast(pitch * voice.pitch), 1, 0x3FFF));
        voices.push_back(voice);
    }
}

void RaceSfx::play(VoiceMixer& mixer, std::string_view name, float volume, float pitch, float pan) {
    // Finished voices are dropped first, so the list does not grow with each effect played.
    std::erase_if(one_shots, [&](VoiceId id) { return !mixer.playing(id); });
    voices_of(name, volume, pitch, pan);
    key_on(mixer, voices_, one_shots);
}

void RaceSfx::hold(VoiceMixer& mixer, const std::string& key, std::string_view name, float volume,
                   float pitch, float pan) {
    voices_of(name, volume, pitch, pan);
    const std::vector<VoiceParams>& wanted = voices_;
    Held& current = held[key];
    // If even one voice has ended, the whole effect starts again, which keeps its regions
    // together. A volume of 0.01 or less leaves nothing wanted, so it releases the voices; a
    // later, louder call starts them afresh.
    const bool goes_on =
        !wanted.empty() && !current.voices.empty() && current.name == name &&
        std::ranges::all_of(current.voices, [&](VoiceId v) { return mixer.playing(v); });
    if (!goes_on) {
        key_off(mixer, current.voices);
        key_on(mixer, wanted, current.voices);
        current.name = name;
        return;
    }
    // Voices that go on are only retuned, so the sound does not jump back to its start each tick.
    for (std::size_t i = 0; i < current.voices.size(); ++i) {
        const VoiceParams& params = wanted[std::min(i, wanted.size() - 1)];
        mixer.set_volume(current.voices[i], params.left, params.right);
        mixer.set_pitch(current.voices[i], params.pitch);
    }
}

void RaceSfx::stop_all(VoiceMixer& mixer) {
    for (auto& [key, effect] : held) {
        key_off(mixer, effect.voices);
    }
    // The keys go too, so the next `hold` under any of them starts its effect from the beginning.
    held.clear();
    key_off(mixer, one_shots);
}

}  // namespace trov::race
