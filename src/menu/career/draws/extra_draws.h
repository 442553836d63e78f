#pragma once

#include <vector>

#include "menu/pages/element_draw.h"

// The career's pass over each menu frame's drawings: after the page controller has listed the
// draws of every open level, the career adds, removes and changes draws for what only it knows
// (presentations, the map's pointer, race notes, the expert rules, slider marks, its lists and
// tiles, and the contents of its pages' widgets). It reads the career and never changes it.
// Main thread only.

namespace trov::menu::flow {
class MenuController;
}

namespace trov::game::zv_menu {

void extra_draws(const menu::flow::MenuController& controller,
                 std::vector<menu::ElementDraw>& draws);

}  // namespace trov::game::zv_menu
