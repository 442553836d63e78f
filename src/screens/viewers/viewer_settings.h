#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "render/draw/draw_options.h"

namespace trov {

/// What the model viewer shows and how. The player changes most of it; TROV_VIEWER sets where it
/// starts, for scripted pictures.
struct ViewerSettings {
    int selected = 0;
    bool view_mode = false;  ///< The view fills the screen and the pad drives the camera.
    bool grid = true;
    bool clean = false;  ///< Nothing but the picture.
    bool spin = true;
    bool export_pending = false;
    render::DrawOptions options;

    // Applied at every load.
    std::optional<int> start_lod;
    std::optional<float> start_yaw;
    std::optional<float> start_pitch;
    std::optional<float> start_zoom;

    /// From comma-separated key=value items. What is not understood is ignored.
    static ViewerSettings parse(std::string_view text, std::span<const std::string> names);
};

/// The text up to its first two blanks, in characters that any file system takes.
std::string viewer_file_name(std::string_view text);

}  // namespace trov
