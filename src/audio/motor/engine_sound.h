#pragma once

#include <array>
#include <string>

#include "audio/motor/engine_unit.h"

namespace trov {

/// One car's engine and exhaust, ticked at 60 Hz. The owner stops it before loading other banks or
/// destroying it.
class EngineSound {
public:
    using View = race::SoundView;
    using BankState = EngineUnit::BankState;

    /// The folder of a variant's exhaust banks: "normal0" to "turbo3".
    static std::string variant_dir(int variant);
    static const char* view_name(View view);

    /// A `host_dir` that is not empty is read in place of the game's "sound" folder. One of the two
    /// banks is enough. On failure the banks stay as they were.
    bool load(const Vfs& vfs, int sound_id, int variant, std::string* error = nullptr,
              const std::string& host_dir = {}, EngineBankCache* cache = nullptr);
    void set_banks(SharedEngineBank engine_bank, SharedEngineBank exhaust_bank);
    bool loaded() const { return engine.bank() || exhaust.bank(); }

    /// The car's offset along the listener's right and forward axes.
    void set_position(float x, float z);
    /// `pitch_factor` is for the Doppler effect.
    void update(VoiceMixer& mixer, float rpm, float throttle, double dt, float pitch_factor = 1.0f);
    void stop(VoiceMixer& mixer);

    View view = View::chase_own;
    float gain = 1.0f;
    bool engine_on = true;
    bool exhaust_on = true;

    // To be read.
    EngineUnit engine;
    EngineUnit exhaust;
    /// The smoothed loudness of the two, 0..127.
    std::array<int, 2> levels{};

private:
    void tick(VoiceMixer& mixer, float rpm, float throttle, float pitch_factor);

    float pan_x = 0.0f;
    float pan_z = 1.0f;
    SurroundCue cue;
    /// Seconds not yet ticked.
    double clock = 0.0;
};

}  // namespace trov
