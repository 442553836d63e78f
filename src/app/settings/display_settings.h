#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/settings/window_handles.h"
#include "platform/aspect.h"

namespace trov {

class RenderScale;
class Ui;
struct IniDocument;

namespace render {
class GammaPass;
struct VideoInForce;
}  // namespace render

/// The display settings of the section `video`: fullscreen, the frame counter, gamma and its pass,
/// the game area's aspect and the quality toggles that races and menus ask for. Owned by `App`;
/// main thread only.
class DisplaySettings {
public:
    DisplaySettings(IniDocument& config, SaveConfig save, const RenderScale& scale);
    ~DisplaySettings();
    DisplaySettings(const DisplaySettings&) = delete;
    DisplaySettings& operator=(const DisplaySettings&) = delete;

    /// Start-up hands over the window once it is made.
    void attach(const WindowHandles& handles) { handles_ = handles; }
    /// Lets go of the gamma pass and the window before they are destroyed.
    void detach();
    /// The frame counter and gamma as the configuration keeps them.
    void load();

    bool fullscreen() const;
    void set_fullscreen(bool on);
    /// The desktop switched the window itself.
    void note_fullscreen(bool on);
    bool show_fps() const { return show_fps_; }
    void set_show_fps(bool on);
    bool gamma_available() const { return handles_.gpu != nullptr; }
    float gamma() const { return gamma_; }
    void set_gamma(float value);

    /// The game area's shape: the one a screen imposes, else the setting.
    platform::Aspect aspect() const;
    void set_aspect(platform::Aspect value);
    /// A screen gives the whole program its own shape, over the setting, until it lifts it.
    void impose_aspect(platform::Aspect value) { imposed_aspect_ = value; }
    void lift_aspect() { imposed_aspect_.reset(); }
    /// The shape a screen imposes; none when the setting holds.
    std::optional<platform::Aspect> imposed_aspect() const { return imposed_aspect_; }
    bool full_car_detail() const;
    bool sharp_menu_models() const;
    bool showroom_wheels() const;
    std::string depth_of_field() const;
    /// The pixels of a 4:3 area as tall as the canvas; zero unless menu models are to be sharp.
    std::pair<int, int> menu_model_size(const Ui* ui) const;
    /// Logs the display and the video settings when they have changed.
    void log_display();

    /// The frame is drawn into the gamma pass's target when gamma is not neutral.
    void begin_gamma_frame();
    /// Draws an open gamma frame to the window.
    void end_gamma_frame();

private:
    /// The drawing values that the command line or the device decided over the settings.
    render::VideoInForce video_in_force() const;

    IniDocument& config_;
    SaveConfig save_;
    const RenderScale& scale_;
    WindowHandles handles_;
    std::optional<platform::Aspect> imposed_aspect_;
    std::unique_ptr<render::GammaPass> gamma_pass_;
    bool gamma_frame_open_ = false;
    std::string display_text_;
    float gamma_ = 1;
    bool show_fps_ = false;
};

}  // namespace trov
