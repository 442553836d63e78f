#pragma once

#include <string>
#include <string_view>

#include "core/maths/ui_rect.h"
#include "menu/screens/picture/menu_messages.h"

namespace trov {
class TouchOverlay;
class Ui;
}  // namespace trov

namespace trov::menu::screens {

/// The page a menu screen shows instead of its menus: a header, the error (or "loading..." while
/// there is none yet) in red, and how to leave.
void draw_status_page(Ui& ui, std::string_view title, const std::string& error);

/// The debug overlay: the menus' language, the page's name in pieces of nine characters, and the
/// recent log lines, newest first, along the bottom of the menus.
void draw_debug_overlay(Ui& ui, const std::string& language, const std::string& page,
                        const MenuMessages& messages);

/// The title page's exit button as it is laid out this frame: clear of the window's edge and of
/// the on-screen controls.
UiRect place_exit_button(const Ui& ui, const TouchOverlay& touch);

/// Draws the exit button, in the window's margin when it lies left of the canvas. `pressed`
/// shows it held down.
void draw_exit_button(Ui& ui, const TouchOverlay& touch, const UiRect& rect, bool pressed);

}  // namespace trov::menu::screens
