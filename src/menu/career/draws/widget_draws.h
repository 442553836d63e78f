#pragma once

#include <vector>

#include "menu/pages/element_draw.h"

// What the career draws into the placeholder widgets of its pages: the arcade's goodies, licence
// cups and marks, a series' result frames and places, the licence an event needs, the tuner's
// and the car's logos, the gear chart of the setting pages, and the oil gauge of the garage.
// Pictures come from the page's hidden elements; a missing one draws nothing. Main thread only.

namespace trov::menu::flow {
class MenuController;
}

namespace trov::game::zv_menu {

/// Appends the draws of one widget of a shown layer of the current page.
void widget_draws(const menu::flow::MenuController& controller, const menu::Element& widget,
                  std::vector<menu::ElementDraw>& draws);

/// The oil gauge's fill, inserted in depth order: drained and refilled while the oil changes,
/// coloured from clean to dirty by the oil's age.
void oil_gauge_draws(const menu::flow::MenuController& controller,
                     std::vector<menu::ElementDraw>& draws);

/// The lines of the setting car's gears within the widget, a changed gear's in another colour.
void gear_chart_draws(const menu::flow::MenuController& controller, const menu::Element& widget,
                      std::vector<menu::ElementDraw>& draws);

/// The number after `prefix` in `name`, read as `atoi` would; 0 without one.
int number_after(std::string_view name, std::string_view prefix);

}  // namespace trov::game::zv_menu
