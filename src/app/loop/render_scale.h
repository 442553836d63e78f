#pragma once

#include <optional>
#include <string>

#include "app/loop/window_pixels.h"
#include "render/display/dynamic_scale.h"

namespace trov {

struct IniDocument;

/// The 3D render scale: the one chosen in the settings or on the command line, else the automatic
/// scale of the window, and dynamic resolution, which moves it with the frames' load, starting
/// where the last race left it. It decides the scale; the caller hands it to the GPU and keeps the
/// settings. Owned by `App`; main thread only.
class RenderScale {
public:
    /// The scale and the ceiling that the GPU takes; a ceiling of 0 is none.
    struct ForGpu {
        float scale = 1;
        float ceiling = 0;
    };

    /// Takes a chosen scale, or without one the automatic scale of a window of `pixels`.
    void choose(std::optional<float> chosen, PixelSize pixels, bool phone);
    /// The command line chose the scale, which then holds: dynamic resolution stays off.
    void set_from_args(bool on) { from_args_ = on; }

    /// Dynamic resolution off until the next `restart`.
    void stop() { active_ = false; }
    /// Starts dynamic resolution again where it is `wanted` (and the command line chose no
    /// scale) or the scale sweeps for a test. An automatic scale may rise to the window's ceiling,
    /// and then starts where the last race left it (`[video] dynamic_start`).
    ForGpu restart(bool wanted, bool sweeping, PixelSize pixels, float refresh_hz,
                   const IniDocument& config);
    /// One presented frame: the scale for the next, or, with `sweep_period` seconds, the test's
    /// sweep between the lowest scale and the ceiling.
    float frame(double frame_ms, double present_ms, double sweep_period);

    /// A race notes the scale it draws at.
    void note_race();
    /// What the last race noted is forgotten.
    void forget_race() { race_scale_ = 0; }
    /// The text that `[video] dynamic_start` saves for the next race; none when nothing is to be
    /// saved: no race noted a scale, dynamic resolution is off, the scale was chosen or sweeps.
    std::optional<std::string> race_start(bool sweeping) const;

    float chosen() const { return scale_; }
    bool automatic() const { return automatic_; }
    bool from_args() const { return from_args_; }
    bool active() const { return active_; }
    /// The dynamic scale now.
    float dynamic() const { return dynamic_.scale(); }

private:
    float scale_ = 1;
    bool automatic_ = true;
    bool from_args_ = false;
    render::DynamicScale dynamic_;
    bool active_ = false;
    float race_scale_ = 0;
};

/// A scale in whole percent, as the log shows it.
int scale_percent(float scale);

}  // namespace trov
