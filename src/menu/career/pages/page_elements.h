#pragma once

#include <string_view>

#include "menu/files/pmb_file.h"

// Finding the elements that the career draws with on a disc page: its widgets in any layer, and
// the templates that a layout keeps in its layers named "hidden".

namespace trov::game::zv_menu {

/// The first widget of that name, in layer order and then element order; null when none.
const menu::Element* find_widget_named(const menu::Page& page, std::string_view name);

/// The first element of that name in the page's "hidden" layers; null when none.
const menu::Element* hidden_element(const menu::Page& page, std::string_view name);

}  // namespace trov::game::zv_menu
