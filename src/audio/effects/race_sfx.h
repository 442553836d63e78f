#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "audio/effects/loop_effect.h"

namespace trov {

class Vfs;

namespace race {

/// The game's named sound effects. An effect sounds all its regions at once. Volume is a gain of up
/// to 4, pitch a factor, and pan -1 (left) to 1.
class RaceSfx {
public:
    /// What is missing or damaged is left out. False when no effect can be played.
    bool load(const Vfs& vfs);
    bool loaded() const { return !effects.empty(); }

    void play(VoiceMixer& mixer, std::string_view name, float volume = 1.0f, float pitch = 1.0f,
              float pan = 0.0f);
    /// Keeps an effect sounding under a key of the caller's, until it is held at no volume.
    void hold(VoiceMixer& mixer, const std::string& key, std::string_view name, float volume,
              float pitch = 1.0f, float pan = 0.0f);
    void stop_all(VoiceMixer& mixer);

    /// For binding loops. A bank may be null.
    std::array<SharedInstBank, sound::kSeBankCount> banks;
    std::vector<sound::SoundEffect> index;

private:
    struct Held {
        std::vector<VoiceId> voices;
        std::string name;
    };

    /// Into `voices_`, over the last call's; empty when there is nothing to hear.
    void voices_of(std::string_view name, float volume, float pitch, float pan);

    std::map<std::string, sound::SoundEffect, std::less<>> effects;
    std::map<std::string, Held> held;
    std::vector<VoiceId> one_shots;
    /// The voices of the effect last asked for, reused so that playing one allocates nothing.
    std::vector<VoiceParams> voices_;
};

}  // namespace race
}  // namespace trov
