#pragma once

#include <string>

// The career's work on its pages each menu tick and frame: the wash and oil animations, the
// sounds that wait for them, the map page's gliding cursor, presentations, the wheel rows and
// lists that ease after their cursors, setting sliders, the dealer car's paint, and the garage
// panel. Each answers a menu sound to play, or empty. Main thread only.

namespace trov::menu::flow {
class MenuController;
}

namespace trov::game::zv_menu {

std::string on_tick(menu::flow::MenuController& controller);
std::string on_frame(menu::flow::MenuController& controller);

}  // namespace trov::game::zv_menu
