/*
 * Works out where two players' views and HUDs lie, and whether they are stacked or side by side,
 * from the arguments alone.
 */
#include "race/screen/world/view/split_views.h"

namespace trov::race_screen {

SplitLayout split_layout(float width, float height, bool horizontal) {
    if (horizontal) {
        const SDL_FRect top{0, 0, width, height / 2};
        const SDL_FRect bottom{0, height / 2, width, height / 2};
        return {{top, bottom}, {top, bottom}};
    }
    // At 1280 by 720 a view is about 524 high and starts at y 120, while its HUD has the full
    // height.
    const float view_height = height * 8 / 11;
    return {{SDL_FRect{0, height / 6, width / 2, view_height},
             SDL_FRect{width / 2, height / 6, width / 2, view_height}},
            {SDL_FRect{0, 0, width / 2, height}, SDL_FRect{width / 2, 0, width / 2, height}}};
}

bool split_horizontal(const std::string& preset_split, const std::string& setting, bool wide_mode) {
    if (!preset_split.empty()) {
        return preset_split.front() == 'h';
    }
    if (setting.empty() || setting == "auto") {
        return !wide_mode;
    }
    return setting == "horizontal";
}

}  // namespace trov::race_screen
