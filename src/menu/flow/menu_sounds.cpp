/*
 * Loads the sound index with the banks it refers to, then turns a sound's name into one or two
 * mixer voices. Loading keeps an effect only when its bank was read, and playing relies on that to
 * use the bank without a null check.
 */
#include "menu/flow/menu_sounds.h"

#include <algorithm>

#include "audio/mixer/voice_mixer.h"
#include "core/log/log.h"
#include "disc/vfs.h"

namespace trov::menu::flow {
namespace {

constexpr std::int16_t kLoudest = 16383;
constexpr std::uint8_t kLeft = 0;
constexpr std::uint8_t kCentre = 64;
constexpr std::uint8_t kRight = 127;

// The region is a copy, so the pan and the volume cap leave the bank's own data unchanged.
void key_on(VoiceMixer& mixer, const SampleData& data, sound::InstRegion region, std::uint8_t pan) {
    region.pan = pan;
    region.volume = std::min(region.volume, kLoudest);
    mixer.key_on(region_voice(data, region));
}

}  // namespace

bool MenuSounds::load(const Vfs& vfs) {
    effects_.clear();
    banks_.clear();
    try {
        if (const std::optional<Bytes> index = vfs.read(sound::kSeIndexPath)) {
            for (const sound::SoundEffect& effect : sound::parse_se_index(*index)) {
                // Effects of a missing bank are left out; of two with the same name, the later
                // replaces the earlier.
                if (bank(vfs, effect.bank)) {
                    effects_[effect.name] = effect;
                }
            }
        }
    } catch (const std::exception& error) {
        log_message(LogLevel::warning, "menu sounds: %s", error.what());
        // One damaged bank or index discards the effects gathered so far too, so the load reports
        // false.
        effects_.clear();
    }
    return !effects_.empty();
}

const sound::InstBank* MenuSounds::bank(const Vfs& vfs, std::uint8_t number) {
    // The entry goes in before the file is read, so a bank without a path or file stays null and
    // is not looked for again.
    const auto [entry, is_new] = banks_.try_emplace(number);
    if (const char* path = sound::se_bank_path(number); is_new && path) {
        if (const std::optional<Bytes> file = vfs.read(path)) {
            entry->second = std::make_shared<sound::InstBank>(sound::InstBank::parse(*file));
        }
    }
    return entry->second.get();
}

void MenuSounds::play(VoiceMixer& mixer, std::string_view name) const {
    const auto found = effects_.find(name);
    if (!enabled_ || found == effects_.end()) {
        return;
    }
    const sound::SoundEffect& effect = found->second;
    const sound::InstBank& samples = *banks_.at(effect.bank);
    // The index and the bank are separate files, so a region number past the bank's end is
    // possible and plays nothing.
    if (effect.first >= samples.regions.size()) {
        return;
    }
    const sound::InstRegion& region = samples.regions[effect.first];
    if (effect.first == effect.last) {
        // A voice on each side sounds centred, at full level in both channels.
        key_on(mixer, samples.data, region, kLeft);
        key_on(mixer, samples.data, region, kRight);
    } else {
        // When the effect spans several regions, only the first sounds, as a single voice.
        key_on(mixer, samples.data, region, kCentre);
    }
}

}  // namespace trov::menu::flow
