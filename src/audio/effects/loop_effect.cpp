/*
 * Turns gains and a pitch factor into the fixed-point settings of a mixer voice, and steers one
 * such voice from tick to tick. Both `update` and `follow` go through `send`, which compares the
 * wanted levels with the state of the voice and starts, retunes or releases it. A voice id of 0
 * stands for no voice throughout.
 */
#include "audio/effects/loop_effect.h"

#include <algorithm>
#include <utility>

#include "audio/mixer/fixed_point.h"
#include "core/maths/numeric.h"

namespace trov {
namespace {

bool has_region(const SharedInstBank& bank, int region) {
    return bank && region >= 0 && region < std::ssize(bank->regions);
}

std::int16_t channel_volume(const sound::InstRegion& region, float gain) {
    const std::int64_t volume = mul14(region.volume, saturate_cast(gain * sound::kUnitVolume));
    // Clamped before narrowing, so a large gain saturates instead of wrapping round.
    return static_cast<std::int16_t>(
        std::clamp<std::int64_t>(volume, -sound::kUnitVolume, sound::kMaxVolume));
}

}  // namespace

void LoopEffect::set(SharedInstBank new_bank, int new_region) {
    bank = std::move(new_bank);
    region = has_region(bank, new_region) ? new_region : -1;
    // The old id is dropped without a key-off, so a voice still sounding here could no longer be
    // steered or stopped.
    voice_ = 0;
}

bool LoopEffect::bind(std::span<const SharedInstBank> banks,
                      std::span<const sound::SoundEffect> index, std::string_view name,
                      bool last_region) {
    const sound::SoundEffect* effect = sound::find_effect(index, name);
    if (effect && effect->bank < banks.size()) {
        set(banks[effect->bank], last_region ? effect->last : effect->first);
    } else {
        set(nullptr, -1);
    }
    return region >= 0;
}

VoiceParams LoopEffect::params(const sound::InstBank& bank, int region,
                               const EffectLevels& levels) {
    const sound::InstRegion& sample = bank.regions[region];
    VoiceParams params = region_voice(bank.data, sample);
    const std::uint32_t scale = saturate_cast<std::uint16_t>(levels.pitch * sound::kUnitPitch);
    // A scale of 4096 keeps the region's pitch and 6144 raises it by half. The product of two
    // 16-bit values fits in 32 bits, so the cap is applied before anything can overflow.
    params.pitch = static_cast<std::uint16_t>(std::min((scale * params.pitch) >> 12, 0xFFFFu));
    params.left = channel_volume(sample, levels.left);
    params.right = channel_volume(sample, levels.right);
    if (levels.priority >= 0) {
        params.priority = static_cast<std::uint8_t>(std::min(levels.priority, 255));
    }
    return params;
}

VoiceId LoopEffect::play_once(VoiceMixer& mixer, const SharedInstBank& bank, int region,
                              const EffectLevels& levels) {
    return has_region(bank, region) ? mixer.key_on(params(*bank, region, levels)) : 0;
}

void LoopEffect::send(VoiceMixer& mixer, const EffectLevels& levels, bool may_start) {
    if (region < 0) {
        return;
    }
    // Silence needs no voice settings worked out: both channels would come to 0.
    if (levels.left == 0 && levels.right == 0) {
        stop(mixer);
        return;
    }
    const VoiceParams wanted = params(*bank, region, levels);
    // Small gains can still come to 0 in fixed point, so the finished volumes are tested as well.
    if (wanted.left == 0 && wanted.right == 0) {
        // A voice that is fading out counts as gone: `update` starts a fresh one, while `follow`
        // just forgets the id.
        stop(mixer);
    } else if (mixer.playing(voice_) && !mixer.releasing(voice_)) {
        if (levels.priority >= 0) {
            mixer.set_priority(voice_, wanted.priority);
        }
        mixer.set_pitch(voice_, wanted.pitch);
        mixer.set_volume(voice_, wanted.left, wanted.right);
    } else {
        voice_ = may_start ? mixer.key_on(wanted) : 0;
    }
}

void LoopEffect::restart(VoiceMixer& mixer, const EffectLevels& levels) {
    stop(mixer);
    update(mixer, levels);
}

void LoopEffect::stop(VoiceMixer& mixer) {
    if (voice_ != 0) {
        // Clearing the id along with the key-off makes a second stop do nothing.
        mixer.key_off(std::exchange(voice_, 0));
    }
}

}  // namespace trov
