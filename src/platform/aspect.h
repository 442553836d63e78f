#pragma once

#include <string_view>

namespace trov::platform {

/// The shape of the game area.
enum class Aspect { wide, standard, fill };

/// "4:3" and "fill"; anything else is 16:9.
Aspect parse_aspect(std::string_view text);
const char* aspect_value(Aspect aspect);

/// The width of the game area on a canvas 360 units high, in a window of that many pixels.
int game_width(Aspect aspect, int pixel_width, int pixel_height);

}  // namespace trov::platform
