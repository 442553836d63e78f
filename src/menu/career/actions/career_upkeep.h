#pragma once

#include <string>

#include "menu/flow/menu_set.h"

// The oil change and the car wash as they run on the garage pages, one menu tick at a time,
// after the career's action began them. Main thread only.

namespace trov::menu::flow {
class MenuController;
}

namespace trov::game::zv_menu {

/// "car_wash" when the brushes start, else empty; ends the wash when it is done.
std::string step_car_wash(menu::flow::MenuController& controller);
/// "oil" at the drain and at the refill, else empty; a page without the gauge ends the change.
std::string step_oil_change(menu::flow::MenuController& controller);

/// The oil gauge of the shown page, or of the page under an open popup; null when none.
/// `found_on` gets the page searched.
const menu::Element* oil_gauge(const menu::flow::MenuController& controller,
                               menu::flow::MenuSet::PageRef* found_on = nullptr);

}  // namespace trov::game::zv_menu
