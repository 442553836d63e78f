#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio/files/banks/inst_bank.h"
#include "audio/mixer/voice_mixer.h"

namespace trov {

class Ui;
class Vfs;
class MenuInput;

/// One playable row: a run of regions of one bank.
struct SoundTestEffect {
    std::string name;
    int bank = 0;
    int first = 0;
    int last = 0;        ///< inclusive
    bool loops = false;  ///< the first region's sample loops
    bool wet = false;    ///< the first region is sent to the reverb
};

/// The sound test's left half: the disc's named effects and every region of its instrument banks,
/// played on the voice mixer. It keeps the voices it started until they end. Main thread only.
class EffectList {
public:
    /// Reads the banks and the effect index; failures go to `error`, the last one winning.
    void load(const Vfs& vfs, std::string& error);
    void update(const MenuInput& input, VoiceMixer& mixer);
    void draw(Ui& ui) const;
    /// Releases every voice it started.
    void silence(VoiceMixer& mixer);

    const std::vector<SoundTestEffect>& effects() const { return effects_; }
    int selected = 0;

private:
    void load_banks(const Vfs& vfs, std::string& error);
    void load_named_effects(const Vfs& vfs, std::string& error);
    void add_regions();
    SoundTestEffect described(std::string name, int bank, int first, int last) const;
    void play(VoiceMixer& mixer);
    void forget_ended(const VoiceMixer& mixer);

    std::vector<std::shared_ptr<const sound::InstBank>> banks_;
    std::vector<SoundTestEffect> effects_;
    std::vector<VoiceId> playing_;
    std::string last_played_;
};

}  // namespace trov
