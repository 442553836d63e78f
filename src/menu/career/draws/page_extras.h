#pragma once

#include <vector>

#include "menu/pages/element_draw.h"

// Small changes the career makes to its pages' drawings each frame: the map's pointer, the day
// counter's box on the status pages, padded texts on the tune shop's (and the Vexlin setting)
// pages, the inset of the pages under a garage car page, and the notes of the focused race on a
// series page. Main thread only.

namespace trov::menu::flow {
class MenuController;
}

namespace trov::game {
class ZvModeSession;
}

namespace trov::game::zv_menu {

void draw_map_pointer(const menu::flow::MenuController& controller,
                      std::vector<menu::ElementDraw>& draws);
void box_day_counter(const menu::flow::MenuController& controller,
                     std::vector<menu::ElementDraw>& draws);
/// Pads the texts of every open level whose page the test names.
void pad_texts(const menu::flow::MenuController& controller, bool (*page_test)(const std::string&),
               std::vector<menu::ElementDraw>& draws);
bool tune_shop_page(const std::string& page);
bool vexlin_setting_page(const std::string& page);
void inset_covered_levels(const menu::flow::MenuController& controller,
                          std::vector<menu::ElementDraw>& draws);
void draw_race_notes(const menu::flow::MenuController& controller, const ZvModeSession& session,
                     std::vector<menu::ElementDraw>& draws);

}  // namespace trov::game::zv_menu
