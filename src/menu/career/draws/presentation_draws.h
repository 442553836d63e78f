#pragma once

#include <vector>

#include "menu/pages/element_draw.h"

// How the presentation pages after a race change their drawings each frame: the prize money
// fading with its count, the first item kept out of sight until it may be chosen, the prize car's
// message and the page's "after" layer waiting for the roulette, and the prize model drawn at
// full strength in depth order. Each does nothing on other pages or with no presentation on
// screen. Main thread only.

namespace trov::menu::flow {
class MenuController;
}

namespace trov::game::zv_menu {

void fade_prize_money(const menu::flow::MenuController& controller,
                      std::vector<menu::ElementDraw>& draws);
void hide_locked_choice(const menu::flow::MenuController& controller,
                        std::vector<menu::ElementDraw>& draws);
void reveal_prize_car(const menu::flow::MenuController& controller,
                      std::vector<menu::ElementDraw>& draws);
void raise_prize_model(const menu::flow::MenuController& controller,
                       std::vector<menu::ElementDraw>& draws);
void draw_prize_car_message(const menu::flow::MenuController& controller,
                            std::vector<menu::ElementDraw>& draws);

}  // namespace trov::game::zv_menu
