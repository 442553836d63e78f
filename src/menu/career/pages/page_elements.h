#pragma once

#include <string_view>

#include "menu/files/pmb_file.h"

// Finding the templates that the career draws with on a disc page: the elements that a layout keeps
// in its layers named "hidden". Widgets are found with `menu::find_widget_in_any_layer`.

namespace trov::game::zv_menu {

/// The first element of that name in the page's "hidden" layers; null when none.
const menu::Element* hidden_element(const menu::Page& page, std::string_view name);

}  // namespace trov::game::zv_menu
