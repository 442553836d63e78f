#pragma once

#include <optional>

#include "app/loop/render_scale.h"
#include "app/settings/window_handles.h"

namespace trov {

struct IniDocument;

/// The 3D render scale in force and dynamic resolution, which moves it with the frames' load: the
/// settings `render_scale`, `dynamic_resolution` and `dynamic_start` of the section `video`, and
/// what a race leaves for the next. Owned by `App`; main thread only.
class DynamicResolution {
public:
    DynamicResolution(IniDocument& config, SaveConfig save);

    /// Takes the scale that the settings or the command line chose for `window`, before the GPU
    /// exists, and returns it.
    float choose_at_start(SDL_Window* window, std::optional<float> chosen, bool from_args);
    /// Start-up hands over the window once it is made; `picture_run` keeps the scale still.
    void attach(const WindowHandles& handles, bool picture_run);

    bool enabled() const;
    void set_enabled(bool on);
    /// Takes a changed `render_scale` setting into use.
    void apply_setting();
    /// Starts dynamic resolution again from the settings, as after start-up.
    void reset();
    /// One presented frame: the scale may move.
    void step(double frame_ms, double present_ms);

    /// A race notes its scale as it draws, and has it remembered for the next when it ends.
    void note_race() { scale_.note_race(); }
    void remember_race();

    /// The render scale in use and whether dynamic resolution moves it.
    const RenderScale& scaling() const { return scale_; }

    /// A screen keeps the scale where it is, as a photo or a video being made needs, until it
    /// releases it.
    void hold() { held_ = true; }
    void release() { held_ = false; }
    bool held() const { return held_; }

private:
    /// What the last race reached says nothing under other settings.
    void restart();

    IniDocument& config_;
    SaveConfig save_;
    WindowHandles handles_;
    bool picture_run_ = false;
    bool held_ = false;
    RenderScale scale_;
};

}  // namespace trov
