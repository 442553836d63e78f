#pragma once

#include <cstdint>
#include <string_view>

// The career pages' own input: the map page's free cursor, the pointer over the garage and
// regulation lists, the wheel list and the wheel shop's row, and the name entry's box. Main
// thread only.

namespace trov::menu::flow {
class MenuController;
}

namespace trov::game::zv_menu {

/// Moves the map cursor towards the place that lies best in the pressed direction.
void map_input(menu::flow::MenuController& controller, std::uint16_t pad);

/// 0 nothing of the career's under the pointer; 1 over it; 2 the hover moved the selection.
int garage_hover(menu::flow::MenuController& controller, float x, float y);
/// 0 nothing hit; 1 the tap selected; 2 it hit what was selected, which is then confirmed.
int garage_tap(menu::flow::MenuController& controller, float x, float y);

/// True when a character of the name being typed was erased.
bool name_backspace();
/// Characters typed on the computer's keyboard, as the name-entry page's keys type them; true
/// when any went into the name being typed.
bool name_type(std::string_view typed);
/// The cursor of the name being typed; -1 when none is.
int name_cursor();

}  // namespace trov::game::zv_menu
