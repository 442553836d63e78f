#pragma once

#include <string>
#include <vector>

#include "audio/motor/engine_sound.h"

namespace trov {

class Ui;
class Vfs;
class MenuInput;

/// The rev simulation of the engine bench: the throttle pulls the engine toward a speed between
/// idle and just past the redline, and the limiter cuts the fuel for a moment at the redline.
struct RevSimulation {
    static constexpr double kCutSeconds = 0.06;

    float idle_rpm = 800;
    float redline = 7000;
    float rpm = 800;
    double cut_time = 0;

    /// Returns the throttle that the engine really gets this frame.
    float step(float throttle, double dt);
};

/// The sound test's right half: one engine id and variant of the disc's engine sounds, revved by
/// the Cross button's pressure. The owner calls `stop` before the mixer goes. Main thread only.
class EngineBench {
public:
    /// Lists the disc's engine ids and loads the first.
    void load(const Vfs& vfs, VoiceMixer& mixer, std::string& error);
    void update(const Vfs& vfs, const MenuInput& input, float throttle, double dt,
                VoiceMixer& mixer, std::string& error);
    void draw(Ui& ui) const;
    void stop(VoiceMixer& mixer);

    const std::vector<int>& engine_ids() const { return engine_ids_; }
    int engine_index = 0;
    int variant = 0;
    RevSimulation revs;

private:
    void load_engine(const Vfs& vfs, VoiceMixer& mixer, std::string& error);
    void draw_meters(Ui& ui) const;
    void draw_layers(Ui& ui, const EngineUnit& unit, const char* label, float y) const;

    std::vector<int> engine_ids_;
    EngineSound engine_;
    float throttle_ = 0;
};

}  // namespace trov
