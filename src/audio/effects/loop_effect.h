#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "audio/files/se_index.h"
#include "audio/mixer/voice_mixer.h"

namespace trov {

using SharedInstBank = std::shared_ptr<const sound::InstBank>;

/// How an effect sounds now.
struct EffectLevels {
    /// 1 is the region's own volume; a negative gain inverts the channel.
    float left = 0.0f;
    float right = 0.0f;
    /// 1 is the region at its lowest key.
    float pitch = 1.0f;
    /// When negative, the region's own.
    int priority = 255;
};

/// One region of a bank as a voice that its owner steers every tick. The owner stops it before
/// binding it anew or destroying it.
class LoopEffect {
public:
    /// A region that the bank lacks, or no bank, binds nothing.
    void set(SharedInstBank bank, int region);
    /// Binds the first region of the named effect, or its last. False when that is nothing.
    bool bind(std::span<const SharedInstBank> banks, std::span<const sound::SoundEffect> index,
              std::string_view name, bool last_region = false);

    /// Starts, retunes or, once inaudible, releases the voice.
    void update(VoiceMixer& mixer, const EffectLevels& levels) { send(mixer, levels, true); }
    /// As `update`, but it never starts one.
    void follow(VoiceMixer& mixer, const EffectLevels& levels) { send(mixer, levels, false); }
    void restart(VoiceMixer& mixer, const EffectLevels& levels);
    void stop(VoiceMixer& mixer);
    VoiceId voice() const { return voice_; }

    static VoiceParams params(const sound::InstBank& bank, int region, const EffectLevels& levels);
    /// A voice that nobody steers. 0 when none was started.
    static VoiceId play_once(VoiceMixer& mixer, const SharedInstBank& bank, int region,
                             const EffectLevels& levels);

private:
    void send(VoiceMixer& mixer, const EffectLevels& levels, bool may_start);

    SharedInstBank bank;
    int region = -1;
    VoiceId voice_ = 0;
};

}  // namespace trov
