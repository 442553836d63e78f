#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace trov {
struct IniDocument;
}

namespace trov::render {

/// The gamma setting, 0.5 to 2; 1 for a text that does not begin with a finite number.
float parse_gamma(std::string_view text);

/// The replay picture effects the race reads from `[video]` when a race or replay starts.
struct ReplayEffects {
    bool heat_haze = false;
    bool vignette = true;
    bool trail = true;
};

/// Read in any case: heat haze only with "on", the other two unless "off".
ReplayEffects read_replay_effects(const IniDocument& config);

/// What the program really draws with where that differs from its `[video]` setting: the command
/// line chose a sample count or a render scale, or the device has no such sample count or no
/// anisotropic filtering. Nothing means the setting holds.
struct VideoInForce {
    std::optional<int> msaa;
    std::optional<int> anisotropy;
    /// A render scale chosen on the command line; an empty inner value for automatic.
    std::optional<std::optional<float>> render_scale;
};

/// One line for the log: every key of `[video]` as the rest of the game understands it, with the
/// values in force laid over the settings.
std::string describe_video_settings(const IniDocument& config, bool mobile,
                                    const VideoInForce& in_force = {});

/// One line for the log about the window and the 3D scale. A scale of 0 means no 3D.
std::string describe_display(int width, int height, bool fullscreen, double refresh_hz, float scale,
                             bool dynamic);

}  // namespace trov::render
