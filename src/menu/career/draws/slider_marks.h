#pragma once

#include <vector>

#include "menu/pages/element_draw.h"

// The markers on the setting pages' sliders: where each slider stands now, where it stood when
// the page opened (until the change is applied), and a fixed marker for a slider that cannot
// move. Main thread only.

namespace trov::menu::flow {
class MenuController;
}

namespace trov::game {
class ZvModeSession;
}

namespace trov::game::zv_menu {

void draw_slider_marks(const menu::flow::MenuController& controller, const ZvModeSession& session,
                       std::vector<menu::ElementDraw>& draws);

/// The box of a marker at `value` on a bar whose positions run from `min` to `end` - 1.
menu::Box marker_box(const menu::Element& bar, const menu::Element& marker, std::int32_t min,
                     std::int32_t end, std::int32_t value);

}  // namespace trov::game::zv_menu
