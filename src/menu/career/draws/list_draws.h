#pragma once

#include <vector>

#include "menu/career/pages/list_geometry.h"
#include "menu/flow/menu_set.h"
#include "menu/pages/element_draw.h"

// The rows of the career's vertical lists as a frame draws them: the free-run records, the cars
// an event admits and the garage, each cut to its list's box and followed by its scroll bar.
// The page gives only the templates; the rows come from the career each frame. Main thread only.

namespace trov::game::zv_menu {

/// The thumb of the page's "scroll_bar" for these rows; a list that fits hides the bar. The
/// answer is the bar, or null when the page has none.
const menu::Element* list_scroll_bar(const ListRows& rows, const menu::flow::MenuSet::PageRef& page,
                                     std::vector<menu::ElementDraw>& draws);

void draw_records(const menu::flow::MenuController& controller, const ZvModeSession& session,
                  std::vector<menu::ElementDraw>& draws);
void draw_permitted_cars(const menu::flow::MenuController& controller, const ZvModeSession& session,
                         std::vector<menu::ElementDraw>& draws);
void draw_garage_list(const menu::flow::MenuController& controller, const ZvModeSession& session,
                      std::vector<menu::ElementDraw>& draws);

/// The row's place on the canvas, and whether any of it lies inside the list.
float row_bottom(const ListRows& rows, int index);
bool row_visible(const ListRows& rows, int index);

}  // namespace trov::game::zv_menu
