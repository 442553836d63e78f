#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "audio/files/banks/engine_bank.h"
#include "audio/mixer/voice_mixer.h"
#include "audio/motor/placement.h"

namespace trov {

class Vfs;

using SharedEngineBank = std::shared_ptr<const sound::EngineBank>;
/// By path, so that a bank which several cars use is parsed once.
using EngineBankCache = std::map<std::string, SharedEngineBank>;

/// Null when there is no such file; throws when it is damaged. `cache` may be null.
SharedEngineBank load_engine_bank(const Vfs& vfs, const std::string& path, EngineBankCache* cache);

/// Plays one bank: the layer that covers an rpm, or the two that it lies between. Each update is
/// one tick. The owner stops it before changing its bank or destroying it.
class EngineUnit {
public:
    /// What the last tick played: the main layer and the one it is fading with.
    struct BankState {
        std::array<int, 2> layer{-1, -1};
        std::array<float, 2> gain{};
        std::array<std::uint16_t, 2> pitch{};
    };

    bool load(const Vfs& vfs, const std::string& path, std::string* error = nullptr,
              EngineBankCache* cache = nullptr);
    void set_bank(SharedEngineBank bank);
    const SharedEngineBank& bank() const { return bank_; }
    const BankState& state() const { return state_; }

    /// `pitch_factor` is for the Doppler effect.
    void update(VoiceMixer& mixer, float rpm, float volume, float pan, float pitch_factor,
                SurroundCue phase = {});
    void update_at(VoiceMixer& mixer, float rpm, float volume, float x, float z,
                   float pitch_factor);
    void stop(VoiceMixer& mixer);

private:
    struct Slot {
        int layer = -1;
        VoiceId voice = 0;
        int pitch = 0;
        int left = 0;
        int right = 0;
    };

    void run_player(VoiceMixer& mixer, int rpm, int pitch_scale, int left, int right);
    Slot take_over(const VoiceMixer& mixer, int layer);
    void sound_slot(VoiceMixer& mixer, Slot& slot, int pitch, int left, int right);

    SharedEngineBank bank_;
    std::array<Slot, 2> slots{};
    BankState state_;
    SurroundCue cue;
};

/// The sideways share, -1..1, of the direction to an offset.
float pan_for_offset(float x, float z);

}  // namespace trov
