#pragma once

#include <string_view>

namespace trov::menu {
struct Element;
struct MenuScene;
}  // namespace trov::menu

namespace trov::race {

/// The first element or widget of that name on the layers of the scene's first page, or null.
const menu::Element* find_element(const menu::MenuScene& scene, std::string_view name);

}  // namespace trov::race
