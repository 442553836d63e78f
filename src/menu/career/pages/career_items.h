#pragma once

#include <string>
#include <vector>

#include "game/state/check.h"
#include "menu/files/mbl_file.h"

// What a career page shows and what confirming an item does: which item a page opens on, which
// items are listed and enabled, and the popup the career shows in place of an item it refuses.
// Each answers neutrally (default focus, listed, enabled, no popup) without a career. Main
// thread only.

namespace trov::game {

class ZvMode;

/// The display names of the cars that the event's regulation admits, each once, in the order of
/// its last mention.
std::vector<std::string> permitted_car_names(const ZvMode& mode, const std::string& event);

}  // namespace trov::game

namespace trov::game::zv_menu {

std::string initial_item(const std::string& page);
bool listed(const std::string& page, const menu::MblItem& item);
bool enabled(const std::string& page, const menu::MblItem& item);
/// The popup page opened instead of running the item; empty to run it.
std::string intercept(const std::string& page, const menu::MblItem& item);

/// The popup that explains a refusal; `licence` (or -1) names the licence a test page needs.
std::string popup_for(Check check, int licence = -1);

}  // namespace trov::game::zv_menu
