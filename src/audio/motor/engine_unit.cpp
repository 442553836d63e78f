/*
 * Plays an engine bank as one or two looping voices that follow the rpm from tick to tick.
 * update_at derives the pan and the surround cue from an offset and passes them to update, which
 * converts everything to integer mixer units for run_player. That picks the layers, keeps the
 * voices that already play them, keys off the rest and lets sound_slot start or adjust each one.
 * The slots remember each voice and its last levels, so an update builds on the one before it.
 */
#include "audio/motor/engine_unit.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "audio/mixer/fixed_point.h"
#include "core/maths/numeric.h"
#include "disc/vfs.h"

namespace trov {
namespace {

using sound::EngineLayer;
using sound::kMaxVolume;
using sound::kUnitVolume;

constexpr int kLowestRpm = 200;
constexpr int kHighestPitch = 0x3FFF;
constexpr int kLargestVolumeStep = 4096;
constexpr int kFullFade = 1024;
// An instant attack, and a release just long enough not to click.
constexpr std::uint16_t kAdsr1 = 0x000F;
constexpr std::uint16_t kAdsr2 = 0x0003;

struct LayerShare {
    /// -1 for none.
    int layer = -1;
    int fade = kFullFade;
};

/// None for an rpm beyond the bank's range.
std::optional<std::array<LayerShare, 2>> choose_layers(const std::vector<EngineLayer>& layers,
                                                       int rpm) {
    // The layers have to be in rising rpm order, as each gap is measured from the layer before.
    // The first layer gets an empty gap, so `i - 1` is not used for it. Where ranges overlap, the
    // earlier layer plays alone.
    for (int i = 0; i < std::ssize(layers); ++i) {
        const int gap_top = layers[i].low_rpm;
        const int gap_bottom = i > 0 ? layers[i - 1].high_rpm : gap_top;
        if (rpm > gap_bottom && rpm < gap_top) {
            // With one range ending at 2500 and the next starting at 3500, an rpm of 2750 gives
            // the lower layer 750 * 1024 / 1000 = 768 and the upper one 256.
            const int gap = gap_top - gap_bottom;
            return {{{{i - 1, (gap_top - rpm) * kFullFade / gap},
                      {i, (rpm - gap_bottom) * kFullFade / gap}}}};
        }
        if (rpm >= layers[i].low_rpm && rpm <= layers[i].high_rpm) {
            return {{{{i}, {}}}};
        }
    }
    return std::nullopt;
}

// Scales the layer's pitch by rpm / base_rpm, then by `pitch_scale`, where 4096 means unchanged.
// The result is at least 1 because sound_slot allows at most twice the last pitch, and from 0 that
// could never rise again.
int layer_pitch(const EngineLayer& layer, int rpm, int pitch_scale) {
    const std::uint64_t at_rpm =
        std::uint64_t{layer.pitch} * rpm / std::max<int>(layer.base_rpm, 1);
    return static_cast<int>(std::max(static_cast<std::uint32_t>(at_rpm * pitch_scale) >> 12, 1u));
}

int channel_volume(float gain) {
    return std::clamp(saturate_cast(gain * kUnitVolume), 0, kMaxVolume);
}

}  // namespace

// Within 0.25 m the divisor stops shrinking, so the pan slides towards the centre: x = 0.05 at z =
// 0 gives 0.2, not 1.
float pan_for_offset(float x, float z) {
    return std::clamp(x / std::max(std::hypot(x, z), 0.25f), -1.0f, 1.0f);
}

SharedEngineBank load_engine_bank(const Vfs& vfs, const std::string& path, EngineBankCache* cache) {
    if (cache && cache->contains(path)) {
        return cache->at(path);
    }
    const std::optional<Bytes> file = vfs.read(path);
    if (!file) {
        return nullptr;
    }
    SharedEngineBank bank = std::make_shared<sound::EngineBank>(sound::EngineBank::parse(*file));
    if (cache) {
        (*cache)[path] = bank;
    }
    return bank;
}

bool EngineUnit::load(const Vfs& vfs, const std::string& path, std::string* error,
                      EngineBankCache* cache) {
    std::string problem = path + " not found";
    try {
        if (SharedEngineBank found = load_engine_bank(vfs, path, cache)) {
            set_bank(std::move(found));
            return true;
        }
    } catch (const std::exception& failure) {
        problem = path + ": " + failure.what();
    }
    if (error) {
        *error = problem;
    }
    return false;
}

void EngineUnit::set_bank(SharedEngineBank bank) {
    bank_ = std::move(bank);
    // This forgets the voice ids without keying them off, so a voice still sounding could no
    // longer be stopped from here. Hence stop has to come first.
    slots = {};
    state_ = {};
}

void EngineUnit::stop(VoiceMixer& mixer) {
    for (const Slot& slot : std::exchange(slots, {})) {
        mixer.key_off(slot.voice);
    }
    state_ = {};
}

void EngineUnit::update(VoiceMixer& mixer, float rpm, float volume, float pan, float pitch_factor,
                        SurroundCue phase) {
    if (!bank_) {
        return;
    }
    const race::PlacedVoice placed = race::pan_voice(pan, volume);
    int left = channel_volume(placed.left);
    int right = channel_volume(placed.right);
    // The sign goes on after channel_volume, which would clamp a negative gain to silence.
    phase.apply(left, right);
    const int scale = std::clamp(saturate_cast(pitch_factor * sound::kUnitPitch), 0, kHighestPitch);
    run_player(mixer, std::max(saturate_cast(rpm), kLowestRpm), scale, left, right);
}

void EngineUnit::update_at(VoiceMixer& mixer, float rpm, float volume, float x, float z,
                           float pitch_factor) {
    const float pan = pan_for_offset(x, z);
    cue.follow(mixer, pan, z);
    update(mixer, rpm, volume, pan, pitch_factor, cue);
}

void EngineUnit::run_player(VoiceMixer& mixer, int rpm, int pitch_scale, int left, int right) {
    const auto shares = choose_layers(bank_->layers, rpm);
    // Outside the bank's range the voices already playing go on with their last pitch and volume.
    if (!shares) {
        return;
    }
    const std::array kept{take_over(mixer, (*shares)[0].layer),
                          take_over(mixer, (*shares)[1].layer)};
    // take_over has moved the voices worth keeping out of `slots`, so this keys off just the
    // leftovers. It also resets `state_`, which leaves the second entry at -1 when a single layer
    // plays.
    stop(mixer);
    slots = kept;

    for (std::size_t i = 0; i < slots.size() && slots[i].layer >= 0; ++i) {
        const EngineLayer& layer = bank_->layers[slots[i].layer];
        const int fade = sound::crossfade_gain((*shares)[i].fade);
        const std::int64_t volume = mul14((fade * kMaxVolume) >> 12, layer.volume);
        const auto side = [&](int gain) {
            return std::clamp<int>(mul14(volume, gain), -kUnitVolume, kMaxVolume);
        };
        sound_slot(mixer, slots[i], layer_pitch(layer, rpm, pitch_scale), side(left), side(right));
        state_.layer[i] = slots[i].layer;
        state_.gain[i] = static_cast<float>(fade) / 4096;
        state_.pitch[i] = static_cast<std::uint16_t>(slots[i].pitch);
    }
}

/// Moves the voice that is already playing the layer, if any, out of `slots`.
EngineUnit::Slot EngineUnit::take_over(const VoiceMixer& mixer, int layer) {
    for (Slot& slot : slots) {
        if (slot.layer == layer && mixer.playing(slot.voice)) {
            return std::exchange(slot, {});
        }
    }
    // Voice 0 tells sound_slot to key on a new voice, also when the layer's old voice is no longer
    // playing.
    return {layer};
}

void EngineUnit::sound_slot(VoiceMixer& mixer, Slot& slot, int pitch, int left, int right) {
    if (slot.voice != 0) {
        // In one tick a continuing voice can at most halve or double its pitch and move each level
        // by 4096. A channel that the cue flips from 3000 to -3000 therefore passes through -1096.
        // A new voice starts right at its targets.
        pitch = std::clamp(pitch, slot.pitch / 2, slot.pitch * 2);
        left = std::clamp(left, slot.left - kLargestVolumeStep, slot.left + kLargestVolumeStep);
        right = std::clamp(right, slot.right - kLargestVolumeStep, slot.right + kLargestVolumeStep);
    }
    slot = {slot.layer, slot.voice, std::min(pitch, kHighestPitch), left, right};
    const VoiceParams params{.data = bank_->data,
                             .offset = bank_->layers[slot.layer].offset,
                             .pitch = static_cast<std::uint16_t>(slot.pitch),
                             .left = static_cast<std::int16_t>(left),
                             .right = static_cast<std::int16_t>(right),
                             .adsr1 = kAdsr1,
                             .adsr2 = kAdsr2,
                             .reverb = true};
    if (slot.voice == 0) {
        slot.voice = mixer.key_on(params);
    } else {
        mixer.set_pitch(slot.voice, params.pitch);
        mixer.set_volume(slot.voice, params.left, params.right);
    }
}

}  // namespace trov
