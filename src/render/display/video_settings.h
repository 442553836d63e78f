#pragma once

#include <string>
#include <string_view>

namespace trov {
class IniDocument;
}

namespace trov::render {

/// The gamma setting, 0.5 to 2; 1 for a text that does not begin with a finite number.
float parse_gamma(std::string_view text);

/// One line for the log: every key of `[video]` as the rest of the game understands it.
std::string describe_video_settings(const IniDocument& config, bool mobile);

/// One line for the log about the window and the 3D scale. A scale of 0 means no 3D.
std::string describe_display(int width, int height, bool fullscreen, double refresh_hz, float scale,
                             bool dynamic);

}  // namespace trov::render
