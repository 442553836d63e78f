#pragma once

#include "menu/flow/controller/level.h"
#include "menu/pages/element_draw.h"

namespace trov::menu::flow {

/// The answer to a confirmed item, played before the item takes effect.
struct ConfirmFlash {
    int item = -1;
    std::uint16_t feedback = 0;  ///< MblPage's confirm flags.
    int age = 0;                 ///< Ticks, from 1.
};

/// What drawing a level needs to know beyond the level itself.
struct LevelView {
    int now = 0;
    float base_depth = 0;
    bool top = false;
    bool show_items = true;
    ConfirmFlash flash;
    std::function<bool(const MblItem&)> is_enabled;
    std::function<int(const MblItem&)> choice_of;
};

/// Appends the draw requests of one open page, unsorted.
void paint_level(std::vector<ElementDraw>& list, const Level& level, const LevelView& view);

}  // namespace trov::menu::flow
