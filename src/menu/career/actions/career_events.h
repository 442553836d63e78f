#pragma once

#include <string>
#include <vector>

#include "menu/flow/controller/menu_event.h"

// What the career's action words mean. The disc's career pages carry the words the console's
// program acted on ("buy_car", "sell_car", "set_race_code", ...); every page built, item chosen,
// cancel and performed action of the career's controllers comes here and changes the running
// session, its rules and the career menu state. Main thread only.

namespace trov::game::zv_menu {

/// Carries out the event on the running career; each purchase, sale and failed save adds a line
/// to `messages`. Always false: the flow goes on with its own handling of the event.
bool on_event(const menu::flow::MenuEvent& event, std::vector<std::string>& messages);

}  // namespace trov::game::zv_menu
