#pragma once

#include <string>

#include <SDL3/SDL_rect.h>

namespace trov::race_screen {

/// Where the two players' views and HUDs lie on a canvas split in two.
struct SplitLayout {
    SDL_FRect views[2];
    SDL_FRect huds[2];
};
SplitLayout split_layout(float width, float height, bool horizontal);

/// Whether a split stacks the views: the preset's choice, else the race setting, where "auto"
/// stacks them unless the screen is wide.
bool split_horizontal(const std::string& preset_split, const std::string& setting, bool wide_mode);

}  // namespace trov::race_screen
