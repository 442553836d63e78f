#pragma once

#include <vector>

#include "menu/pages/element_draw.h"

// The career's tiles on its shop and garage pages as a frame draws them: the wheels of a wheel
// maker's page with their shadows, focus and sold-out marks; the dealer car's column of paints;
// and the wheels the player owns on the garage's wheel page. Main thread only.

namespace trov::menu::flow {
class MenuController;
}

namespace trov::game {
class ZvModeSession;
}

namespace trov::game::zv_menu {

void draw_wheel_tiles(const menu::flow::MenuController& controller, const ZvModeSession& session,
                      std::vector<menu::ElementDraw>& draws);
void draw_paint_column(const menu::flow::MenuController& controller, const ZvModeSession& session,
                       std::vector<menu::ElementDraw>& draws);
void draw_garage_wheels(const menu::flow::MenuController& controller, const ZvModeSession& session,
                        std::vector<menu::ElementDraw>& draws);

}  // namespace trov::game::zv_menu
