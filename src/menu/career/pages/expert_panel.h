#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "menu/pages/element_draw.h"

// The expert panel: while expert mode is on, a race's entry page says in one line what the
// expert rules do to that race, and tapping the line or pressing Select opens the settings to
// change them. The arcade shows a similar line for the rules in general. Main thread only.

namespace trov::menu::flow {
class MenuController;
}

namespace trov::game {
class ZvMode;
}

namespace trov::game::zv_menu {

bool expert_panel_shown(const menu::flow::MenuController& controller);
/// "Expert: 4 laps, 5 opponents, tire wear 2x, no catch-up (SELECT)".
std::string expert_panel_text(const ZvMode& mode, const std::string& event);
/// Empty while expert mode is off or without a career.
std::string arcade_expert_text(bool no_opponents);

/// 1 when the tap hit the panel's line, which asks for the settings; else 0.
int expert_panel_tap(menu::flow::MenuController& controller, float x, float y);
/// Select asks for the settings while the panel shows.
void expert_panel_key(menu::flow::MenuController& controller, std::uint16_t pressed);

/// The panel's bar and line over the entry page.
void expert_panel_draws(const menu::flow::MenuController& controller,
                        std::vector<menu::ElementDraw>& draws);

}  // namespace trov::game::zv_menu
