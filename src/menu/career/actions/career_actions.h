#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "menu/flow/controller/menu_event.h"

// The career's item actions: buying, selling, fitting and riding cars, parts and wheels, the
// wash and the oil change, the setting parts, the name entry and the race codes. Each change that
// succeeds is saved at once, so that quitting never loses what was paid for. Main thread only.

namespace trov::game {
class ZvModeSession;
}

namespace trov::game::zv_menu {

/// Carries out a chosen item's action; see `on_event`.
void run_action(ZvModeSession& session, const menu::flow::MenuEvent& event,
                std::vector<std::string>& messages);

/// The garage order of a "sort_" key; -1 for a key that is none.
int garage_sort_key(std::string_view key);

/// The garage and shop lists start again at their tops.
void reset_list_scroll();

}  // namespace trov::game::zv_menu
