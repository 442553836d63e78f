#pragma once

#include <cstdint>
#include <string>

// What the career puts into the disc's widgets: which of their own pictures the menus leave out
// because the career draws there, and which car a 3D car widget shows. Main thread only.

namespace trov::menu {
struct Element;
}

namespace trov::game {

/// The car a career car widget shows: its label and paint, and with `wheel` and `dirt` its wheel
/// (empty for its own) and how dirty it looks. False when the widget shows no car.
bool car_for_widget(const std::string& page, const std::string& widget, std::string& label,
                    std::int32_t& paint, std::string* wheel = nullptr, float* dirt = nullptr);

}  // namespace trov::game

namespace trov::game::zv_menu {

/// True when the widget's own picture is not drawn.
bool hide_art(const std::string& page, const menu::Element& widget);

}  // namespace trov::game::zv_menu
